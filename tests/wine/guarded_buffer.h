// A caller's text buffer with canary bytes on both sides, to show that an export wrote exactly
// its text and the NUL after it, and not one byte more or before.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace lyrobe_test {

class GuardedBuffer {
 public:
  static constexpr unsigned char kCanary = 0xA5;
  static constexpr size_t kGuard = 64;  // canary bytes before the buffer
  static constexpr size_t kRoom = 320;  // buffer plus canary bytes after it

  GuardedBuffer() { memset(bytes_, kCanary, sizeof bytes_); }
  char* buffer() { return reinterpret_cast<char*>(bytes_ + kGuard); }

  // Exactly `text` and a NUL at the start of the buffer, every other byte untouched.
  ::testing::AssertionResult holds(const std::string& text) const {
    for (size_t i = 0; i < sizeof bytes_; ++i) {
      unsigned char want = kCanary;
      if (i >= kGuard && i < kGuard + text.size()) {
        want = static_cast<unsigned char>(text[i - kGuard]);
      }
      if (i == kGuard + text.size()) want = 0;
      if (bytes_[i] != want) {
        char detail[64];
        snprintf(detail, sizeof detail, "byte %ld is 0x%02X, wanted 0x%02X",
                 static_cast<long>(i) - static_cast<long>(kGuard), bytes_[i], want);
        return ::testing::AssertionFailure() << detail << " (text \"" << text << "\")";
      }
    }
    return ::testing::AssertionSuccess();
  }

 private:
  unsigned char bytes_[kGuard + kRoom];
};

}  // namespace lyrobe_test
