/*
 * Builds the paths from the running program's own location, not the current directory.
 */
#include "paths.h"

#include <windows.h>

#include "lyrobe_dll.h"

namespace lyrobe_test {

std::string ExeFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  // The separator stays: "C:\t\a.exe" gives "C:\t\".
  return std::string(path, n);
}

std::string DllPath() { return ExeFolder() + LYROBE_DLL_NAME; }

std::string StandinPath() { return ExeFolder() + "lyrobe-standin.exe"; }

}  // namespace lyrobe_test
