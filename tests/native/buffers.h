// Buffers that make stray reads and writes visible: exact heap copies (AddressSanitizer reports
// one byte too far) and canary-filled buffers (a byte written past the NUL shows).
#pragma once

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

namespace lyrobe_test {

// A heap copy of `text` with no NUL after it: reading past its end is an ASan error.
inline std::unique_ptr<char[]> ExactCopy(const std::string& text) {
  std::unique_ptr<char[]> p(new char[text.size()]);
  if (!text.empty()) text.copy(p.get(), text.size());
  return p;
}

constexpr unsigned char kCanary = 0xA5;

// A heap buffer of `size` bytes, every one set to kCanary.
class CanaryBuffer {
 public:
  explicit CanaryBuffer(size_t size) : bytes_(new char[size]), size_(size) {
    for (size_t i = 0; i < size_; ++i) bytes_[i] = static_cast<char>(kCanary);
  }
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  char operator[](size_t i) const { return bytes_[i]; }

  // Offsets at or after `from` whose byte is no longer kCanary.
  std::vector<size_t> ChangedFrom(size_t from) const {
    std::vector<size_t> changed;
    for (size_t i = from; i < size_; ++i)
      if (static_cast<unsigned char>(bytes_[i]) != kCanary) changed.push_back(i);
    return changed;
  }
  bool Untouched() const { return ChangedFrom(0).empty(); }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_;
};

}  // namespace lyrobe_test
