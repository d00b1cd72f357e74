#include "text_args.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

namespace lyrobe_cli {

// The code page's form of wide, and whether it is exact: no default character was used, no
// best fit was made (WC_NO_BEST_FIT_CHARS), and it converts back to the same text. UTF-8,
// which Windows can be set to use as the ANSI code page, holds every character; its conversion
// refuses the best-fit flag and the default-character report, so it is asked for neither.
AnsiWord ToCodePage(const std::wstring& wide, unsigned codePage) {
  AnsiWord w;
  w.wide = wide;
  if (wide.empty()) return w;
  const int length = static_cast<int>(wide.size());
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* used = utf8 ? nullptr : &usedDefault;
  int n = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, used);
  if (n <= 0) {
    w.exact = false;
    return w;
  }
  w.text.assign(static_cast<size_t>(n), '\0');
  usedDefault = FALSE;
  WideCharToMultiByte(codePage, flags, wide.data(), length, &w.text[0], n, nullptr, used);
  std::wstring back(wide.size() + 4, L'\0');
  int m = MultiByteToWideChar(codePage, 0, w.text.data(), n, &back[0],
                              static_cast<int>(back.size()));
  back.resize(m > 0 ? static_cast<size_t>(m) : 0);
  w.exact = !usedDefault && back == wide;
  return w;
}

namespace {

std::wstring Decode(unsigned codePage, DWORD flags, const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int length = static_cast<int>(bytes.size());
  int n = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), length, &wide[0], n);
  return wide;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) { return Decode(CP_UTF8, 0, utf8); }

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

bool IsUtf8(const std::string& bytes) {
  if (bytes.empty()) return true;
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                             static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

AnsiWord ToPlayer(const std::string& utf8) { return ToCodePage(Utf8ToWide(utf8), GetACP()); }

std::string FromPlayer(const std::string& ansi) {
  return WideToUtf8(Decode(CP_ACP, 0, ansi));
}

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> words;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return words;
  for (int i = 1; i < count; ++i) words.push_back(WideToUtf8(argv[i]));
  LocalFree(argv);
  return words;
}

std::string BatchLineText(const std::string& bytes) {
  if (IsUtf8(bytes)) return bytes;
  return WideToUtf8(Decode(CP_ACP, 0, bytes));
}

std::string NotRepresentable(const std::string& what, const std::string& utf8) {
  std::string shown;
  const std::wstring s = Utf8ToWide(utf8);
  const unsigned codePage = GetACP();
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned code = s[i];
    size_t units = 1;
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      units = 2;
    }
    const std::wstring one = s.substr(i, units);
    i += units - 1;
    if (code < 0x80 || ToCodePage(one, codePage).exact) {
      shown += WideToUtf8(one);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "<U+%04X>", code);
      shown += buf;
    }
  }
  return what + ", \"" + shown + "\", has characters that the ANSI code page (" +
         std::to_string(codePage) +
         ") cannot hold, so the player could not receive it; nothing was sent";
}

std::string NotRepresentable(size_t position, const std::string& utf8) {
  return NotRepresentable("argument " + std::to_string(position), utf8);
}

}  // namespace lyrobe_cli
