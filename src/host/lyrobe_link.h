// lyrobeDLL.dll as the host library uses it: loaded once, from the host library's own folder,
// every export in one table. Never unloaded: threads of the library's own may still be in an
// export when the host lets go of the host library.
#pragma once

#include <string>

#include "lyrobe.h"

namespace lyrobe_host {

// The table, or NULL when lyrobeDLL.dll could not be loaded whole; then *error (when given)
// says why.
const LyrobeExports* Lyrobe(std::string* error = nullptr);

// This module (lyrobeHost.dll).
HMODULE ThisModule();

}  // namespace lyrobe_host
