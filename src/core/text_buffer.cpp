/*
 * Keeps the returned length separate from the number of characters copied.
 */
#include "core/text_buffer.h"

namespace lyrobe {

int32_t WriteTextBuffer(const char* text, int32_t length, char* buffer, int32_t maxLen) {
  if (length < 0) length = 0;
  const int32_t cut = maxLen <= 0 ? 0 : (maxLen < length ? maxLen : length);
  if (!buffer) return cut;
  int32_t copied = 0;
  // With length 300 and maxLen 280, 255 are copied but 280 is returned.
  while (copied < cut && copied < kTextCopyLimit && text[copied] != '\0') {
    buffer[copied] = text[copied];
    ++copied;
  }
  buffer[copied] = '\0';
  return cut;
}

}  // namespace lyrobe
