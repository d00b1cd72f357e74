// The libraries as lyrobe.exe uses them, each loaded from the program's own folder with
// LoadLibrary, as a host does: lyrobeHost.dll for every command and the server (each function
// looked up by its name into the HostApi table), lyrobeDLL.dll for the raw exports of `call`.
// The Win32 side of the binding.
#pragma once

#include <string>

#include "host_api.h"
#include "lyrobe.h"

namespace lyrobe_binding {

// On failure sets *error to one line.
bool LoadHost(HostApi* api, std::string* error);
bool LoadLyrobe(LyrobeExports* x, std::string* error);

}  // namespace lyrobe_binding
