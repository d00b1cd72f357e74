// Version names: the low 16 bits of the player's version number as a release name, the error
// text for 0, and the generic text with the number for anything else. Tested by their rules
// over the whole 16-bit range, not against a copy of the library's table.
#include "core/version_names.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/text_buffer.h"
#include "buffers.h"

namespace {

using lyrobe::kVersionTextMax;
using lyrobe::VersionText;
using lyrobe_test::CanaryBuffer;

constexpr char kErrorText[] = "Error: Return String from non-winamp application";
constexpr char kDefaultPrefix[] = "Not known winamp version, but still valid Winamp...";
static_assert(sizeof kErrorText - 1 == 48, "the error text has 48 characters");
static_assert(sizeof kDefaultPrefix - 1 == 51, "the generic text starts with 51 characters");

// Into a buffer of exactly kVersionTextMax + 1 bytes: ASan reports a write beyond.
std::string Text(uint32_t version, int32_t* length) {
  CanaryBuffer out(kVersionTextMax + 1);
  *length = VersionText(version, out.data());
  return std::string(out.data());
}

std::string Text(uint32_t version) {
  char out[kVersionTextMax + 1];
  const int32_t length = VersionText(version, out);
  EXPECT_EQ(length, static_cast<int32_t>(strlen(out))) << version;
  return out;
}

std::string DefaultText(uint32_t number) {
  return std::string(kDefaultPrefix) + std::to_string(number);
}

bool IsGeneric(const std::string& text) {
  return text.compare(0, sizeof kDefaultPrefix - 1, kDefaultPrefix) == 0;
}

// The releases the library names, as hosts see them.
const std::set<std::string> kReleases = {
    "1.55", "1.6b", "1.60", "1.61", "1.62", "1.64", "1.666", "1.69", "1.70",
    "1.72", "1.73", "1.80", "1.82", "1.90", "1.91", "1.92", "2.00", "2.01",
    "2.02", "2.03", "2.04", "2.05", "2.06", "2.07", "2.08", "2.09"};

// From 1.70 on a release's number reads as its name in hexadecimal digits: 0x1702 is "1.72"
// (major, minor, a 0, the last digit). The releases before follow no such pattern.
std::string HexRuleName(uint32_t number) {
  char name[8];
  snprintf(name, sizeof name, "%X.%X%X", (number >> 12) & 0xF, (number >> 8) & 0xF, number & 0xF);
  return name;
}
const std::map<uint32_t, std::string> kEarlyReleases = {
    {0x1551, "1.55"}, {0x16A0, "1.6b"}, {0x16AF, "1.60"},  {0x16B0, "1.61"},
    {0x16B1, "1.62"}, {0x16B3, "1.64"}, {0x16B4, "1.666"}, {0x16B5, "1.69"}};

TEST(VersionNames, ZeroIsTheErrorText) {
  for (uint32_t version : {0x0u, 0x10000u, 0x80000000u, 0xFFFF0000u}) {
    int32_t length = -1;
    EXPECT_EQ(Text(version, &length), kErrorText) << version;
    EXPECT_EQ(length, 48) << version;
  }
}

TEST(VersionNames, AnUnknownNumberGivesTheGenericTextWithTheNumber) {
  const struct { uint32_t version; const char* digits; int32_t length; } kCases[] = {
      {1, "1", 52},
      {9, "9", 52},
      {10, "10", 53},
      {4660, "4660", 55},
      {5456, "5456", 55},   // just below a release
      {5458, "5458", 55},   // just above a release
      {5810, "5810", 55},   // in the gap between 1.62 and 1.64
      {5889, "5889", 55},   // between 1.70 and 1.72
      {8202, "8202", 55},   // after the last release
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

// Every 16-bit number: the error text for 0, a release name, or the generic text ending in
// exactly its own digits. Each release is named by one number; from 1.70 on that number is
// the name in hexadecimal digits, before it the early releases' own numbers.
TEST(VersionNames, WholeRange) {
  std::map<std::string, uint32_t> named;
  for (uint32_t n = 0; n <= 0xFFFF; ++n) {
    const std::string text = Text(n);
    ASSERT_LE(text.size(), static_cast<size_t>(kVersionTextMax)) << n;
    if (n == 0) {
      ASSERT_EQ(text, kErrorText);
    } else if (IsGeneric(text)) {
      ASSERT_EQ(text, DefaultText(n)) << n;
    } else {
      ASSERT_TRUE(kReleases.count(text)) << n << " is named '" << text << "'";
      ASSERT_TRUE(named.emplace(text, n).second)
          << "'" << text << "' names both " << named[text] << " and " << n;
    }
  }
  for (const std::string& release : kReleases) {
    SCOPED_TRACE(release);
    ASSERT_TRUE(named.count(release)) << "no number is named " << release;
    const uint32_t n = named[release];
    const auto early = kEarlyReleases.find(n);
    if (early != kEarlyReleases.end())
      EXPECT_EQ(early->second, release);
    else
      EXPECT_EQ(HexRuleName(n), release) << n;
  }
  EXPECT_EQ(named.size(), kReleases.size());
}

// Only the low 16 bits count: every number reads the same with any upper half.
TEST(VersionNames, UpperSixteenBitsIgnored) {
  for (uint32_t upper : {0x00010000u, 0x12340000u, 0x80000000u, 0xFFFF0000u})
    for (uint32_t n = 0; n <= 0xFFFF; ++n) ASSERT_EQ(Text(upper | n), Text(n)) << (upper | n);
  EXPECT_EQ(Text(73737), "2.09");  // 0x12009
  EXPECT_EQ(Text(0xFFFFFFFF), DefaultText(65535));
}

// The longest text is the generic text with five digits: 56 characters, which the header's
// buffer of 57 bytes holds (the exact-size buffer in Text catches one byte more).
TEST(VersionNames, TheLongestTextFits) {
  int32_t longest = 0;
  for (uint32_t n = 0; n <= 0xFFFF; ++n) {
    int32_t length = -1;
    Text(n, &length);
    if (length > longest) longest = length;
  }
  EXPECT_EQ(longest, 56);
  EXPECT_EQ(kVersionTextMax, 56);
  int32_t length = -1;
  EXPECT_EQ(Text(10000, &length), DefaultText(10000));
  EXPECT_EQ(length, 56);
}

// ConvVersion is the version text given through the text buffer rule: the cut.
TEST(VersionNames, TheCut) {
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
