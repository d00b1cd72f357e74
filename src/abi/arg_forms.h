// The argument and result forms shared by all exports. Byte and flag arguments arrive in 32-bit
// slots of which only the low 8 bits count; every export reads them through these helpers.
#pragma once

#include <stdint.h>

namespace lyrobe {

// The low 8 bits of a byte or flag argument slot, zero-extended.
inline uint32_t ArgByte(uint32_t slot) { return slot & 0xFFu; }

// A flag argument read as "any nonzero low byte is true".
inline bool ArgFlag(uint32_t slot) { return ArgByte(slot) != 0; }

// Flag results are returned as a clean 0 or 1 in the whole result register.
inline int FlagResult(bool value) { return value ? 1 : 0; }

}  // namespace lyrobe
