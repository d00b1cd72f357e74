// The commands of lyrobe.exe: each reads the values its check filled in, calls the DLL and
// returns what it prints (a Reply); one place prints it. Run after the DLL is loaded and, for
// commands that need one, the player found.
#pragma once

#include <functional>
#include <string>

#include "format.h"
#include "lyrobe.h"
#include "parse.h"
#include "reply.h"

namespace lyrobe_cli {

// One run of lyrobe: the DLL's table, whether the player has been found (a batch makes one
// discovery), and where follow's lines go as they come.
struct Session {
  const LyrobeExports& x;
  uint32_t timeoutMs;
  bool found = false;
  std::function<void(const std::string&)> stream;
};

// The discovery a command needs (inv.need()), then the command; help when asked for. A
// successful discovery is not repeated while its window exists. After the command, a player
// that went away meanwhile gives exit 1 and nothing on stdout.
Reply Execute(const Invocation& inv, Session& s);

Reply RunCall(const Invocation& inv, Session& s);   // call.cpp
Reply RunBatch(const Invocation& inv, Session& s);  // batch.cpp
Reply Serve(const Invocation& inv, Session& s);     // serve/serve_command.cpp

// A usage error of the command: "lyrobe: NAME: MESSAGE (usage: lyrobe SYNOPSIS)", exit 2.
Reply UsageError(const Invocation& inv, const std::string& message);

// The first word the player could not receive, as a usage error; status 0 when there is none.
// The file names of add, chdir and open are not among them: those are checked in full (with
// their short names) when the command runs.
Reply CheckWords(const Invocation* inv, const std::vector<std::string>& words);

}  // namespace lyrobe_cli
