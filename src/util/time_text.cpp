#include "util/time_text.h"

namespace lyrobe {
namespace {

constexpr uint32_t kMsPerHour = 3600000;
constexpr uint32_t kMsPerMinute = 60000;
constexpr uint32_t kMsPerSecond = 1000;

// The fixed fields: two digits of a value below 100, three of a value below 1000.
char* PutTwo(char* p, uint32_t value) {
  p[0] = static_cast<char>('0' + value / 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

char* PutThree(char* p, uint32_t value) {
  p[0] = static_cast<char>('0' + value / 100);
  return PutTwo(p + 1, value % 100);
}

// Appends `value` in decimal with at least `width` (1 or 2) digits, leading zeros included;
// returns the new end. The common small values take the fixed-field path.
char* PutNumber(char* p, uint32_t value, int width) {
  if (value < 100 && (value >= 10 || width == 2)) return PutTwo(p, value);
  if (value < 10) {
    *p = static_cast<char>('0' + value);
    return p + 1;
  }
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

}  // namespace

int32_t FormatTimeText(int32_t time, uint32_t format, char* out) {
  format &= 0xFFu;
  char* p = out;
  if (format <= kTimeSecMs) {
    // The magnitude in unsigned arithmetic, so that -2147483648 has one too.
    const uint32_t magnitude =
        time < 0 ? 0u - static_cast<uint32_t>(time) : static_cast<uint32_t>(time);
    if (time < 0) *p++ = '-';
    const uint32_t ms = magnitude % kMsPerSecond;
    const uint32_t secondsInMinute = magnitude / kMsPerSecond % 60;
    switch (format) {
      case kTimeHMS:
        p = PutNumber(p, magnitude / kMsPerHour, 2);
        *p++ = ':';
        p = PutTwo(p, magnitude / kMsPerMinute % 60);
        *p++ = ':';
        p = PutTwo(p, secondsInMinute);
        *p++ = '.';
        p = PutThree(p, ms);
        break;
      case kTimeMinSecMs:
      case kTimeMinSec:
        p = PutNumber(p, magnitude / kMsPerMinute, 1);
        *p++ = ':';
        p = PutTwo(p, secondsInMinute);
        if (format == kTimeMinSecMs) {
          *p++ = '.';
          p = PutThree(p, ms);
        }
        break;
      default:  // kTimeSecMs
        p = PutNumber(p, magnitude / kMsPerSecond, 1);
        *p++ = '.';
        p = PutThree(p, ms);
        break;
    }
  }
  *p = '\0';
  return static_cast<int32_t>(p - out);
}

}  // namespace lyrobe
