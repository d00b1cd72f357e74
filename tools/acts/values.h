// A command's words as the command line gave them (Invocation) and the values they are read
// into (numbers, bytes, times, on/off), which the acts' checks fill in and their runs read.
// Pure: no Windows header.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "act.h"
#include "lyrobe_host.h"

namespace lyrobe_acts {

// The values of a command's arguments and options, as its check read them (checks.cpp):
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
  const Act* command = nullptr;  // nullptr with help: the overall help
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

// A relative seek: "+TIME" or "-TIME" with TIME as ParseTime reads it (without a sign), up to
// 2147483648 ms. *sign is +1 or -1. False for anything else.
bool ParseRelativeTime(const std::string& text, int* sign, int64_t* ms);

// Arguments joined with single blanks.
std::string JoinArgs(const std::vector<std::string>& args);

}  // namespace lyrobe_acts
