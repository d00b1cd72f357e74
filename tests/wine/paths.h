// Where the test program finds what it runs: its own folder, the DLL and the stand-in next to it.
#pragma once

#include <string>

namespace lyrobe_test {

// The test program's folder as a Windows path, with a trailing backslash.
std::string ExeFolder();
// The built DLL next to the test program.
std::string DllPath();
// The standalone stand-in player next to the test program.
std::string StandinPath();

}  // namespace lyrobe_test
