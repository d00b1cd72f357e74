// The commands of lyrobe.exe: each reads its parsed arguments, calls the DLL and prints the
// answer. Run after the DLL is loaded and, for commands that need one, the player found.
#pragma once

#include <string>

#include "lyrobe.h"
#include "parse.h"

namespace lyrobe_cli {

int RunCommand(const Invocation& inv, const LyrobeExports& x);
int RunCall(const Invocation& inv, const LyrobeExports& x);  // call.cpp

// One line to stdout.
void Say(const std::string& line);
// "lyrobe: MESSAGE" to stderr; returns exit.
int Fail(int exit, const std::string& message);
// A usage error of the command: "lyrobe: NAME: MESSAGE (usage: lyrobe SYNOPSIS)", exit 2.
int UsageError(const Invocation& inv, const std::string& message);

}  // namespace lyrobe_cli
