// Fuzzes the time text: any time, format and MaxLen. The text must read back as the time it
// came from, in the shape of its format, never longer than 14 characters, and pass the text
// buffer rule unharmed.
#include <ctype.h>

#include "core/text_buffer.h"
#include "fuzz_check.h"
#include "core/time_text.h"

namespace {

// Reads digits at `p`; `width` 0 means any count of one or more without a leading zero
// (unless the number is 0 itself), otherwise exactly `width` digits. Returns the end or null.
const char* Number(const char* p, int width, uint64_t* value) {
  *value = 0;
  if (!p) return nullptr;
  const char* start = p;
  while (isdigit(static_cast<unsigned char>(*p))) *value = *value * 10 + static_cast<uint64_t>(*p++ - '0');
  const long n = p - start;
  if (n == 0 || n > 10) return nullptr;
  if (width > 0 && n != width) return nullptr;
  if (width == 0 && n > 1 && *start == '0') return nullptr;
  return p;
}

// Hours: two digits, or more without a leading zero when the count needs them.
const char* Hours(const char* p, uint64_t* value) {
  *value = 0;
  const char* start = p;
  while (isdigit(static_cast<unsigned char>(*p))) *value = *value * 10 + static_cast<uint64_t>(*p++ - '0');
  const long n = p - start;
  if (n < 2 || n > 3) return nullptr;
  if (n > 2 && *start == '0') return nullptr;
  return p;
}

const char* Expect(const char* p, char c) { return p && *p == c ? p + 1 : nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int32_t time = in.I32();
  const uint32_t format = in.U32();
  const int32_t maxLen = in.MaxLen();

  char* out = static_cast<char*>(malloc(lyrobe::kTimeTextMax + 1));  // exact room
  const int32_t length = lyrobe::FormatTimeText(time, format, out);
  FUZZ_CHECK(length >= 0 && length <= lyrobe::kTimeTextMax);
  FUZZ_CHECK(strlen(out) == static_cast<size_t>(length));

  // Only the low 8 bits of the format count.
  char again[lyrobe::kTimeTextMax + 1];
  FUZZ_CHECK(lyrobe::FormatTimeText(time, format & 0xFFu, again) == length);
  FUZZ_CHECK(strcmp(again, out) == 0);

  const uint32_t f = format & 0xFFu;
  if (f > 3) {
    FUZZ_CHECK(length == 0);
  } else {
    const uint64_t magnitude = time < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(time))
                                        : static_cast<uint64_t>(time);
    const char* p = out;
    FUZZ_CHECK((*p == '-') == (time < 0));
    if (*p == '-') ++p;
    uint64_t h = 0, m = 0, s = 0, ms = 0, readBack = 0;
    switch (f) {
      case 0:
        p = Hours(p, &h);
        p = Number(Expect(p, ':'), 2, &m);
        FUZZ_CHECK(p && m < 60);
        p = Number(Expect(p, ':'), 2, &s);
        FUZZ_CHECK(p && s < 60);
        p = Number(Expect(p, '.'), 3, &ms);
        FUZZ_CHECK(p);
        readBack = ((h * 60 + m) * 60 + s) * 1000 + ms;
        break;
      case 1:
      case 2:
        p = Number(p, 0, &m);
        p = Number(Expect(p, ':'), 2, &s);
        FUZZ_CHECK(p && s < 60);
        if (f == 1) {
          p = Number(Expect(p, '.'), 3, &ms);
          FUZZ_CHECK(p);
        } else {
          ms = magnitude % 1000;  // dropped, not rounded
        }
        readBack = (m * 60 + s) * 1000 + ms;
        break;
      default:
        p = Number(p, 0, &s);
        p = Number(Expect(p, '.'), 3, &ms);
        FUZZ_CHECK(p);
        readBack = s * 1000 + ms;
        break;
    }
    FUZZ_CHECK(*p == '\0');
    FUZZ_CHECK(readBack == magnitude);
  }

  fuzz::CheckTextBuffer(out, length, maxLen, [&](char* buffer, int32_t max) {
    return lyrobe::WriteTextBuffer(out, length, buffer, max);
  });
  free(out);
  return 0;
}
