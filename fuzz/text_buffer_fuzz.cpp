// Fuzzes the text buffer rule: any text (inner NULs included, no NUL after its end) and any
// MaxLen. The result is the cut length; at most min(MaxLen, length, 255) characters are
// copied, up to the first NUL; a NUL always follows; no byte after it changes.
#include "core/text_buffer.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int32_t maxLen = in.MaxLen();
  const size_t rest = in.RestSize();
  // The text in a block of its own size, so that a read past its end is reported.
  char* text = static_cast<char*>(malloc(rest ? rest : 1));
  memcpy(text, in.Rest(), rest);
  const int32_t length = static_cast<int32_t>(rest);

  fuzz::CheckTextBuffer(text, length, maxLen, [&](char* buffer, int32_t max) {
    return lyrobe::WriteTextBuffer(text, length, buffer, max);
  });

  // Without an inner NUL the result is the written text's length wherever 255 is not reached.
  if (!memchr(text, '\0', rest) && maxLen > 0) {
    char buffer[256];
    const int32_t result = lyrobe::WriteTextBuffer(text, length, buffer, maxLen);
    FUZZ_CHECK(strlen(buffer) == static_cast<size_t>(result < 255 ? result : 255));
  }
  free(text);
  return 0;
}
