// The text buffer rule: how an export writes a text into a caller's buffer.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace lyrobe {

// The most characters ever copied into a caller's buffer.
constexpr int32_t kTextCopyLimit = 255;

// Cuts `text` (of `length` characters) to at most `maxLen` characters (none for 0 or less), then
// copies the cut text into `buffer` up to its end or its first NUL, never more than 255
// characters, and writes a NUL after what was copied. Returns the length after the cut.
// A null `buffer` receives nothing; the result is the same.
int32_t WriteTextBuffer(const char* text, int32_t length, char* buffer, int32_t maxLen);

}  // namespace lyrobe
