// UTF-8 as the host library hands it out: texts cut to a caller's buffer at a character
// boundary, never inside a sequence. Pure: no Windows header.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace lyrobe_host {

// The length of the longest prefix of text[0..length) that fits in size - 1 bytes and ends
// on a character boundary (a sequence is whole or left out). Bytes that are no UTF-8 lead
// count as one character each. 0 when size is 0 or 1.
size_t Utf8CutLength(const char* text, size_t length, uint32_t size);

// Copies that prefix of text into buffer and ends it with a NUL (buffer holds size bytes;
// nothing is written for size 0). Returns the bytes written before the NUL.
size_t CopyUtf8Cut(const char* text, size_t length, char* buffer, uint32_t size);

// True when bytes[0..length) is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool IsWellFormedUtf8(const char* bytes, size_t length);

}  // namespace lyrobe_host
