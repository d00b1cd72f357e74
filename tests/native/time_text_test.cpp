// Time text: a signed millisecond count in four formats, fields truncated, never rounded.
#include "core/time_text.h"

#include <limits.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "buffers.h"
#include "core/text_buffer.h"

namespace {

using lyrobe::FormatTimeText;
using lyrobe::kTimeTextMax;
using lyrobe_test::CanaryBuffer;

struct Case {
  int32_t time;
  uint32_t format;
  const char* text;
};

const Case kCases[] = {
    // 1 h 2 min 3 s 456 ms, both signs; format 4 gives nothing, the sign included.
    {3723456, 0, "01:02:03.456"},
    {3723456, 1, "62:03.456"},
    {3723456, 2, "62:03"},
    {3723456, 3, "3723.456"},
    {3723456, 4, ""},
    {-3723456, 0, "-01:02:03.456"},
    {-3723456, 1, "-62:03.456"},
    {-3723456, 2, "-62:03"},
    {-3723456, 3, "-3723.456"},
    {-3723456, 4, ""},

    {0, 0, "00:00:00.000"},
    {0, 1, "0:00.000"},
    {0, 2, "0:00"},
    {0, 3, "0.000"},

    // Truncation: 59.999 s is still 0 minutes 59 seconds.
    {59999, 0, "00:00:59.999"},
    {59999, 1, "0:59.999"},
    {59999, 2, "0:59"},
    {59999, 3, "59.999"},
    {600000, 2, "10:00"},
    {45000, 3, "45.000"},
    {45000, 1, "0:45.000"},

    // Padding of the fixed-width fields.
    {5, 3, "0.005"},
    {50, 3, "0.050"},
    {65000, 1, "1:05.000"},
    {3661001, 0, "01:01:01.001"},
    {3599999, 0, "00:59:59.999"},
    {3600000, 0, "01:00:00.000"},

    // Largest hours in two digits, then all hour digits.
    {359999999, 0, "99:59:59.999"},
    {360000000, 0, "100:00:00.000"},
    {INT_MAX, 0, "596:31:23.647"},
    {INT_MAX, 1, "35791:23.647"},
    {INT_MAX, 2, "35791:23"},
    {INT_MAX, 3, "2147483.647"},

    // The whole second count, also beyond 16 bits.
    {65535999, 3, "65535.999"},
    {65536000, 3, "65536.000"},
    {100000000, 3, "100000.000"},

    // The sign follows the time, not the fields shown.
    {-1, 0, "-00:00:00.001"},
    {-1, 1, "-0:00.001"},
    {-1, 2, "-0:00"},
    {-1, 3, "-0.001"},
    {-999, 2, "-0:00"},

    // -2147483648 has no positive 32-bit counterpart; its text is still the true value.
    {INT_MIN, 0, "-596:31:23.648"},
    {INT_MIN, 1, "-35791:23.648"},
    {INT_MIN, 2, "-35791:23"},
    {INT_MIN, 3, "-2147483.648"},
    {INT_MIN, 4, ""},
    {INT_MIN + 1, 0, "-596:31:23.647"},

    // Only the low 8 bits of the format count.
    {3723456, 256, "01:02:03.456"},
    {3723456, 257, "62:03.456"},
    {3723456, 0x102, "62:03"},
    {3723456, 0xFFFFFF03, "3723.456"},
    {3723456, 0x104, ""},
    {3723456, 5, ""},
    {3723456, 255, ""},
    {-5, 255, ""},
    {3723456, 0xFFFFFFFF, ""},
};

TEST(TimeText, Table) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time << " format " << c.format);
    // Exactly kTimeTextMax + 1 bytes: ASan reports a write beyond.
    CanaryBuffer out(kTimeTextMax + 1);
    const int32_t length = FormatTimeText(c.time, c.format, out.data());
    EXPECT_STREQ(out.data(), c.text);
    EXPECT_EQ(length, static_cast<int32_t>(strlen(c.text)));
  }
}

TEST(TimeText, LongestTextIsFourteen) {
  EXPECT_EQ(kTimeTextMax, 14);
  // The longest texts of each format; a 15-byte buffer holds every one.
  const struct { int32_t time; uint32_t format; int32_t length; } kLongest[] = {
      {INT_MIN, 0, 14}, {INT_MIN, 1, 13}, {INT_MIN, 2, 9}, {INT_MIN, 3, 12},
      {INT_MAX, 0, 13}, {-359999999, 0, 13},
  };
  for (const auto& c : kLongest) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time << " format " << c.format);
    CanaryBuffer out(kTimeTextMax + 1);
    EXPECT_EQ(FormatTimeText(c.time, c.format, out.data()), c.length);
  }
}

// IntToTimeStr is the time text given through the text buffer rule.
TEST(TimeText, ThroughTheTextBuffer) {
  const struct {
    int32_t time;
    uint32_t format;
    int32_t maxLen;
    const char* written;
    int32_t result;
  } kCases[] = {
      {3723456, 0, 100, "01:02:03.456", 12},
      {3723456, 0, 5, "01:02", 5},
      {3723456, 0, 12, "01:02:03.456", 12},
      {3723456, 0, 11, "01:02:03.45", 11},
      {-3723456, 1, 1, "-", 1},
      {3723456, 0, 0, "", 0},
      {3723456, 0, -1, "", 0},
      {3723456, 3, INT_MIN, "", 0},
      {-3723456, 4, 100, "", 0},
      {INT_MIN, 0, 14, "-596:31:23.648", 14},
      {INT_MIN, 0, 13, "-596:31:23.64", 13},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.time << " format " << c.format
                                      << " maxLen " << c.maxLen);
    char text[kTimeTextMax + 1];
    const int32_t length = FormatTimeText(c.time, c.format, text);
    CanaryBuffer buffer(strlen(c.written) + 1 + 16);
    EXPECT_EQ(lyrobe::WriteTextBuffer(text, length, buffer.data(), c.maxLen), c.result);
    EXPECT_STREQ(buffer.data(), c.written);
    EXPECT_EQ(buffer.ChangedFrom(strlen(c.written) + 1), std::vector<size_t>{});
  }
}

}  // namespace
