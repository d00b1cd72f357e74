// Time text: a signed millisecond count as display text in one of four formats.
#pragma once

#include <stdint.h>

namespace lyrobe {

enum TimeFormat : uint32_t {
  kTimeHMS = 0,        // HH:MM:SS.mmm (all hour digits when there are more than two)
  kTimeMinSecMs = 1,   // M:SS.mmm, total minutes
  kTimeMinSec = 2,     // M:SS, total minutes, milliseconds dropped without rounding
  kTimeSecMs = 3,      // S.mmm, total seconds
};

// The longest time text: "-596:31:23.648".
constexpr int32_t kTimeTextMax = 14;

// Writes the NUL-terminated time text of `time` in `format` (low 8 bits; 4..255 give the empty
// text) into `out`, which holds kTimeTextMax + 1 bytes; returns its length.
int32_t FormatTimeText(int32_t time, uint32_t format, char* out);

}  // namespace lyrobe
