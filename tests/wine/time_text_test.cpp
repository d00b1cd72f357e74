// IntToTimeStr through the export: the texts of every format, the byte reading of the format,
// the cut by MaxLen, and that nothing is written past the NUL.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "guarded_buffer.h"
#include "lyrobe_dll.h"

namespace {

using lyrobe_test::Lib;
using lyrobe_test::Wide;

LyrobeFn_IntToTimeStr IntToTimeStr() { return Lib().IntToTimeStr; }

using lyrobe_test::GuardedBuffer;

struct TimeCase {
  int32_t time;
  uint32_t format;
  const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << "time " << c.time << " format " << c.format << " -> \"" << c.text << "\"";
}

class TimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, WritesTheTextAndReturnsItsLength) {
  const TimeCase& c = GetParam();
  GuardedBuffer g;
  const int32_t n = IntToTimeStr()(c.time, c.format, g.buffer(), 100);
  EXPECT_EQ(n, static_cast<int32_t>(strlen(c.text)));
  EXPECT_TRUE(g.holds(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, TimeText,
    ::testing::Values(TimeCase{3723456, 0, "01:02:03.456"}, TimeCase{3723456, 1, "62:03.456"},
                      TimeCase{3723456, 2, "62:03"}, TimeCase{3723456, 3, "3723.456"},
                      TimeCase{3723456, 4, ""}, TimeCase{-3723456, 0, "-01:02:03.456"},
                      TimeCase{-3723456, 1, "-62:03.456"}, TimeCase{-3723456, 2, "-62:03"},
                      TimeCase{-3723456, 3, "-3723.456"}, TimeCase{-3723456, 4, ""}));

// The edges of every format (truncation, widths outgrown, signs, -2147483648) are the pure
// time text's, proven natively (tests/native/time_text_test.cpp); here the extremes pass once
// through the export.
INSTANTIATE_TEST_SUITE_P(
    Extremes, TimeText,
    ::testing::Values(TimeCase{2147483647, 0, "596:31:23.647"},
                      TimeCase{INT32_MIN, 0, "-596:31:23.648"},
                      TimeCase{INT32_MIN, 3, "-2147483.648"}));

// Only the format's low byte counts.
INSTANTIATE_TEST_SUITE_P(
    FormatLowByte, TimeText,
    ::testing::Values(TimeCase{3723456, 256, "01:02:03.456"},
                      TimeCase{3723456, 0x12345601, "62:03.456"},
                      TimeCase{3723456, 0xFFFFFF02, "62:03"}, TimeCase{3723456, 259, "3723.456"},
                      TimeCase{3723456, 260, ""}, TimeCase{3723456, 0x80000000, "01:02:03.456"}));

struct CutCase {
  int32_t maxLen;
  const char* text;
};

class TimeTextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TimeTextCut, KeepsTheBeginning) {
  GuardedBuffer g;
  const int32_t n = IntToTimeStr()(3723456, 0, g.buffer(), GetParam().maxLen);
  EXPECT_EQ(n, static_cast<int32_t>(strlen(GetParam().text)));
  EXPECT_TRUE(g.holds(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    MaxLen, TimeTextCut,
    ::testing::Values(CutCase{5, "01:02"}, CutCase{1, "0"}, CutCase{0, ""}, CutCase{-1, ""},
                      CutCase{INT32_MIN, ""}, CutCase{11, "01:02:03.45"},
                      CutCase{12, "01:02:03.456"}, CutCase{13, "01:02:03.456"},
                      CutCase{1000, "01:02:03.456"}, CutCase{INT32_MAX, "01:02:03.456"}));

// The cut length is returned even where no buffer is given; nothing is written.
TEST(TimeTextNullBuffer, ReturnsTheCutLengthWithoutWriting) {
  EXPECT_EQ(IntToTimeStr()(3723456, 0, nullptr, 100), 12);
  EXPECT_EQ(IntToTimeStr()(3723456, 0, nullptr, 5), 5);
  EXPECT_EQ(IntToTimeStr()(3723456, 4, nullptr, 5), 0);
}

// A buffer of 15 bytes holds any time text: sweep times of every magnitude, both signs and the
// extremes through all four formats with MaxLen far above the buffer's size.
TEST(TimeTextLongest, FifteenBytesHoldAnyTimeText) {
  std::vector<int32_t> times = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (int64_t t = 1; t <= INT32_MAX; t = t * 3 + 7) {
    times.push_back(static_cast<int32_t>(t));
    times.push_back(static_cast<int32_t>(-t));
  }
  for (int32_t hours : {99, 100, 359, 596}) times.push_back(-(hours * 3600000 + 3599999));
  int32_t longest = 0;
  for (int32_t t : times) {
    for (uint32_t format = 0; format < 4; ++format) {
      GuardedBuffer g;
      char* b = g.buffer();
      const int32_t n = IntToTimeStr()(t, format, b, 1000);
      ASSERT_LE(n, 14) << "time " << t << " format " << format;
      EXPECT_TRUE(g.holds(std::string(b, static_cast<size_t>(n))))
          << "time " << t << " format " << format;
      longest = n > longest ? n : longest;
    }
  }
  EXPECT_EQ(longest, 14);  // -596:31:23.648
}

}  // namespace
