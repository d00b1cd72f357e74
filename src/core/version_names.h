// Version names: the player's version number as a text to show.
#pragma once

#include <stdint.h>

#include "lyrobe_table.h"

namespace lyrobe {

// The longest version text: the default text with five digits.
constexpr int32_t kVersionTextMax = LYROBE_VERSION_TEXT_SIZE - 1;

// Writes the NUL-terminated name of the low 16 bits of `version` into `out`, which holds
// kVersionTextMax + 1 bytes; returns its length.
int32_t VersionText(uint32_t version, char* out);

}  // namespace lyrobe
