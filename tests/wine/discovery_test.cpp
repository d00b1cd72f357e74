// Discovery of the player's main window and the version check: FindWinamp, GetIsWinamp,
// AmpFound, WinampWindow and GetVersion against real stand-in windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace lyrobe_test {
namespace {

using standin::SentUser;

const std::vector<Recorded> kVersionQuery = {SentUser(0, 0)};
const std::vector<Recorded> kNothing = {};

int FindWinamp() { return Wide(Lib().FindWinamp)(); }
int GetIsWinamp() { return Wide(Lib().GetIsWinamp)(); }
int AmpFound() { return Wide(Lib().AmpFound)(); }
int32_t GetVersion() { return Lib().LyrobeGetVersion(); }
HWND WinampWindow() { return Lib().WinampWindow(); }

bool PlayerClassWindowExists() { return FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr) != nullptr; }

TEST(Discovery, NoPlayerWindowClearsAStoredHandle) {
  const HWND stale = LinkStalePlayer();
  ASSERT_EQ(stale, WinampWindow());
  ASSERT_FALSE(PlayerClassWindowExists());

  EXPECT_EQ(0, FindWinamp());
  EXPECT_EQ(nullptr, WinampWindow());
  EXPECT_EQ(0, AmpFound());
  EXPECT_EQ(0, GetVersion());
  EXPECT_EQ(0, GetIsWinamp());
}

// Only the low 16 bits of the version reply say whether a player answered; GetVersion passes
// all 32 bits on, and a window that does not answer as a player keeps its handle stored.
TEST(Discovery, OutcomeFollowsTheLow16BitsOfTheVersionReply) {
  struct Row {
    uint32_t reply;
    int found;
  };
  const Row rows[] = {
      {8201, 1},        {1, 1},          {0x8000, 1},     {0xFFFF, 1},
      {0x00012009, 1},  {0xFFFFFFFF, 1}, {0, 0},          {0x00010000, 0},
      {0xFFFF0000, 0},  {0x80000000, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("version reply " + Hex(row.reply));
    Fixture f;
    f.replyUser(0, static_cast<LRESULT>(row.reply));

    EXPECT_EQ(row.found, FindWinamp());
    ExpectSequence(kVersionQuery, f.take());

    EXPECT_EQ(f.hwnd(), WinampWindow());
    ExpectSequence(kNothing, f.take());

    EXPECT_EQ(static_cast<int32_t>(row.reply), GetVersion());
    ExpectSequence(kVersionQuery, f.take());

    // The stored flag comes first: after a failed discovery nothing is sent.
    EXPECT_EQ(row.found, AmpFound());
    ExpectSequence(row.found ? kVersionQuery : kNothing, f.take());

    EXPECT_EQ(row.found, GetIsWinamp());
    ExpectSequence(kVersionQuery, f.take());
  }
}

TEST(Discovery, AmpFoundSendsNothingOnceTheFlagIsDown) {
  Fixture f;
  ASSERT_EQ(1, FindWinamp());
  f.clear();

  EXPECT_EQ(1, AmpFound());
  ExpectSequence(kVersionQuery, f.take());

  // The window stops answering as a player: the check fails and lowers the flag.
  f.replyUser(0, 0x00030000);
  EXPECT_EQ(0, AmpFound());
  ExpectSequence(kVersionQuery, f.take());
  EXPECT_EQ(0, AmpFound());
  ExpectSequence(kNothing, f.take());

  // It answers again, but AmpFound does not ask while the flag is down.
  f.replyUser(0, 8201);
  EXPECT_EQ(0, AmpFound());
  ExpectSequence(kNothing, f.take());

  // A version check raises the flag again.
  EXPECT_EQ(1, GetIsWinamp());
  ExpectSequence(kVersionQuery, f.take());
  EXPECT_EQ(1, AmpFound());
  ExpectSequence(kVersionQuery, f.take());
  EXPECT_EQ(f.hwnd(), WinampWindow());
}

TEST(Discovery, StaleHandleAfterThePlayerClosesUntilANewDiscovery) {
  Fixture first;
  ASSERT_EQ(1, FindWinamp());
  const HWND old = first.hwnd();
  first.destroyWindow();

  // The query to the dead window yields 0: the flag drops, the handle stays.
  EXPECT_EQ(0, AmpFound());
  EXPECT_EQ(old, WinampWindow());
  EXPECT_EQ(0, GetVersion());
  EXPECT_EQ(0, AmpFound());

  // A new player starts: AmpFound neither searches nor asks it.
  Fixture second;
  EXPECT_EQ(0, AmpFound());
  EXPECT_EQ(old, WinampWindow());
  ExpectSequence(kNothing, second.take());

  EXPECT_EQ(1, FindWinamp());
  EXPECT_EQ(second.hwnd(), WinampWindow());
  EXPECT_NE(old, WinampWindow());
  ExpectSequence(kVersionQuery, second.take());
  EXPECT_EQ(1, AmpFound());
  ExpectSequence(kVersionQuery, second.take());
}

TEST(Discovery, StaleHandleVersionCheckClearsTheFlag) {
  Fixture f;
  ASSERT_EQ(1, FindWinamp());
  f.destroyWindow();
  EXPECT_EQ(0, GetIsWinamp());
  // The flag is down now, so AmpFound does not even ask.
  Fixture next;
  EXPECT_EQ(0, AmpFound());
  ExpectSequence(kNothing, next.take());
}

TEST(Discovery, VersionCheckBeforeAnyDiscoveryGoesToHandleZero) {
  ASSERT_FALSE(PlayerClassWindowExists());
  ResetLink();
  Fixture f;  // a player runs, but no discovery has stored its handle

  EXPECT_EQ(nullptr, WinampWindow());
  EXPECT_EQ(0, GetIsWinamp());
  EXPECT_EQ(0, GetVersion());
  EXPECT_EQ(0, AmpFound());
  ExpectSequence(kNothing, f.take());

  EXPECT_EQ(1, FindWinamp());
  ExpectSequence(kVersionQuery, f.take());
}

}  // namespace
}  // namespace lyrobe_test
