#include "text/time_text.h"

#include "text/decimal.h"

namespace lyrobe {
namespace {

constexpr uint32_t kMsPerHour = 3600000;
constexpr uint32_t kMsPerMinute = 60000;
constexpr uint32_t kMsPerSecond = 1000;

// The leading field (hours, minutes or seconds, width 1 or 2): a value below 100, as nearly
// always, is written without the digit loop.
char* PutLeading(char* p, uint32_t value, int width) {
  if (value < 100 && (value >= 10 || width == 2)) return PutTwoDigits(p, value);
  if (value < 10) {
    *p = static_cast<char>('0' + value);
    return p + 1;
  }
  return PutDecimal(p, value, width);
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
        p = PutLeading(p, magnitude / kMsPerHour, 2);
        *p++ = ':';
        p = PutTwoDigits(p, magnitude / kMsPerMinute % 60);
        *p++ = ':';
        p = PutTwoDigits(p, secondsInMinute);
        *p++ = '.';
        p = PutThreeDigits(p, ms);
        break;
      case kTimeMinSecMs:
      case kTimeMinSec:
        p = PutLeading(p, magnitude / kMsPerMinute, 1);
        *p++ = ':';
        p = PutTwoDigits(p, secondsInMinute);
        if (format == kTimeMinSecMs) {
          *p++ = '.';
          p = PutThreeDigits(p, ms);
        }
        break;
      default:  // kTimeSecMs
        p = PutLeading(p, magnitude / kMsPerSecond, 1);
        *p++ = '.';
        p = PutThreeDigits(p, ms);
        break;
    }
  }
  *p = '\0';
  return static_cast<int32_t>(p - out);
}

}  // namespace lyrobe
