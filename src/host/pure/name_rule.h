// Which names the host library makes absolute before the player gets them. Pure.
#pragma once

#include <string>

namespace lyrobe_host {

// True for a name that is relative to the current folder: not "X:\..." or "X:/...", not a
// UNC or root-of-share name ("\\..." or "//..."), and not a URL (a scheme of letters, digits,
// '+', '-' or '.', beginning with a letter and at least 2 long, then "://"). False for "".
bool NeedsFullPath(const std::string& name);

}  // namespace lyrobe_host
