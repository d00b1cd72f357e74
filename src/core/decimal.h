// Decimal digits: the number writer of the version and shell error texts, small rather than
// fast. Header-only, so it is compiled with each caller's options. The time text, the one hot
// text, has its own writer (src/core/time_text.cpp: a digit-pair table, no digit loop for its
// fixed fields).
#pragma once

#include <stdint.h>

namespace lyrobe {

// Writes `value` in decimal with at least `width` digits (leading zeros), no sign and no NUL;
// returns the end of what it wrote. `width` is at most 10 (a 32-bit value has at most 10 digits).
static char* PutDecimal(char* p, uint32_t value, int width = 1) {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n < width) digits[n++] = '0';
  while (n > 0) *p++ = digits[--n];
  return p;
}

}  // namespace lyrobe
