// The values of each command's arguments and options, checked before anything is sent, so
// that a usage error is reported as such (exit 2) whether a player runs or not. Pure.
#pragma once

#include <string>

#include "parse.h"

namespace lyrobe_cli {

// True when every argument and option value of inv fits its command; otherwise sets *error
// to one line: "volume: the volume is 0 to 255, up or down".
bool CheckArguments(const Invocation& inv, std::string* error);

// The dialog names of `lyrobe dialog`, in the order of the command's help.
bool IsDialogName(const std::string& name);

}  // namespace lyrobe_cli
