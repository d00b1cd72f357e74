// An act of lyrobe as one row of the table of acts (act_table.cpp): its name, arguments and
// options, help, what it needs before it runs, how its words reach the player, its check and
// its run on the command line, and its action and reading over HTTP. `lyrobe NAME` and
// POST /api/ACTION are both expanded from the row; nothing else names an act. Pure: no
// Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_api.h"
#include "lyrobe_host.h"

namespace lyrobe_acts {

using lyrobe_binding::HostApi;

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

// ---- Over HTTP (lyrobe serve) -------------------------------------------------------------

// A member of an action's JSON body: its key, its JSON kind, and for a number its range and
// unit. A number is a whole number within its range, written without fraction or exponent.
struct BodyMember {
  enum Kind { Number, Bool, Name };  // Name: a string that names a file or a stream
  const char* key;
  Kind kind = Number;
  int32_t min = 0;
  int32_t max = 0;
  const char* unit = "";       // "ms", "" for a plain count
  bool required = false;       // without it: "this action takes \"KEY\""
};

// The values a body gave, in the order of the act's members.
struct BodyValues {
  struct Value {
    const char* key = "";
    bool given = false;
    int32_t number = 0;   // Number
    bool flag = false;    // Bool
    std::string text;     // Name, UTF-8
  };
  std::vector<Value> values;

  const Value* find(const char* key) const;
  bool has(const char* key) const { return find(key) && find(key)->given; }
  int32_t number(const char* key) const { return find(key) ? find(key)->number : 0; }
  bool flag(const char* key) const { return find(key) && find(key)->flag; }
  const std::string& text(const char* key) const;
  Value* find(const char* key);
};

// An act over HTTP: POST /api/ACTION with its body, and GET /api/READING. The calls run on the
// server's workers with one handle; they give the host library's code and, when it is
// LYROBE_OK, the answer's JSON in *json ({"ok":true} unless they write another).
using HttpCall = int32_t (*)(const HostApi& api, LyrobeHost* host, const BodyValues& v,
                             std::string* json);
// The act's rule for its body beyond each member's kind and range (which of them go
// together): "" when it fits, otherwise what is wrong, one line.
using BodyRule = std::string (*)(const BodyValues& v);

struct HttpFace {
  const char* action = nullptr;   // POST /api/ACTION; nullptr: the act is no HTTP action
  std::vector<BodyMember> body = {};  // the members of its JSON body; none: it takes {} or nothing
  BodyRule rule = nullptr;        // nullptr: the members' own rules are all there is
  HttpCall call = nullptr;
  // Its actions run one at a time (an add holds the player lock for its name's length);
  // while one runs, the workers take the readings and actions behind it.
  bool oneAtATime = false;
  const char* reading = nullptr;  // GET /api/READING; nullptr: none
  HttpCall read = nullptr;
  // One read, still waiting for a worker, answers every request of this reading that comes
  // before it starts (the status, which the page asks for often).
  bool sharedRead = false;
};

// ---- On the command line (lyrobe NAME) ----------------------------------------------------

struct Invocation;
struct CommandValues;
struct Reply;
struct Session;  // the run's world: the host library, the program's edges (session.h)

// A command's check of its values (checks.cpp): "" when they fit, with the values filled in;
// otherwise what is wrong.
using Check = std::string (*)(const Invocation& inv, CommandValues* values);
// A command's run (the *_runs.cpp beside this file): what it prints, and its exit status.
using Run = Reply (*)(const Invocation& inv, Session& s);

struct Act {
  const char* name;
  const char* synopsis;  // "seek TIME"
  const char* summary;   // one line for the overview
  std::string details = "";  // the rest of the command's --help
  Need need = Need::Player;          // without arguments
  Need needWithArgs = Need::Player;  // with at least one argument (version NUMBER needs none)
  int minArgs = 0;
  int maxArgs = 0;  // -1: no limit
  std::vector<OptionSpec> options = {};
  Words words = Words::Plain;
  Check check = nullptr;  // nullptr: the counts are all there is to check
  // Run before the player is looked for, after the words' check: what the command refuses
  // beyond its pure check (the keys a keyboard layout cannot type). nullptr: nothing.
  Run refuse = nullptr;
  Run run = nullptr;  // nullptr only for help (isHelp), which is answered before any command runs
  bool inBatch = true;  // false: a batch line cannot be this command (batch itself)
  // true: the player's going away during the run is no failure of the command (close asks for
  // it; call's run judges by its export). false: a player whose window has gone when the run
  // ends fails the command (exit 1), whatever the run read from it.
  bool playerMayGo = false;
  // true: the command is the help itself (help COMMAND explains COMMAND, and runs nothing).
  bool isHelp = false;
  HttpFace http = {};  // its action and reading over HTTP; none unless given

  const OptionSpec* option(const std::string& name) const;
};

// Every act, in the order of `lyrobe --help` (act_table.cpp). The CLI adds its own commands
// after them (batch, serve, help).
const std::vector<Act>& Acts();
const Act* FindAct(const std::string& name);
// The act of POST /api/NAME, or of GET /api/NAME; nullptr: none.
const Act* FindHttpAction(const std::string& name);
const Act* FindHttpReading(const std::string& name);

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

}  // namespace lyrobe_acts
