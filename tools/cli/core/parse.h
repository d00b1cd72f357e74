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

  bool has(const char* option) const { return options.count(option) != 0; }
  Need need() const { return args.empty() ? command->need : command->needWithArgs; }
};

// argv without the program name. On failure returns false and sets *error to one line.
bool ParseCommandLine(const std::vector<std::string>& argv, Invocation* out, std::string* error);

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

// Arguments joined with single blanks.
std::string JoinArgs(const std::vector<std::string>& args);

}  // namespace lyrobe_cli
