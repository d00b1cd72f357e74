// Fuzzes the launch command cleaning: any text of any length with no NUL after it. The output
// is what stands before the first "%1" with every double quote dropped: no quote in it, no
// "%1" in the raw text before the cut, nothing else changed or reordered.
#include "fuzz_check.h"
#include "core/launch_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The raw text in a block of its own size, so that a read past its end is reported.
  char* raw = static_cast<char*>(malloc(size ? size : 1));
  memcpy(raw, data, size);
  char* out = static_cast<char*>(malloc(size + 1));  // the documented room
  memset(out, fuzz::kCanary, size + 1);

  const size_t length = lyrobe::CleanLaunchCommand(raw, size, out);
  FUZZ_CHECK(length <= size);
  FUZZ_CHECK(out[length] == '\0');
  if (!memchr(raw, '\0', size)) FUZZ_CHECK(strlen(out) == length);

  // Walk the raw text and the output side by side: every raw character before the cut is
  // either a quote (dropped) or the next output character.
  size_t r = 0, o = 0;
  while (r < size && !(raw[r] == '%' && r + 1 < size && raw[r + 1] == '1')) {
    if (raw[r] != '"') {
      FUZZ_CHECK(o < length && out[o] == raw[r]);
      ++o;
    }
    ++r;
  }
  FUZZ_CHECK(o == length);  // nothing from the "%1" on
  for (size_t i = 0; i < length; ++i) FUZZ_CHECK(out[i] != '"');

  free(out);
  free(raw);
  return 0;
}
