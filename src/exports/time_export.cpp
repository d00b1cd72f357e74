// IntToTimeStr: time text into the caller's buffer.
#include <windows.h>

#include "lyrobe.h"

#include "abi/arg_forms.h"
#include "core/text_buffer.h"
#include "core/time_text.h"

extern "C" int32_t LYROBE_CALL IntToTimeStr(int32_t time, uint32_t format, char* buffer,
                                           int32_t maxLen) {
  // A buffer with room for the longest text takes the text directly: the text buffer rule
  // would copy all of it (it has no NUL inside and is far below the copy limit).
  if (buffer && maxLen >= lyrobe::kTimeTextMax) {
    return lyrobe::FormatTimeText(time, lyrobe::ArgByte(format), buffer);
  }
  char text[lyrobe::kTimeTextMax + 1];
  const int32_t length = lyrobe::FormatTimeText(time, lyrobe::ArgByte(format), text);
  return lyrobe::WriteTextBuffer(text, length, buffer, maxLen);
}
