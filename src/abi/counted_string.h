// CountedString: the host's text argument (a Pascal-style counted string). The pointer points at
// the first character; the signed 32-bit length stands in the 4 bytes before it, the reference
// count in the 4 bytes before that, and a NUL follows the text. A null pointer is the empty string.
// The library only reads the length and the characters; it never touches the reference count.
#pragma once

#include <stdint.h>
#include <string.h>

#include "lyrobe.h"

namespace lyrobe {

struct CountedString {
  const char* chars;

  // The length from the header; 0 for a null pointer. A negative length (never valid in a
  // host's string) is taken as the empty string rather than read as a huge count.
  uint32_t length() const {
    if (!chars) return 0;
    int32_t n;
    memcpy(&n, chars - 4, sizeof n);
    return n > 0 ? static_cast<uint32_t>(n) : 0u;
  }

  // The characters as a NUL-terminated text for the platform; "" for a null pointer.
  const char* text() const { return chars ? chars : ""; }

  // The i-th character's code as an unsigned number 0..255, never sign-extended.
  uint32_t code(uint32_t i) const { return static_cast<unsigned char>(chars[i]); }
};

// The host's argument, typed as the header declares it.
inline CountedString HostText(LyrobeCountedString s) {
  return CountedString{reinterpret_cast<const char*>(s)};
}

}  // namespace lyrobe
