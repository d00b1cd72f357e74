// Decimal digits: the one number writer of the library's texts (time, version and shell error
// texts). Header-only, so it is compiled with each caller's options: the time text is built
// at -O2, where the divisions by 10 become multiplications.
#pragma once

#include <stdint.h>

namespace lyrobe {

// Exactly two digits of a value below 100, three of a value below 1000 (fixed-width fields,
// such as the seconds and milliseconds of a time): no loop, no reversal.
static inline char* PutTwoDigits(char* p, uint32_t value) {
  p[0] = static_cast<char>('0' + value / 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

static inline char* PutThreeDigits(char* p, uint32_t value) {
  p[0] = static_cast<char>('0' + value / 100);
  return PutTwoDigits(p + 1, value % 100);
}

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
