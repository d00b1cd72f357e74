// Reading lyrobe.exe's command line: the command, its options and arguments, and the values
// the commands take (numbers, bytes, times, on/off). Pure: no Windows header.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "command_table.h"

namespace lyrobe_cli {

struct Invocation {
  const CommandSpec* command = nullptr;  // nullptr with help: the overall help
  bool help = false;                     // --help / -h / help COMMAND
  std::map<std::string, std::string> options;  // "--json" -> "", "--count" -> "3"
  std::vector<std::string> args;
  uint32_t timeoutMs = kDefaultTimeoutMs;  // --timeout before the command; 0: no time-out

  bool has(const char* option) const { return options.count(option) != 0; }
  Need need() const { return args.empty() ? command->need : command->needWithArgs; }
};

// argv without the program name: [--timeout MS] COMMAND [ARGS...]. On failure returns false and
// sets *error to one line.
bool ParseCommandLine(const std::vector<std::string>& argv, Invocation* out, std::string* error);
// The same without global options: one command and its words (a line of `lyrobe batch`).
bool ParseWords(const std::vector<std::string>& words, Invocation* out, std::string* error);

// Decimal with an optional sign, or 0x hexadecimal (taken as the 32-bit pattern).
bool ParseInt32(const std::string& text, int32_t* value);
// 0 to 255, decimal.
bool ParseByte(const std::string& text, uint32_t* value);
// Milliseconds: "90000", "1:30" or "0:01:30", the last two optionally with ".m" to ".mmm"; a
// leading "-" is kept (the player decides what a negative time means). Seconds and, in
// H:MM:SS, minutes must be two digits below 60. Fails beyond the 32-bit range.
bool ParseTime(const std::string& text, int32_t* ms);
// "on"/"off" (also "1"/"0", "yes"/"no", "true"/"false").
bool ParseOnOff(const std::string& text, bool* on);

// The words of one line as a Windows command line splits them: blanks and tabs separate words
// outside double quotes; 2n backslashes before a quote give n backslashes and the quote opens or
// closes a quoted part, 2n+1 give n backslashes and a literal quote; "" inside a quoted part is
// a literal quote; other backslashes are kept.
std::vector<std::string> SplitCommandLine(const std::string& line);

// A relative seek: "+TIME" or "-TIME" with TIME as ParseTime reads it (without a sign).
// *sign is +1 or -1. False for anything else.
bool ParseRelativeTime(const std::string& text, int* sign, int32_t* ms);

// True when a file or directory name is relative to the current folder and lyrobe must make it
// absolute before the player sees it: not "X:\..." or "X:/...", not "\\server\..." or
// "//server/...", not a URL ("scheme://..."), not empty.
bool NeedsFullPath(const std::string& name);

// Arguments joined with single blanks.
std::string JoinArgs(const std::vector<std::string>& args);

}  // namespace lyrobe_cli
