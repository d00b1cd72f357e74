// Fuzzes the version names: any 32-bit version and MaxLen. Only the low 16 bits count; the
// text is a known name, the error text for 0, or the generic text ending in the number; never
// longer than 56 characters; and it passes the text buffer rule unharmed.
#include <ctype.h>

#include "core/text_buffer.h"
#include "fuzz_check.h"
#include "core/version_names.h"

namespace {

constexpr char kErrorText[] = "Error: Return String from non-winamp application";
constexpr char kPrefix[] = "Not known winamp version, but still valid Winamp...";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint32_t version = in.U32();
  const int32_t maxLen = in.MaxLen();
  const uint32_t number = version & 0xFFFFu;

  char* out = static_cast<char*>(malloc(lyrobe::kVersionTextMax + 1));  // exact room
  const int32_t length = lyrobe::VersionText(version, out);
  FUZZ_CHECK(length >= 4 && length <= lyrobe::kVersionTextMax);
  FUZZ_CHECK(strlen(out) == static_cast<size_t>(length));

  char low[lyrobe::kVersionTextMax + 1];
  FUZZ_CHECK(lyrobe::VersionText(number, low) == length);
  FUZZ_CHECK(strcmp(low, out) == 0);

  if (number == 0) {
    FUZZ_CHECK(strcmp(out, kErrorText) == 0);
  } else if (length <= 5) {
    // A release name: "d.dd", "d.ddd" or "d.db".
    FUZZ_CHECK(isdigit(static_cast<unsigned char>(out[0])) && out[1] == '.');
    for (int i = 2; i < length; ++i)
      FUZZ_CHECK(isdigit(static_cast<unsigned char>(out[i])) || (i == length - 1 && out[i] == 'b'));
    // From 1.70 on a release's number reads as its name in hexadecimal digits (0x1702: 1.72).
    if (number >= 0x1700) {
      char hex[8];
      snprintf(hex, sizeof hex, "%X.%X%X", (number >> 12) & 0xF, (number >> 8) & 0xF, number & 0xF);
      FUZZ_CHECK(strcmp(out, hex) == 0 && (number & 0xF0) == 0);
    }
  } else {
    const size_t prefix = sizeof kPrefix - 1;
    FUZZ_CHECK(strncmp(out, kPrefix, prefix) == 0);
    char digits[8];
    snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(number));
    FUZZ_CHECK(strcmp(out + prefix, digits) == 0);
  }

  fuzz::CheckTextBuffer(out, length, maxLen, [&](char* buffer, int32_t max) {
    return lyrobe::WriteTextBuffer(out, length, buffer, max);
  });
  free(out);
  return 0;
}
