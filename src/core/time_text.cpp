#include "core/time_text.h"

namespace lyrobe {
namespace {

// "00" to "99": a two-digit field is one load and one store.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline char* PutPair(char* p, uint32_t value) {  // value < 100
  __builtin_memcpy(p, kDigitPairs + 2 * value, 2);
  return p + 2;
}

inline char* PutMilliseconds(char* p, uint32_t ms) {  // ms < 1000: three digits
  const uint32_t hundreds = ms * 41 >> 12;             // ms / 100 for ms < 1000
  p[0] = static_cast<char>('0' + hundreds);
  return PutPair(p + 1, ms - hundreds * 100);
}

// The leading field (hours, total minutes or total seconds): all its digits, at least
// `minDigits` (1 or 2). The digits are counted first and written from the end, two at a time.
inline char* PutLeading(char* p, uint32_t value, uint32_t minDigits) {
  uint32_t n = minDigits;
  if (value >= 10) n = 2;
  if (value >= 100) n = 3;
  if (value >= 1000) n = 4;
  if (value >= 10000) n = 5;
  if (value >= 100000) n = 6;
  if (value >= 1000000) n = 7;
  if (value >= 10000000) n = 8;
  if (value >= 100000000) n = 9;
  if (value >= 1000000000) n = 10;
  char* const end = p + n;
  char* q = end;
  while (value >= 100) {
    const uint32_t rest = value / 100;
    q = PutPair(q - 2, value - rest * 100) - 2;
    value = rest;
  }
  if (q - p == 2) {
    PutPair(p, value);
  } else {
    *p = static_cast<char>('0' + value);
  }
  return end;
}

}  // namespace

int32_t FormatTimeText(int32_t time, uint32_t format, char* out) {
  format &= 0xFFu;
  char* p = out;
  if (format <= kTimeSecMs) {
    // The magnitude in unsigned arithmetic, so that -2147483648 has one too.
    const uint32_t magnitude =
        time < 0 ? 0u - static_cast<uint32_t>(time) : static_cast<uint32_t>(time);
    if (time < 0) *p++ = '-';
    // One division per unit, each by a constant (a multiplication); the remainders follow.
    const uint32_t seconds = magnitude / 1000;
    const uint32_t ms = magnitude - seconds * 1000;
    if (format == kTimeSecMs) {
      p = PutLeading(p, seconds, 1);
    } else {
      const uint32_t minutes = seconds / 60;
      const uint32_t secondsInMinute = seconds - minutes * 60;
      if (format == kTimeHMS) {
        const uint32_t hours = minutes / 60;
        p = PutLeading(p, hours, 2);
        *p++ = ':';
        p = PutPair(p, minutes - hours * 60);
      } else {
        p = PutLeading(p, minutes, 1);
      }
      *p++ = ':';
      p = PutPair(p, secondsInMinute);
      if (format == kTimeMinSec) {
        *p = '\0';
        return static_cast<int32_t>(p - out);
      }
    }
    *p++ = '.';
    p = PutMilliseconds(p, ms);
  }
  *p = '\0';
  return static_cast<int32_t>(p - out);
}

}  // namespace lyrobe
