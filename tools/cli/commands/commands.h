// lyrobe.exe's commands: the table of acts (tools/acts), then the CLI's own commands (batch),
// the commands the program registers at its start (the server's serve), and help, in the
// order of `lyrobe --help`. Pure: no Windows header.
#pragma once

#include <string>
#include <vector>

#include "act.h"

namespace lyrobe_cli {

using lyrobe_acts::Act;

const std::vector<Act>& Commands();
const Act* FindCommand(const std::string& name);

// A command of another room (the server's serve), before help. Called at the program's start,
// before the command line is read: the records do not move after it.
void RegisterCommand(const Act& command);

}  // namespace lyrobe_cli
