// Invariant checks for the fuzz targets: a failed check prints what broke and aborts, which
// libFuzzer reports as a crash and saves the input.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#define FUZZ_CHECK(cond)                                                               \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);    \
      abort();                                                                         \
    }                                                                                  \
  } while (0)

namespace fuzz {

constexpr unsigned char kCanary = 0xA5;

// Reads fuzz input in order; missing bytes read as 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A MaxLen: mostly small values around the interesting limits, sometimes any 32-bit value.
  int32_t MaxLen() {
    const uint8_t mode = Byte();
    if (mode & 0x80) return I32();
    return static_cast<int32_t>(mode) * 3 - 16;  // -16 .. 365
  }
  const uint8_t* Rest() const { return data_ + pos_; }
  size_t RestSize() const { return size_ - pos_; }
  // The next text: a length byte, then that many bytes (fewer at the end of the input).
  std::string Text() {
    const size_t n = Byte();
    std::string out;
    while (out.size() < n && pos_ < size_) out += static_cast<char>(data_[pos_++]);
    return out;
  }
  std::string RestText() const { return std::string(reinterpret_cast<const char*>(Rest()), RestSize()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Writes `text` (of `length` characters) by the text buffer rule through `write`, into a
// canary-filled buffer, and checks the rule's outcome byte by byte.
template <typename Write>
void CheckTextBuffer(const char* text, int32_t length, int32_t maxLen, Write write) {
  const int32_t cut = maxLen <= 0 ? 0 : (maxLen < length ? maxLen : length);
  int32_t copied = 0;
  while (copied < cut && copied < 255 && text[copied] != '\0') ++copied;

  const size_t size = static_cast<size_t>(copied) + 1 + 16;
  char* buffer = static_cast<char*>(malloc(size));
  memset(buffer, kCanary, size);
  FUZZ_CHECK(write(buffer, maxLen) == cut);
  FUZZ_CHECK(memcmp(buffer, text, static_cast<size_t>(copied)) == 0);
  FUZZ_CHECK(buffer[copied] == '\0');
  for (size_t i = static_cast<size_t>(copied) + 1; i < size; ++i)
    FUZZ_CHECK(static_cast<unsigned char>(buffer[i]) == kCanary);
  free(buffer);

  // Exactly the bytes the rule needs: AddressSanitizer reports anything beyond.
  char* exact = static_cast<char*>(malloc(static_cast<size_t>(copied) + 1));
  FUZZ_CHECK(write(exact, maxLen) == cut);
  FUZZ_CHECK(strlen(exact) == static_cast<size_t>(copied));
  free(exact);

  // A null buffer receives nothing; the result is the same.
  FUZZ_CHECK(write(nullptr, maxLen) == cut);
}

}  // namespace fuzz
