// Text at lyrobe's edges. Inside, lyrobe works in UTF-8: arguments come from the wide command
// line and batch lines are decoded once per line. The text rules for the player (exact ANSI
// text, file names and their 8.3 forms) are the host library's; only `call`, which hands the
// raw exports their bytes, converts here, after the host library has checked the text.
#pragma once

#include <string>
#include <vector>

namespace lyrobe_cli {

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
bool IsUtf8(const std::string& bytes);

// Text that the host library has found the ANSI code page to hold exactly, in its bytes.
std::string CheckedAnsi(const std::string& utf8);
// The player's bytes in the ANSI code page as UTF-8 (call's buffer, as the export gave it).
std::string AnsiToUtf8(const std::string& ansi);

// The program's arguments in UTF-8, without its own name, from GetCommandLineW.
std::vector<std::string> ProgramArguments();

// One batch line as UTF-8: the whole line taken as UTF-8 when it is valid UTF-8, else as the
// ANSI code page.
std::string BatchLineText(const std::string& bytes);

}  // namespace lyrobe_cli
