// The conversion of lyrobe's arguments to the code page the player reads, in the code pages
// that a Windows host can be set to: a Western one, a Japanese one, and UTF-8 (which Windows
// offers as the ANSI code page). One PASS or FAIL line per case; the exit status counts the
// failures. Run under Wine by tests/suites/cli_e2e.sh.
#include <windows.h>

#include <cstdio>
#include <string>

#include "text_args.h"

namespace {

int failures = 0;

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%s%02X", out.empty() ? "" : " ", c);
    out += buf;
  }
  return out;
}

struct Case {
  const char* what;
  unsigned codePage;
  std::wstring wide;
  bool exact;
  std::string bytes;  // checked when exact
};

}  // namespace

int main() {
  const Case cases[] = {
      {"1252: plain ASCII", 1252, L"C:\\Music\\a b.mp3", true, "C:\\Music\\a b.mp3"},
      {"1252: e acute is one byte", 1252, L"caf\u00e9", true, "caf\xE9"},
      {"1252: the euro sign is 0x80", 1252, L"\u20ac", true, "\x80"},
      {"1252: Japanese is refused", 1252, L"\u65e5\u672c.mp3", false, ""},
      {"1252: A with macron is refused, not turned into A", 1252, L"\u0100", false, ""},
      {"932: Japanese in Shift-JIS", 932, L"\u65e5\u672c", true, "\x93\xFA\x96\x7B"},
      {"932: e acute is refused", 932, L"caf\u00e9", false, ""},
      {"65001: plain ASCII", CP_UTF8, L"C:\\Music\\a.mp3", true, "C:\\Music\\a.mp3"},
      {"65001: e acute", CP_UTF8, L"caf\u00e9", true, "caf\xC3\xA9"},
      {"65001: Japanese", CP_UTF8, L"\u65e5\u672c", true, "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"65001: a character beyond 16 bits", CP_UTF8, L"\U0001F3B5", true, "\xF0\x9F\x8E\xB5"},
      {"65001: a lone surrogate is refused", CP_UTF8, std::wstring(1, L'\xD800'), false, ""},
  };
  for (const auto& c : cases) {
    const lyrobe_cli::AnsiWord w = lyrobe_cli::ToCodePage(c.wide, c.codePage);
    const bool ok = w.exact == c.exact && (!c.exact || w.text == c.bytes) && w.wide == c.wide;
    if (ok) {
      std::printf("PASS %s\n", c.what);
    } else {
      ++failures;
      std::printf("FAIL %s: exact %d (expected %d), bytes %s (expected %s)\n", c.what, w.exact,
                  c.exact, Hex(w.text).c_str(), Hex(c.bytes).c_str());
    }
  }
  return failures;
}
