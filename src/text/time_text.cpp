#include "text/time_text.h"

#include "text/decimal.h"

namespace lyrobe {
namespace {

constexpr uint32_t kMsPerHour = 3600000;
constexpr uint32_t kMsPerMinute = 60000;
constexpr uint32_t kMsPerSecond = 1000;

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
        p = PutDecimal(p, magnitude / kMsPerHour, 2);
        *p++ = ':';
        p = PutDecimal(p, magnitude / kMsPerMinute % 60, 2);
        *p++ = ':';
        p = PutDecimal(p, secondsInMinute, 2);
        *p++ = '.';
        p = PutDecimal(p, ms, 3);
        break;
      case kTimeMinSecMs:
      case kTimeMinSec:
        p = PutDecimal(p, magnitude / kMsPerMinute, 1);
        *p++ = ':';
        p = PutDecimal(p, secondsInMinute, 2);
        if (format == kTimeMinSecMs) {
          *p++ = '.';
          p = PutDecimal(p, ms, 3);
        }
        break;
      default:  // kTimeSecMs
        p = PutDecimal(p, magnitude / kMsPerSecond, 1);
        *p++ = '.';
        p = PutDecimal(p, ms, 3);
        break;
    }
  }
  *p = '\0';
  return static_cast<int32_t>(p - out);
}

}  // namespace lyrobe
