// The help texts of lyrobe.exe, built from the command records. Pure: no Windows header.
#pragma once

#include <string>

#include "command.h"

namespace lyrobe_cli {

std::string OverallHelp();
std::string CommandHelp(const Command& command);

// The paragraph of --format (status, follow): its fields taken from the fields themselves
// (format.cpp), wrapped at 88 columns.
std::string TemplateHelp();

}  // namespace lyrobe_cli
