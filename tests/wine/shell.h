// The one shell-error oracle: the code this Wine's ShellExecuteA gives, and the text the
// library's error box shows for a code, written out here independently.
#pragma once

#include <windows.h>

#include <string>

namespace lyrobe_test {

// The code ShellExecuteA gives for "open" of this file (no parameters), asked directly with the
// given owner so that a test expects the code this Wine gives. Only for files that do not open;
// a box the shell shows itself is closed.
int ShellCode(const char* file, HWND owner = nullptr);

// The error box's text for a shell code.
std::string ExpectedShellErrorText(int code);

// The error box's caption.
constexpr char kShellErrorCaption[] = "Error DedidadUzi";

}  // namespace lyrobe_test
