/*
 * Gives four shell codes fixed texts and composes the others around the signed decimal number.
 */
#include "core/shell_errors.h"

#include <string.h>

#include "core/decimal.h"

namespace lyrobe {
namespace {

// Copies the NUL too but leaves it out of the length, so a following piece overwrites it.
int32_t Put(char* out, const char* text) {
  const size_t n = strlen(text);
  memcpy(out, text, n + 1);
  return static_cast<int32_t>(n);
}

}  // namespace

int32_t ShellErrorText(int32_t code, char* out) {
  switch (code) {
    case 0: return Put(out, "Error: Out of Memory");
    case 2: return Put(out, "Error: File not found");
    case 3: return Put(out, "Error: Directory not");
    case 11: return Put(out, "Fehler: Wrong format in EXE");
    default: break;
  }
  char* p = out + Put(out, "Error Nr: ");
  uint32_t magnitude = static_cast<uint32_t>(code);
  if (code < 0) {
    *p++ = '-';
    // Unsigned negation also works for -2147483648, giving 2147483648.
    magnitude = 0u - magnitude;
  }
  p = PutDecimal(p, magnitude);
  p += Put(p, " in ShellExecute");
  return static_cast<int32_t>(p - out);
}

}  // namespace lyrobe
