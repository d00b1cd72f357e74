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

INSTANTIATE_TEST_SUITE_P(
    Edges, TimeText,
    ::testing::Values(
        TimeCase{0, 0, "00:00:00.000"}, TimeCase{0, 1, "0:00.000"}, TimeCase{0, 2, "0:00"},
        TimeCase{0, 3, "0.000"},
        // Truncated, never rounded.
        TimeCase{59999, 2, "0:59"}, TimeCase{59999, 0, "00:00:59.999"},
        TimeCase{600000, 2, "10:00"}, TimeCase{45000, 3, "45.000"},
        TimeCase{45000, 1, "0:45.000"}, TimeCase{359999999, 0, "99:59:59.999"},
        // Fields that outgrow their width show their true value.
        TimeCase{360000000, 0, "100:00:00.000"}, TimeCase{2147483647, 0, "596:31:23.647"},
        TimeCase{2147483647, 1, "35791:23.647"}, TimeCase{2147483647, 2, "35791:23"},
        TimeCase{2147483647, 3, "2147483.647"}, TimeCase{65535999, 3, "65535.999"},
        TimeCase{65536000, 3, "65536.000"},
        // The sign follows the time, not the fields shown.
        TimeCase{-1, 0, "-00:00:00.001"}, TimeCase{-1, 1, "-0:00.001"},
        TimeCase{-1, 2, "-0:00"}, TimeCase{-1, 3, "-0.001"},
        TimeCase{-999, 2, "-0:00"},
        TimeCase{INT32_MIN, 0, "-596:31:23.648"}, TimeCase{INT32_MIN, 1, "-35791:23.648"},
        TimeCase{INT32_MIN, 2, "-35791:23"}, TimeCase{INT32_MIN, 3, "-2147483.648"},
        TimeCase{INT32_MIN, 4, ""}, TimeCase{-3723456, 255, ""}));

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
