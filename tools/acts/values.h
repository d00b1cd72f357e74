// Reading lyrobe.exe's command line: the command, its options and arguments, and the values
// the commands take (numbers, bytes, times, on/off). Pure: no Windows header.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "lyrobe_host.h"

namespace lyrobe_cli {

// The values of a command's arguments and options, as its check read them (check_args.cpp):
// the command's run takes them from here and reads no text again.
struct CommandValues {
  int32_t number = 0;        // version NUMBER, pos N, move X, time MS
  int32_t number2 = 0;       // move Y
  uint32_t byte = 0;         // volume, pan, eq POS, time FORMAT
  uint32_t byte2 = 0;        // eq VALUE
  bool on = false;           // eq on|off, eq autoload, ontop on|off
  int sign = 0;              // seek: +1 or -1 for a relative time, 0 for an absolute one
  int64_t ms = 0;            // seek: the time, or how far to jump
  int32_t intervalMs = LYROBE_HOST_DEFAULT_INTERVAL_MS;  // follow --interval
  int32_t count = -1;        // follow --count (-1: no limit)
  int32_t waitMs = LYROBE_HOST_DEFAULT_WAIT_MS;  // wait --timeout
  int callRow = -1;          // call: the export's row in the table
  std::vector<uint32_t> callNumbers;  // call: the numbers of its words, as 32-bit patterns
};

struct Invocation {
  const Command* command = nullptr;  // nullptr with help: the overall help
  bool help = false;                     // --help / -h / help COMMAND
  std::map<std::string, std::string> options;  // "--json" -> "", "--count" -> "3"
  // Every value of each option in the order given ("--allow-share" may come again); options
  // keeps the last.
  std::map<std::string, std::vector<std::string>> optionLists;
  std::vector<std::string> args;
  std::vector<size_t> positions;  // each argument's place on the command line, from 1
  uint32_t timeoutMs = kDefaultTimeoutMs;  // --timeout before the command; 0: no time-out

  CommandValues values;                    // the arguments' values, filled by the check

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
// 0 to 4294967295 in decimal (an optional "+", no "-"), or 0x hexadecimal.
bool ParseUint32(const std::string& text, uint32_t* value);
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

// A relative seek: "+TIME" or "-TIME" with TIME as ParseTime reads it (without a sign), up to
// 2147483648 ms. *sign is +1 or -1. False for anything else.
bool ParseRelativeTime(const std::string& text, int* sign, int64_t* ms);

// Arguments joined with single blanks.
std::string JoinArgs(const std::vector<std::string>& args);

}  // namespace lyrobe_cli
