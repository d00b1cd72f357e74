#include "text_args.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

namespace lyrobe_cli {

namespace {

AnsiWord ToAnsi(const std::wstring& wide) { return ToCodePage(wide, GetACP()); }

}  // namespace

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

std::vector<AnsiWord> ProgramArguments() {
  std::vector<AnsiWord> words;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return words;
  for (int i = 1; i < count; ++i) words.push_back(ToAnsi(argv[i]));
  LocalFree(argv);
  return words;
}

AnsiWord BatchWord(const std::string& bytes) {
  bool ascii = true;
  for (unsigned char c : bytes) ascii = ascii && c < 0x80;
  if (!ascii) {
    const int length = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (n > 0) {
      std::wstring wide(static_cast<size_t>(n), L'\0');
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, &wide[0], n);
      return ToAnsi(wide);
    }
  }
  AnsiWord w;
  w.text = bytes;
  return w;
}

std::string NotRepresentable(size_t position, const AnsiWord& word) {
  std::string shown;
  const std::wstring& s = word.wide;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned code = s[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    if (code < 0x80) {
      shown += static_cast<char>(code);
      continue;
    }
    AnsiWord one = code < 0x10000 ? ToAnsi(std::wstring(1, static_cast<wchar_t>(code)))
                                  : AnsiWord{"", false, L""};
    if (one.exact && !one.text.empty()) {
      shown += one.text;
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "<U+%04X>", code);
      shown += buf;
    }
  }
  return "argument " + std::to_string(position) + ", \"" + shown +
         "\", has characters that the ANSI code page (" + std::to_string(GetACP()) +
         ") cannot hold, so the player could not receive it; nothing was sent";
}

}  // namespace lyrobe_cli
