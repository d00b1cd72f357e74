/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page in which the player exchanges it.
 * Text going out must survive the conversion exactly or it is refused with a detail; text coming
 * in is decoded after a cut-off lead byte is dropped. File names take a longer path through
 * NameForPlayer: checks, full path, exact conversion, then the 8.3 short form as a second try, and
 * last the length limit.
 */
#include "host/wide_text.h"

#include <windows.h>

#include <stdio.h>

#include "host/pure/dbcs_cut.h"
#include "host/pure/messages.h"
#include "host/pure/name_rule.h"
#include "host/pure/utf8_text.h"

namespace lyrobe_host {

namespace {

// Measures first, then converts into a string of that size. The explicit length keeps a NUL out of
// the count. Empty input returns early because the platform call fails on length 0, and any
// failure also gives an empty string.
std::wstring Decode(unsigned codePage, DWORD flags, const char* bytes, size_t length) {
  if (!length) return std::wstring();
  const int n = MultiByteToWideChar(codePage, flags, bytes, static_cast<int>(length), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, flags, bytes, static_cast<int>(length), &wide[0], n);
  return wide;
}

LeadBytes LeadBytesOf(unsigned codePage) {
  LeadBytes lead{};
  CPINFO info;
  // Only double-byte code pages fill the table; for single-byte ones and for UTF-8 it stays clear,
  // so no byte is taken as a lead.
  if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 2) return lead;
  // LeadByte holds pairs of first and last byte, both inclusive, ended by a pair of zeros. A pair
  // 81, 9F sets bits 0x81 to 0x9F.
  for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
    for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1] && b < 256; ++b)
      lead.Set(static_cast<unsigned char>(b));
  return lead;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) {
  return Decode(CP_UTF8, 0, utf8.data(), utf8.size());
}

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

// UTF-8, which Windows can be set to use as the ANSI code page, holds every character; its
// conversion refuses the best-fit flag and the default-character report, so it is asked for
// neither.
bool ToCodePageExact(const std::wstring& wide, unsigned codePage, std::string* bytes) {
  // Use bytes only when the result is true: after a failed round trip they can still hold the
  // lossy conversion.
  bytes->clear();
  if (wide.empty()) return true;
  const int length = static_cast<int>(wide.size());
  const bool utf8 = codePage == CP_UTF8;
  // Without the no-best-fit flag, Windows may put a similar character in place of a missing one.
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* used = utf8 ? nullptr : &usedDefault;
  const int n = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, used);
  if (n <= 0) return false;
  bytes->assign(static_cast<size_t>(n), '\0');
  usedDefault = FALSE;
  WideCharToMultiByte(codePage, flags, wide.data(), length, &(*bytes)[0], n, nullptr, used);
  // Decoding the bytes again catches any change that the default-character report does not show.
  const std::wstring back = Decode(codePage, 0, bytes->data(), bytes->size());
  return !usedDefault && back == wide;
}

bool ToPlayerText(const std::string& utf8, const char* what, std::string* ansi,
                  std::string* detail) {
  // Checked first because Utf8ToWide replaces malformed sequences instead of failing, and the text
  // would then be judged by its replacements.
  if (!IsWellFormedUtf8(utf8.data(), utf8.size())) {
    *detail = std::string(what) + " is not well-formed UTF-8; nothing was sent";
    return false;
  }
  if (ToCodePageExact(Utf8ToWide(utf8), GetACP(), ansi)) return true;
  *detail = NotRepresentable(what, utf8);
  return false;
}

std::string FromPlayerText(const char* bytes, size_t length) {
  const unsigned codePage = GetACP();
  const LeadBytes lead = LeadBytesOf(codePage);
  const size_t kept =
      WithoutDanglingLead(reinterpret_cast<const unsigned char*>(bytes), length, lead);
  return WideToUtf8(Decode(CP_ACP, 0, bytes, kept));
}

// Builds the detail with each character that cannot be held written as its code, and the others as
// they are, so the user sees which ones to change.
std::string NotRepresentable(const std::string& what, const std::string& utf8) {
  std::string shown;
  const std::wstring s = Utf8ToWide(utf8);
  const unsigned codePage = GetACP();
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned code = s[i];
    size_t units = 1;
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      // Joins a surrogate pair so that it is tested and shown as one character: D83C DFB5 gives
      // 0x10000 + 0xF000 + 0x3B5 = 0x1F3B5, shown as "<U+1F3B5>".
      code = 0x10000 + ((code - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      units = 2;
    }
    const std::wstring one = s.substr(i, units);
    // The loop's own step passes one unit; this passes the second of a pair.
    i += units - 1;
    std::string bytes;
    if (code < 0x80 || ToCodePageExact(one, codePage, &bytes)) {
      shown += WideToUtf8(one);
    } else {
      char buf[16];
      snprintf(buf, sizeof buf, "<U+%04X>", code);
      shown += buf;
    }
  }
  return what + ", \"" + shown + "\", has characters that the ANSI code page (" +
         std::to_string(codePage) +
         ") cannot hold, so the player could not receive it; nothing was sent";
}

namespace {

std::wstring FullPathW(const std::wstring& name) {
  // This call counts the NUL and the next one does not: for "C:\m\a.mp3", n is 11 and written is
  // 10. A written of n or more means the path grew between the calls, as when the current folder
  // changed, and the name is then returned as given.
  const DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return name;
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), n, &full[0], nullptr);
  if (written == 0 || written >= n) return name;
  full.resize(written);
  return full;
}

// The short form of path: the platform's own for a file that exists, else the short form of
// its folder with the last part as it is (a file that is yet to be created).
std::wstring ShortForm(const std::wstring& path, int depth = 0) {
  const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n) {
    std::wstring s(n, L'\0');
    const DWORD m = GetShortPathNameW(path.c_str(), &s[0], n);
    if (m && m < n) {
      s.resize(m);
      return s;
    }
  }
  const size_t slash = path.find_last_of(L"\\/");
  // A slash before index 3 belongs to the root, as in "C:\x", so there is no folder left to
  // shorten. The depth limit bounds the recursion on very deep paths.
  if (depth > 64 || slash == std::wstring::npos || slash < 3) return path;
  return ShortForm(path.substr(0, slash), depth + 1) + path.substr(slash);
}

}  // namespace

// On true, name->ansi holds the bytes to send and name->shown the full name in UTF-8, which stays
// the long form even when the short one is sent.
bool NameForPlayer(const std::string& utf8, PlayerName* name, std::string* detail) {
  if (utf8.empty()) {
    *detail = "the name is empty; nothing was sent";
    return false;
  }
  if (!IsWellFormedUtf8(utf8.data(), utf8.size())) {
    *detail = "the name is not well-formed UTF-8; nothing was sent";
    return false;
  }
  size_t place = 0;
  uint32_t code = 0;
  // Needs well-formed UTF-8, so it follows that check.
  if (FindControlCharacter(utf8, &place, &code)) {
    *detail = ControlNameDetail(place, code);
    return false;
  }
  const std::wstring given = Utf8ToWide(utf8);
  const bool relative = NeedsFullPath(utf8);
  const std::wstring full = relative ? FullPathW(given) : given;
  // Set before the conversion because the failure detail below quotes it.
  name->shown = WideToUtf8(full);
  const unsigned codePage = GetACP();
  bool fits = ToCodePageExact(full, codePage, &name->ansi);
  if (!fits) {
    const std::wstring shortName = ShortForm(full);
    // An unchanged short form has already failed the conversion, so it is not tried again.
    fits = shortName != full && ToCodePageExact(shortName, codePage, &name->ansi);
  }
  if (!fits) {
    name->ansi.clear();
    *detail = NotRepresentable(relative ? "the full name" : "the name", name->shown) +
              " (and it has no 8.3 short name that it can hold)";
    return false;
  }
  // The form that is sent is measured: a name of 259 bytes is 260 messages under the lock.
  if (name->ansi.size() > kMaxNameBytes) {
    *detail = LongNameDetail(name->ansi.size(), kMaxNameBytes);
    // Cleared only after the detail has read its size.
    name->ansi.clear();
    return false;
  }
  return true;
}

}  // namespace lyrobe_host
