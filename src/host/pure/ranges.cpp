/*
 * Judges numbers from the arguments alone and keeps no state; SeekTarget writes its result only
 * when it returns true.
 */
#include "host/pure/ranges.h"

#include "lyrobe_host.h"

namespace lyrobe_host {

bool IsByteValue(int64_t value) { return value >= 0 && value <= 255; }

bool IsSwitch(int32_t value) { return value == 0 || value == 1; }

int32_t CheckListPosition(int32_t position, int32_t length) {
  // Tested before the length, so 0 in an empty list is a bad argument while 1 there is out of
  // range.
  if (position <= 0) return LYROBE_BAD_ARGUMENT;
  if (position > length) return LYROBE_OUT_OF_RANGE;
  return LYROBE_OK;
}

bool SeekTarget(int32_t ms, int32_t relative, int32_t now, int32_t* target) {
  if (relative == 0) {
    if (ms < 0) return false;
    *target = ms;
    return true;
  }
  if (relative != 1) return false;
  // Added in 64 bits, since a 32-bit sum could overflow before the clamp: now 2000 with ms -5000
  // gives -3000, held to 0.
  int64_t sum = static_cast<int64_t>(now) + ms;
  if (sum < 0) sum = 0;
  if (sum > INT32_MAX) sum = INT32_MAX;
  *target = static_cast<int32_t>(sum);
  return true;
}

bool IsButton(int32_t button) { return button >= 1 && button <= 5; }

bool IsKeyType(int32_t keyType) { return keyType >= 0 && keyType <= 2; }

bool IsPollInterval(uint32_t intervalMs) { return intervalMs >= 10 && intervalMs <= 60000; }

int32_t ToggleButton(int32_t state) { return state == 0 || state == 1 ? 3 : 2; }

}  // namespace lyrobe_host
