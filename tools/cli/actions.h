// The commands of lyrobe.exe: each reads its parsed arguments, calls the DLL and prints the
// answer. Run after the DLL is loaded and, for commands that need one, the player found.
#pragma once

#include <string>

#include "lyrobe.h"
#include "format.h"
#include "parse.h"

namespace lyrobe_cli {

int RunCommand(const Invocation& inv, const LyrobeExports& x);
int RunCall(const Invocation& inv, const LyrobeExports& x);   // call.cpp
int RunBatch(const Invocation& inv, const LyrobeExports& x);  // batch.cpp

// The discovery a command needs (inv.need()), then the command; help when asked for. With
// *found set, a successful discovery is not repeated while its window exists (a batch runs
// against one discovery).
int Execute(const Invocation& inv, const LyrobeExports& x, bool* found);

// Output of the commands goes to stdout and stderr, or, while a capture is set (a batch with
// --json), into these strings.
void CaptureOutput(std::string* out, std::string* err);

// Text to stdout as it is.
void Print(const std::string& text);
// One line to stdout.
void Say(const std::string& line);
// "lyrobe: MESSAGE" to stderr; returns exit.
int Fail(int exit, const std::string& message);
// A usage error of the command: "lyrobe: NAME: MESSAGE (usage: lyrobe SYNOPSIS)", exit 2.
int UsageError(const Invocation& inv, const std::string& message);

}  // namespace lyrobe_cli
