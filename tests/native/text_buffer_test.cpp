// The text buffer rule: cut to MaxLen, copy to the end or the first NUL but at most 255
// characters, always a NUL after, result the cut length.
#include "core/text_buffer.h"

#include <limits.h>

#include <string>

#include <gtest/gtest.h>

#include "buffers.h"

namespace {

using lyrobe::WriteTextBuffer;
using lyrobe_test::CanaryBuffer;
using lyrobe_test::ExactCopy;

struct Case {
  const char* name;
  std::string text;     // may hold inner NULs
  int32_t maxLen;
  std::string written;  // what the buffer holds before its NUL
  int32_t result;
};

const std::string k300(300, 'x');

const Case kCases[] = {
    {"longer maximum", "hello", 10, "hello", 5},
    {"maximum equals length", "hello", 5, "hello", 5},
    {"maximum one less", "hello", 4, "hell", 4},
    {"maximum 1", "hello", 1, "h", 1},
    {"maximum 0", "hello", 0, "", 0},
    {"maximum -1", "hello", -1, "", 0},
    {"maximum INT_MIN", "hello", INT_MIN, "", 0},
    {"maximum INT_MAX", "hello", INT_MAX, "hello", 5},
    {"empty text", "", 10, "", 0},
    {"empty text, maximum 0", "", 0, "", 0},
    // The copy stops at an inner NUL, the result is still the cut length.
    {"inner NUL, whole text", std::string("ab\0cd", 5), 10, "ab", 5},
    {"inner NUL, cut before it", std::string("ab\0cd", 5), 2, "ab", 2},
    {"inner NUL, cut at it", std::string("ab\0cd", 5), 3, "ab", 3},
    {"leading NUL", std::string("\0abc", 4), 4, "", 4},
    // Never more than 255 characters are copied; the result is not limited.
    {"300 characters, maximum 1000", k300, 1000, std::string(255, 'x'), 300},
    {"300 characters, maximum 300", k300, 300, std::string(255, 'x'), 300},
    {"300 characters, maximum 256", k300, 256, std::string(255, 'x'), 256},
    {"300 characters, maximum 255", k300, 255, std::string(255, 'x'), 255},
    {"300 characters, maximum 254", k300, 254, std::string(254, 'x'), 254},
    {"255 characters exactly", std::string(255, 'y'), 255, std::string(255, 'y'), 255},
    {"256 characters", std::string(256, 'y'), INT_MAX, std::string(255, 'y'), 256},
    {"high bytes are characters", "\xff\x80\x01", 10, "\xff\x80\x01", 3},
};

TEST(TextBuffer, CutCopyAndNul) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const int32_t length = static_cast<int32_t>(c.text.size());
    auto text = ExactCopy(c.text);  // no NUL after the text

    // Canaries: the text, one NUL, then nothing more.
    CanaryBuffer buffer(c.written.size() + 1 + 32);
    ASSERT_EQ(WriteTextBuffer(text.get(), length, buffer.data(), c.maxLen), c.result);
    EXPECT_EQ(std::string(buffer.data(), c.written.size()), c.written);
    EXPECT_EQ(buffer[c.written.size()], '\0');
    EXPECT_EQ(buffer.ChangedFrom(c.written.size() + 1), std::vector<size_t>{});

    // A buffer of exactly the documented size: ASan reports any byte beyond it.
    CanaryBuffer exact(c.written.size() + 1);
    EXPECT_EQ(WriteTextBuffer(text.get(), length, exact.data(), c.maxLen), c.result);
    EXPECT_EQ(std::string(exact.data()), c.written.substr(0, c.written.find('\0')));
  }
}

TEST(TextBuffer, NullBufferReceivesNothingAndGivesTheSameResult) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto text = ExactCopy(c.text);
    EXPECT_EQ(WriteTextBuffer(text.get(), static_cast<int32_t>(c.text.size()), nullptr, c.maxLen),
              c.result);
  }
}

TEST(TextBuffer, EmptyResultStillWritesTheNul) {
  // Only the first byte may change, and it becomes NUL.
  for (int32_t maxLen : {0, -1, -255, INT_MIN}) {
    SCOPED_TRACE(maxLen);
    CanaryBuffer buffer(8);
    EXPECT_EQ(WriteTextBuffer("abc", 3, buffer.data(), maxLen), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer.ChangedFrom(1), std::vector<size_t>{});
  }
  CanaryBuffer buffer(8);
  EXPECT_EQ(WriteTextBuffer("", 0, buffer.data(), 100), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer.ChangedFrom(1), std::vector<size_t>{});
}

}  // namespace
