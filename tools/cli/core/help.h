// The help texts of lyrobe.exe, built from the command records. Pure: no Windows header.
#pragma once

#include <string>

#include "act.h"

namespace lyrobe_cli {

std::string OverallHelp();
std::string CommandHelp(const lyrobe_acts::Act& command);

}  // namespace lyrobe_cli
