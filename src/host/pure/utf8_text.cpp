#include "host/pure/utf8_text.h"

#include <string.h>

namespace lyrobe_host {

namespace {

// The length of the sequence that lead begins, 1 for a byte that begins none.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t Utf8CutLength(const char* text, size_t length, uint32_t size) {
  if (size <= 1 || !text) return 0;
  const size_t room = size - 1;
  if (length <= room) return length;
  // Back from the cut to the start of the sequence it falls into.
  size_t cut = room;
  size_t back = 0;
  while (cut > 0 && back < 3 && IsContinuation(static_cast<unsigned char>(text[cut]))) {
    --cut;
    ++back;
  }
  if (back == 0) return room;  // the cut falls before a lead or a single byte
  const size_t need = SequenceLength(static_cast<unsigned char>(text[cut]));
  // The sequence at cut is whole within room only when it ends there.
  if (need > 1 && cut + need <= room) return cut + need;
  if (need == 1) return room;  // stray continuation bytes: single characters each
  return cut;
}

size_t CopyUtf8Cut(const char* text, size_t length, char* buffer, uint32_t size) {
  if (!buffer || size == 0) return 0;
  const size_t n = Utf8CutLength(text, length, size);
  if (n) memcpy(buffer, text, n);
  buffer[n] = '\0';
  return n;
}

bool IsWellFormedUtf8(const char* bytes, size_t length) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < length) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t n = SequenceLength(c);
    if (n == 1 || i + n > length) return false;
    for (size_t k = 1; k < n; ++k)
      if (!IsContinuation(s[i + k])) return false;
    const unsigned char c1 = s[i + 1];
    if (c == 0xE0 && c1 < 0xA0) return false;   // overlong
    if (c == 0xED && c1 >= 0xA0) return false;  // surrogates
    if (c == 0xF0 && c1 < 0x90) return false;   // overlong
    if (c == 0xF4 && c1 >= 0x90) return false;  // above U+10FFFF
    i += n;
  }
  return true;
}

}  // namespace lyrobe_host
