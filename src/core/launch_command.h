// Cleaning the registered open command into the bare program path that starts the player.
#pragma once

#include <stddef.h>

namespace lyrobe {

// Keeps the text before the first "%1" (all of it when there is none) and drops every double
// quote from it; nothing else changes, blanks included. `raw` holds `length` characters (it
// need not end in a NUL); `out` holds length + 1 bytes and receives the NUL-terminated result.
// Returns the result's length.
size_t CleanLaunchCommand(const char* raw, size_t length, char* out);

}  // namespace lyrobe
