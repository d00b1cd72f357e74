// Time text: a signed millisecond count as display text in one of four formats.
#pragma once

#include <stdint.h>

#include "lyrobe_table.h"

namespace lyrobe {

enum TimeFormat : uint32_t {
  kTimeHMS = LYROBE_TIME_HMS_MS,          // HH:MM:SS.mmm (all hour digits when more than two)
  kTimeMinSecMs = LYROBE_TIME_MIN_SEC_MS, // M:SS.mmm, total minutes
  kTimeMinSec = LYROBE_TIME_MIN_SEC,      // M:SS, total minutes, milliseconds dropped, not rounded
  kTimeSecMs = LYROBE_TIME_SEC_MS,        // S.mmm, total seconds
};

// The longest time text: "-596:31:23.648".
constexpr int32_t kTimeTextMax = LYROBE_TIME_TEXT_SIZE - 1;

// Writes the NUL-terminated time text of `time` in `format` (low 8 bits; 4..255 give the empty
// text) into `out`, which holds kTimeTextMax + 1 bytes; returns its length.
int32_t FormatTimeText(int32_t time, uint32_t format, char* out);

}  // namespace lyrobe
