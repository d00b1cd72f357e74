// IntToTimeStr: time text into the caller's buffer.
#include <windows.h>

#include "abi/arg_forms.h"
#include "abi/text_buffer.h"
#include "text/time_text.h"

// Formats into a local buffer sized for the longest time text plus its NUL, then hands text,
// length and maxLen to WriteTextBuffer, whose result it returns.
extern "C" int32_t WINAPI IntToTimeStr(int32_t time, uint32_t format, char* buffer,
                                       int32_t maxLen) {
  char text[lyrobe::kTimeTextMax + 1];
  const int32_t length = lyrobe::FormatTimeText(time, lyrobe::ArgByte(format), text);
  return lyrobe::WriteTextBuffer(text, length, buffer, maxLen);
}
