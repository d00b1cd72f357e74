// Reading lyrobe.exe's command line: the command, its options and arguments, checked by the
// command's own check (tools/acts/checks.h); and the words of a batch line. Pure: no Windows
// header.
#pragma once

#include <string>
#include <vector>

#include "values.h"

namespace lyrobe_cli {

using lyrobe_acts::Invocation;

// argv without the program name: [--timeout MS] COMMAND [ARGS...]. On failure returns false and
// sets *error to one line.
bool ParseCommandLine(const std::vector<std::string>& argv, Invocation* out, std::string* error);
// The same without global options: one command and its words (a line of `lyrobe batch`).
bool ParseWords(const std::vector<std::string>& words, Invocation* out, std::string* error);

// The words of one line as a Windows command line splits them: blanks and tabs separate words
// outside double quotes; 2n backslashes before a quote give n backslashes and the quote opens or
// closes a quoted part, 2n+1 give n backslashes and a literal quote; "" inside a quoted part is
// a literal quote; other backslashes are kept.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace lyrobe_cli
