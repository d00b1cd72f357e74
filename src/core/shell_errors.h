// The texts of the error boxes shown when the shell refuses a file or the launch command.
#pragma once

#include <stdint.h>

namespace lyrobe {

// The caption of every shell error box.
constexpr char kShellErrorCaption[] = "Error DedidadUzi";

// Room for the longest error text ("Error Nr: -2147483648 in ShellExecute") and its NUL.
constexpr int32_t kShellErrorTextSize = 48;

// Writes the NUL-terminated error text for a shell result code of 32 or less into `out`
// (kShellErrorTextSize bytes); returns its length.
int32_t ShellErrorText(int32_t code, char* out);

}  // namespace lyrobe
