// ConvVersion and GetVersionStr through the exports: a few names, the default and error texts,
// the reading of the low 16 bits, the cut by MaxLen, nothing written past the NUL, and
// GetVersionStr's one version query to the player.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "guarded_buffer.h"
#include "lyrobe_dll.h"
#include "standin_fixture.h"

namespace {

using lyrobe_test::Lib;
using lyrobe_test::Wide;

LyrobeFn_ConvVersion ConvVersion() { return Lib().ConvVersion; }
LyrobeFn_GetVersionStr GetVersionStr() { return Lib().GetVersionStr; }

constexpr char kErrorText[] = "Error: Return String from non-winamp application";
constexpr char kDefaultPrefix[] = "Not known winamp version, but still valid Winamp...";

using lyrobe_test::GuardedBuffer;

struct VersionCase {
  uint32_t version;
  const char* text;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << c.version << " -> \"" << c.text << "\"";
}

class VersionName : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionName, WritesTheNameAndReturnsItsLength) {
  GuardedBuffer g;
  const int32_t n = ConvVersion()(GetParam().version, g.buffer(), 1000);
  EXPECT_EQ(n, static_cast<int32_t>(strlen(GetParam().text)));
  EXPECT_TRUE(g.holds(GetParam().text));
}

// The names themselves (every release, the generic text over the whole 16-bit range) are the
// pure mapping's, proven natively (tests/native/version_names_test.cpp); here a few rows pass
// through the export: the error text, the first and the last release, a letter, the longest
// name, and numbers between releases.
INSTANTIATE_TEST_SUITE_P(
    SomeNames, VersionName,
    ::testing::Values(VersionCase{0, kErrorText}, VersionCase{5457, "1.55"},
                      VersionCase{5792, "1.6b"}, VersionCase{5812, "1.666"},
                      VersionCase{8201, "2.09"}));

INSTANTIATE_TEST_SUITE_P(
    DefaultText, VersionName,
    ::testing::Values(
        VersionCase{5810, "Not known winamp version, but still valid Winamp...5810"},
        VersionCase{65535, "Not known winamp version, but still valid Winamp...65535"},
        VersionCase{1, "Not known winamp version, but still valid Winamp...1"}));

// Only the low 16 bits count.
INSTANTIATE_TEST_SUITE_P(
    UpperBitsIgnored, VersionName,
    ::testing::Values(VersionCase{73737, "2.09"}, VersionCase{0x12009, "2.09"},
                      VersionCase{0xFFFF16A0, "1.6b"}, VersionCase{0x10000, kErrorText},
                      VersionCase{0x80000000, kErrorText},
                      VersionCase{0xABCD16B2,
                                  "Not known winamp version, but still valid Winamp...5810"}));

TEST(VersionNameLengths, DefaultTextLengths) {
  EXPECT_EQ(strlen(kDefaultPrefix), 51u);
  char b[100];
  EXPECT_EQ(ConvVersion()(5810, b, 1000), 55);
  EXPECT_EQ(ConvVersion()(65535, b, 1000), 56);
  EXPECT_EQ(ConvVersion()(4660, b, 1000), 55);
  EXPECT_EQ(ConvVersion()(0, b, 1000), 48);
}

struct CutCase {
  uint32_t version;
  int32_t maxLen;
  const char* text;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.version << " MaxLen " << c.maxLen << " -> \"" << c.text << "\"";
}

class VersionCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(VersionCut, KeepsTheBeginning) {
  GuardedBuffer g;
  const int32_t n = ConvVersion()(GetParam().version, g.buffer(), GetParam().maxLen);
  EXPECT_EQ(n, static_cast<int32_t>(strlen(GetParam().text)));
  EXPECT_TRUE(g.holds(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    MaxLen, VersionCut,
    ::testing::Values(CutCase{8201, 10, "2.09"}, CutCase{5812, 4, "1.66"},
                      CutCase{5812, 5, "1.666"}, CutCase{5812, 1, "1"}, CutCase{8201, 0, ""},
                      CutCase{8201, -1, ""}, CutCase{0, INT32_MIN, ""},
                      CutCase{0, 5, "Error"},
                      CutCase{0, 47, "Error: Return String from non-winamp applicatio"},
                      CutCase{0, 48, kErrorText},
                      CutCase{65535, 51, kDefaultPrefix},
                      CutCase{65535, 53, "Not known winamp version, but still valid Winamp...65"},
                      CutCase{65535, 1000,
                              "Not known winamp version, but still valid Winamp...65535"},
                      CutCase{65535, INT32_MAX,
                              "Not known winamp version, but still valid Winamp...65535"}));

TEST(VersionNullBuffer, ReturnsTheCutLengthWithoutWriting) {
  EXPECT_EQ(ConvVersion()(8201, nullptr, 10), 4);
  EXPECT_EQ(ConvVersion()(0, nullptr, 20), 20);
  EXPECT_EQ(GetVersionStr()(nullptr, 100), 48);  // no player: the error text
}

// GetVersionStr asks the player once and names its whole reply by ConvVersion's rule.
TEST(VersionOfPlayer, NamesThePlayersReplyWithOneQuery) {
  struct Case {
    LRESULT reply;
    int32_t maxLen;
    const char* text;
  } cases[] = {
      {8201, 10, "2.09"},
      {73737, 10, "2.09"},  // upper bits of the reply are narrowed away
      {5810, 100, "Not known winamp version, but still valid Winamp...5810"},
      {8201, 2, "2."},
  };
  standin::Fixture player;
  player.replyUser(0, 8201);
  ASSERT_EQ(Wide(Lib().FindWinamp)(), 1);
  for (const Case& c : cases) {
    player.replyUser(0, c.reply);
    player.clear();
    GuardedBuffer g;
    EXPECT_EQ(GetVersionStr()(g.buffer(), c.maxLen), static_cast<int32_t>(strlen(c.text)))
        << c.reply;
    EXPECT_TRUE(g.holds(c.text)) << c.reply;
    EXPECT_EQ(player.take(), std::vector<standin::Recorded>{standin::SentUser(0, 0)})
        << c.reply;
  }
  // A reply whose low 16 bits are 0 names the error text; PlayerFound and PlayerHandle stay.
  player.replyUser(0, 0x20000);
  player.clear();
  GuardedBuffer g;
  EXPECT_EQ(GetVersionStr()(g.buffer(), 100), 48);
  EXPECT_TRUE(g.holds(kErrorText));
  EXPECT_EQ(player.take(), std::vector<standin::Recorded>{standin::SentUser(0, 0)});
  EXPECT_EQ(Lib().WinampWindow(), player.hwnd());
  player.replyUser(0, 8201);
  EXPECT_EQ(Wide(Lib().AmpFound)(), 1);  // still true: GetVersionStr left the flag alone
}

// With no player window GetVersionStr gives the error text: proven with the bad input
// (bad_input_text_test.cpp) for every MaxLen.

}  // namespace
