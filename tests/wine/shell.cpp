#include "shell.h"

#include <shellapi.h>

#include "boxes.h"

namespace lyrobe_test {

int ShellCode(const char* file, HWND owner) {
  BoxWatcher watcher;  // the shell itself must not be left blocked by a box of its own
  const int code = static_cast<int>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(owner, "open", file, nullptr, nullptr, SW_SHOWNORMAL)));
  watcher.stop();
  return code;
}

std::string ExpectedShellErrorText(int code) {
  switch (code) {
    case 0: return "Error: Out of Memory";
    case 2: return "Error: File not found";
    case 3: return "Error: Directory not";
    case 11: return "Fehler: Wrong format in EXE";
    default: return "Error Nr: " + std::to_string(code) + " in ShellExecute";
  }
}

}  // namespace lyrobe_test
