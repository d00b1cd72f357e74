// A command of lyrobe.exe as one record: its name, arguments and options, help, what it needs
// before it runs, how its words reach the player, its check and its run. The records stand in
// one table (commands/command_table.cpp); nothing else names a command. Pure: no Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrobe_host.h"

namespace lyrobe_cli {

// What a command needs before it runs.
enum class Need {
  Nothing,  // no player is looked for (time, about, launch, version N, ...)
  Lookup,   // the player is looked for, but a missing one is no error (call)
  Player,   // the player must be found, else exit 1
};

// What the command's arguments are to the player: checked before the player is looked for, so
// that a word it could not receive is a usage error (exit 2) and nothing is sent.
enum class Words {
  Plain,  // numbers and keywords: the check says what they may be
  Text,   // text for the player (caption, key): the ANSI code page must hold it exactly
  Names,  // file or folder names (add, chdir, open): the name rule, with 8.3 names
};

struct OptionSpec {
  const char* name;       // "--json"
  const char* valueName;  // nullptr for a switch, else the value's name ("MS")
  const char* help;
};

struct Invocation;
struct CommandValues;
struct Reply;
struct Session;  // the run's world: the host library, the program's edges (commands/session.h)

// A command's check of its values (core/checks.cpp): "" when they fit, with the values filled
// in; otherwise what is wrong.
using Check = std::string (*)(const Invocation& inv, CommandValues* values);
// A command's run (commands/*_runs.cpp): what it prints, and its exit status.
using Run = Reply (*)(const Invocation& inv, Session& s);

struct Command {
  const char* name;
  const char* synopsis;  // "seek TIME"
  const char* summary;   // one line for the overview
  std::string details;   // the rest of the command's --help, may be ""
  Need need;             // without arguments
  Need needWithArgs;     // with at least one argument (version NUMBER needs no player)
  int minArgs;
  int maxArgs;  // -1: no limit
  std::vector<OptionSpec> options;
  Words words;
  Check check;  // nullptr: the counts are all there is to check
  // Run before the player is looked for, after the words' check: what the command refuses
  // beyond its pure check (the keys a keyboard layout cannot type). nullptr: nothing.
  Run refuse;
  Run run;  // nullptr only for help (isHelp), which is answered before any command runs
  bool inBatch = true;  // false: a batch line cannot be this command (batch itself)
  // true: the player's going away during the run is no failure of the command (close asks for
  // it; call's run judges by its export). false: a player whose window has gone when the run
  // ends fails the command (exit 1), whatever the run read from it.
  bool playerMayGo = false;
  // true: the command is the help itself (help COMMAND explains COMMAND, and runs nothing).
  bool isHelp = false;

  const OptionSpec* option(const std::string& name) const;
};

// Every command, in the order of `lyrobe --help` (commands/command_table.cpp).
const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

// Exit statuses of lyrobe.exe: the host library's result codes (lyrobe_host.h), and one of
// its own.
enum Exit {
  kExitOk = 0,
  kExitNoPlayer = 1,   // no player answers (or it went away)
  kExitUsage = 2,      // the command line is wrong, or a value the player could not receive
  kExitRefused = 3,    // refused by the player (a seek out of range), lyrobe after asking
                       // (pos beyond the list), the shell (launch, open) or the platform
  kExitNoAnswer = 4,   // the player did not answer within --timeout
  kExitNoOutput = 5,   // stdout could not be written (its reader went away): the command ended
};

// The time-out per answer when --timeout is not given: the host library's default.
constexpr uint32_t kDefaultTimeoutMs = LYROBE_HOST_DEFAULT_TIMEOUT_MS;

}  // namespace lyrobe_cli
