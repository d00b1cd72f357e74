/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, going through UTF-16 whenever both
 * ends are bytes. Two private helpers do the conversions and the public functions choose the code
 * page. In these conversions, failure and empty input alike give an empty string.
 */
#include "text_args.h"

#include <windows.h>
#include <shellapi.h>

namespace lyrobe_cli {

namespace {

std::wstring Decode(unsigned codePage, DWORD flags, const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int length = static_cast<int>(bytes.size());
  // Sizing pass: the explicit length keeps a terminator out of n, so the five UTF-8 bytes 63 61 66
  // C3 A9 give n = 4.
  int n = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), length, &wide[0], n);
  return wide;
}

std::string Encode(unsigned codePage, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = static_cast<int>(wide.size());
  // Characters the code page lacks are replaced without any report here.
  int n = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), length, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) { return Decode(CP_UTF8, 0, utf8); }
std::string WideToUtf8(const std::wstring& wide) { return Encode(CP_UTF8, wide); }

bool IsUtf8(const std::string& bytes) {
  // The API fails on a zero length, which would make empty text count as invalid.
  if (bytes.empty()) return true;
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                             static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

std::string CheckedAnsi(const std::string& utf8) { return Encode(CP_ACP, Utf8ToWide(utf8)); }
std::string AnsiToUtf8(const std::string& ansi) { return WideToUtf8(Decode(CP_ACP, 0, ansi)); }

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
  // C3 A9 passes as one character; a lone E9 fails and is decoded as ANSI.
  if (IsUtf8(bytes)) return bytes;
  return AnsiToUtf8(bytes);
}

}  // namespace lyrobe_cli
