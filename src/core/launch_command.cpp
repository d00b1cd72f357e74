/*
 * Finds the cut point first, then copies what precedes it without quotes.
 */
#include "core/launch_command.h"

namespace lyrobe {

size_t CleanLaunchCommand(const char* raw, size_t length, char* out) {
  size_t keep = length;
  // Comparing i + 1 avoids length - 1, which would wrap at zero.
  for (size_t i = 0; i + 1 < length; ++i) {
    if (raw[i] == '%' && raw[i + 1] == '1') {
      keep = i;
      break;
    }
  }
  size_t n = 0;
  for (size_t i = 0; i < keep; ++i) {
    if (raw[i] != '"') out[n++] = raw[i];
  }
  out[n] = '\0';
  return n;
}

}  // namespace lyrobe
