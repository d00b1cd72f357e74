// The commands of lyrobe.exe as data: name, synopsis, help, options, argument counts and what
// each needs before it runs. Pure: no Windows header, so parsing and help are tested natively.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lyrobe_cli {

// What a command needs before it runs.
enum class Need {
  Nothing,  // pure: no player is looked for (time, about, launch, version N, ...)
  Lookup,   // FindWinamp runs first, but a missing player is no error (open, call)
  Player,   // FindWinamp must find a player, else exit 1
};

struct OptionSpec {
  const char* name;        // "--json"
  const char* valueName;   // nullptr for a switch, else the value's name ("MS")
  const char* help;
};

struct Invocation;
struct CommandValues;
// A command's check of its values (check_args.cpp): "" when they fit, with the values filled
// in; otherwise what is wrong.
using Check = std::string (*)(const Invocation& inv, CommandValues* values);

// One record per command: its name, the check of its values, synopsis and help, what it needs,
// its argument counts and options. Its run is on the Win32 side, expanded from the command
// list (command_list.h).
struct CommandSpec {
  const char* name;
  Check check;           // nullptr: the counts are all there is to check
  const char* synopsis;  // "seek TIME"
  const char* summary;   // one line for the overview
  std::string details;   // the rest of the command's --help, may be ""
  Need need;          // without arguments
  Need needWithArgs;  // with at least one argument (version NUMBER needs no player)
  int minArgs;
  int maxArgs;  // -1: no limit
  std::vector<OptionSpec> options;

  const OptionSpec* option(const std::string& name) const;
};

const std::vector<CommandSpec>& Commands();
const CommandSpec* FindCommand(const std::string& name);

std::string OverallHelp();
std::string CommandHelp(const CommandSpec& command);

// Exit statuses of lyrobe.exe.
enum Exit {
  kExitOk = 0,
  kExitNoPlayer = 1,  // no player answers (or it went away)
  kExitUsage = 2,     // the command line is wrong
  kExitRefused = 3,   // refused by the player (a seek out of range), the shell (launch, open)
                      // or the platform (a post not queued, a window not moved)
  kExitNoAnswer = 4,  // the player did not answer within --timeout
};

constexpr uint32_t kDefaultTimeoutMs = 5000;

}  // namespace lyrobe_cli
