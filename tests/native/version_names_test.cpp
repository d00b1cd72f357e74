// Version names: the low 16 bits of the player's version number as a release name, the error
// text for 0, and the generic text with the number for anything else.
#include "text/version_names.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "buffers.h"
#include "abi/text_buffer.h"

namespace {

using lyrobe::kVersionTextMax;
using lyrobe::VersionText;
using lyrobe_test::CanaryBuffer;

constexpr char kErrorText[] = "Error: Return String from non-winamp application";
constexpr char kDefaultPrefix[] = "Not known winamp version, but still valid Winamp...";
static_assert(sizeof kErrorText - 1 == 48, "the error text has 48 characters");
static_assert(sizeof kDefaultPrefix - 1 == 51, "the generic text starts with 51 characters");

struct Row {
  uint32_t number;
  const char* text;
};

// Every release the library knows, with the number the player reports for it.
const Row kTable[] = {
    {0x0000, kErrorText},
    {0x1551, "1.55"},  {0x16A0, "1.6b"}, {0x16AF, "1.60"}, {0x16B0, "1.61"},
    {0x16B1, "1.62"},  {0x16B3, "1.64"}, {0x16B4, "1.666"}, {0x16B5, "1.69"},
    {0x1700, "1.70"},  {0x1702, "1.72"}, {0x1703, "1.73"}, {0x1800, "1.80"},
    {0x1802, "1.82"},  {0x1900, "1.90"}, {0x1901, "1.91"}, {0x1902, "1.92"},
    {0x2000, "2.00"},  {0x2001, "2.01"}, {0x2002, "2.02"}, {0x2003, "2.03"},
    {0x2004, "2.04"},  {0x2005, "2.05"}, {0x2006, "2.06"}, {0x2007, "2.07"},
    {0x2008, "2.08"},  {0x2009, "2.09"},
};

std::string Text(uint32_t version, int32_t* length) {
  CanaryBuffer out(kVersionTextMax + 1);  // exact: ASan reports a write beyond
  *length = VersionText(version, out.data());
  return std::string(out.data());
}

std::string DefaultText(uint32_t number) {
  return std::string(kDefaultPrefix) + std::to_string(number);
}

TEST(VersionNames, EveryTableRow) {
  ASSERT_EQ(sizeof kTable / sizeof kTable[0], 27u);
  for (const Row& row : kTable) {
    SCOPED_TRACE(row.number);
    int32_t length = -1;
    EXPECT_EQ(Text(row.number, &length), row.text);
    EXPECT_EQ(length, static_cast<int32_t>(strlen(row.text)));
  }
}

TEST(VersionNames, DefaultText) {
  const struct { uint32_t version; const char* digits; int32_t length; } kCases[] = {
      {1, "1", 52},
      {9, "9", 52},
      {10, "10", 53},
      {4660, "4660", 55},
      {5456, "5456", 55},   // just below a row
      {5458, "5458", 55},   // just above a row
      {5810, "5810", 55},   // in the gap between 1.62 and 1.64
      {5889, "5889", 55},
      {8202, "8202", 55},   // after the last row
      {10000, "10000", 56},
      {65535, "65535", 56},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    int32_t length = -1;
    EXPECT_EQ(Text(c.version, &length), std::string(kDefaultPrefix) + c.digits);
    EXPECT_EQ(length, c.length);
  }
}

TEST(VersionNames, UpperSixteenBitsIgnored) {
  const struct { uint32_t version; std::string text; } kCases[] = {
      {73737, "2.09"},  // 0x12009
      {0x10000, kErrorText},
      {0xFFFF0000, kErrorText},
      {0xFFFF1551, "1.55"},
      {0x800016B4, "1.666"},
      {0xFFFFFFFF, DefaultText(65535)},
      {0x000116B2, DefaultText(5810)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    int32_t length = -1;
    EXPECT_EQ(Text(c.version, &length), c.text);
    EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
  }
}

// Every 16-bit number: its table text or the generic text with its digits; never longer
// than 56 characters, the result always the text's length.
TEST(VersionNames, WholeRange) {
  std::set<uint32_t> known;
  for (const Row& row : kTable) known.insert(row.number);
  for (uint32_t n = 0; n <= 0xFFFF; ++n) {
    int32_t length = -1;
    const std::string text = Text(n, &length);
    ASSERT_EQ(length, static_cast<int32_t>(text.size())) << n;
    ASSERT_LE(length, kVersionTextMax) << n;
    if (!known.count(n)) ASSERT_EQ(text, DefaultText(n)) << n;
  }
  EXPECT_EQ(kVersionTextMax, 56);
}

// ConvVersion is the version text given through the text buffer rule.
TEST(VersionNames, ThroughTheTextBuffer) {
  const struct {
    uint32_t version;
    int32_t maxLen;
    std::string written;
    int32_t result;
  } kCases[] = {
      {8201, 10, "2.09", 4},
      {5812, 4, "1.66", 4},
      {5812, 5, "1.666", 5},
      {0, 1000, kErrorText, 48},
      {0, 48, kErrorText, 48},
      {0, 47, std::string(kErrorText, 47), 47},
      {0, 5, "Error", 5},
      {65535, 1000, DefaultText(65535), 56},
      {65535, 53, DefaultText(65535).substr(0, 53), 53},
      {8201, 0, "", 0},
      {8201, -1, "", 0},
      {0, INT_MIN, "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "version " << c.version << " maxLen " << c.maxLen);
    char text[kVersionTextMax + 1];
    const int32_t length = VersionText(c.version, text);
    CanaryBuffer buffer(c.written.size() + 1 + 16);
    EXPECT_EQ(lyrobe::WriteTextBuffer(text, length, buffer.data(), c.maxLen), c.result);
    EXPECT_EQ(std::string(buffer.data()), c.written);
    EXPECT_EQ(buffer.ChangedFrom(c.written.size() + 1), std::vector<size_t>{});
  }
}

}  // namespace
