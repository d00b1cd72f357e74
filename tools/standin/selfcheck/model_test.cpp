// Checks of the player model with a clock that the checks move by hand.
#include <cstdint>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "entry_caption.h"
#include "player_model.h"

using standin::EntryCaption;
using standin::PlayerModel;

namespace {

enum { kPlay = 40045, kPause = 40046, kStop = 40047, kNext = 40048, kPrev = 40044 };

void AddName(PlayerModel& m, const char* name) {
  for (const char* p = name; *p; ++p) m.user(static_cast<unsigned char>(*p), 100);
  m.user(0, 100);
}


TEST(StandinModel, Transport) {
  std::int64_t now = 1000;
  PlayerModel m([&] { return now; });
  EXPECT_EQ(m.user(0, 0), 8201);
  EXPECT_EQ(m.user(0, 104), 0);
  AddName(m, "only.mp3");
  EXPECT_EQ(m.command(kPlay).reply, 0);
  EXPECT_EQ(m.user(0, 104), 1);
  now += 1500;
  EXPECT_EQ(m.user(0, 105), 1500);
  EXPECT_EQ(m.command(kPause).reply, 0);
  EXPECT_EQ(m.user(0, 104), 3);
  now += 5000;
  EXPECT_EQ(m.user(0, 105), 1500);  // paused: the position holds
  m.command(kPause);                 // resumes
  EXPECT_EQ(m.user(0, 104), 1);
  now += 500;
  EXPECT_EQ(m.user(0, 105), 2000);
  m.command(kStop);
  EXPECT_EQ(m.user(0, 104), 0);
  EXPECT_EQ(m.user(0, 105), 0);
  m.command(kPause);  // nothing to pause while stopped
  EXPECT_EQ(m.user(0, 104), 0);
  // Ctrl and Shift variants act as the plain button.
  m.command(40155);
  EXPECT_EQ(m.user(0, 104), 1);
  m.command(40146);
  EXPECT_EQ(m.user(0, 104), 3);
  m.command(40157);
  EXPECT_EQ(m.user(0, 104), 0);
  m.user(0, 102);  // start play
  EXPECT_EQ(m.user(0, 104), 1);
}

TEST(StandinModel, Seeking) {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  AddName(m, "a.mp3");
  m.command(kPlay);
  EXPECT_EQ(m.user(60000, 106), 0);
  EXPECT_EQ(m.user(0, 105), 60000);
  now += 250;
  EXPECT_EQ(m.user(0, 105), 60250);
  EXPECT_EQ(m.user(-1, 106), -1);
  EXPECT_EQ(m.user(215001, 106), -1);
  EXPECT_EQ(m.user(215000, 106), 0);
  EXPECT_EQ(m.user(10000, 106), 0);
  m.command(40060);
  EXPECT_EQ(m.user(0, 105), 15000);
  m.command(40061);
  m.command(40061);
  m.command(40061);
  EXPECT_EQ(m.user(0, 105), 0);  // not below 0
}

TEST(StandinModel, Playlist) {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  AddName(m, "a.mp3");
  AddName(m, "b.mp3");
  m.user(0, 100);  // an empty name adds nothing
  m.user(233, 100);
  m.user(0, 100);
  EXPECT_EQ(m.user(0, 124), 3);
  EXPECT_TRUE(m.playlist()[0] == "a.mp3" && m.playlist()[1] == "b.mp3");
  EXPECT_TRUE(m.playlist()[2] == "\xE9");
  EXPECT_EQ(m.user(0, 125), 0);
  m.command(kNext);
  EXPECT_EQ(m.user(0, 125), 1);
  m.command(kNext);
  m.command(kNext);
  EXPECT_EQ(m.user(0, 125), 2);  // no wrap
  m.command(kPrev);
  EXPECT_EQ(m.user(0, 125), 1);
  m.command(40198);
  EXPECT_EQ(m.user(0, 125), 0);
  EXPECT_EQ(m.user(2, 121), 0);
  EXPECT_EQ(m.user(0, 125), 2);
  EXPECT_EQ(m.user(0, 120), 2);  // write replies the current entry
  m.user(3, 121);               // beyond the list: ignored
  m.user(-1, 121);
  EXPECT_EQ(m.user(0, 125), 2);
  m.user('x', 100);  // unfinished name survives a clear
  EXPECT_EQ(m.user(0, 101), 0);
  EXPECT_EQ(m.user(0, 124), 0);
  EXPECT_EQ(m.user(0, 125), 0);
  EXPECT_TRUE(m.pendingName() == "x");
}

// At the end of a song play goes on with the next entry; after the last one it stops at 0.
TEST(StandinModel, EndOfSong) {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  const std::int32_t L = PlayerModel::kSongLengthMs;
  m.command(kPlay);  // nothing to play
  EXPECT_EQ(m.user(0, 104), 0);
  m.user(0, 102);
  EXPECT_EQ(m.user(0, 104), 0);
  now += 60000;
  EXPECT_EQ(m.user(0, 105), 0);
  AddName(m, "a.mp3");
  AddName(m, "b.mp3");
  AddName(m, "c.mp3");
  m.command(kPlay);
  now += L - 1;
  EXPECT_EQ(m.user(0, 125), 0);
  EXPECT_EQ(m.user(0, 105), L - 1);
  now += 1;  // the first song ends: the second starts
  EXPECT_EQ(m.user(0, 125), 1);
  EXPECT_EQ(m.user(0, 105), 0);
  EXPECT_EQ(m.user(0, 104), 1);
  now += 500;
  EXPECT_EQ(m.playlistPos(), 1);  // the accessors see the same, without a message
  EXPECT_EQ(m.position(), 500);
  m.command(kPause);
  now += 10 * L;  // paused: nothing moves on
  EXPECT_EQ(m.user(0, 125), 1);
  EXPECT_EQ(m.user(0, 105), 500);
  m.command(kPause);
  now += L + 250;  // past the end of the second song and into the third
  EXPECT_EQ(m.user(0, 125), 2);
  EXPECT_EQ(m.user(0, 105), 750);
  now += 3 * L;  // past the last one: stopped at 0 on the last entry
  EXPECT_EQ(m.playState(), 0);
  EXPECT_EQ(m.user(0, 104), 0);
  EXPECT_EQ(m.user(0, 125), 2);
  EXPECT_EQ(m.user(0, 105), 0);
  now += 1000;
  EXPECT_EQ(m.user(0, 105), 0);
  // Several songs at once from the first entry: the right entry and offset.
  m.user(0, 121);
  m.command(kPlay);
  now += 2 * L + 42;
  EXPECT_EQ(m.playlistPos(), 2);
  EXPECT_EQ(m.position(), 42);
  // A playlist cleared while playing: play stops when the song ends.
  m.user(0, 101);
  now += L;
  EXPECT_EQ(m.user(0, 104), 0);
  EXPECT_EQ(m.user(0, 125), 0);
}

TEST(StandinModel, Sound) {
  PlayerModel m([] { return std::int64_t{0}; }, 0x12345678);
  EXPECT_EQ(m.user(0, 0), 0x12345678);
  EXPECT_EQ(m.user(0, 126), 44);
  EXPECT_EQ(m.user(3, 126), 0);  // unknown argument
  EXPECT_EQ(m.user(1, 126), 128);
  EXPECT_EQ(m.user(2, 126), 2);
  EXPECT_EQ(m.user(255, 122), 0);
  EXPECT_EQ(m.volume(), 255);
  m.command(40058);
  EXPECT_EQ(m.volume(), 255);
  m.command(40059);
  EXPECT_EQ(m.volume(), 247);
  m.user(-127, 123);
  EXPECT_EQ(m.panning(), -127);
  m.user(128, 123);
  EXPECT_EQ(m.panning(), 128);
  // The query names the position that the set applies to.
  EXPECT_EQ(m.user(3, 127), 32);
  EXPECT_EQ(m.user(40, 128), 0);
  EXPECT_EQ(m.user(3, 127), 40);
  EXPECT_EQ(m.user(4, 127), 32);
  EXPECT_EQ(m.user(11, 127), 0);
  m.user(5, 128);  // switches store 0 or 1
  EXPECT_EQ(m.user(11, 127), 1);
  EXPECT_EQ(m.eq(11), 1);
  EXPECT_EQ(m.eq(3), 40);
  EXPECT_EQ(m.user(12, 127), 0);
  m.user(1, 128);
  EXPECT_EQ(m.eq(12), 1);
  EXPECT_EQ(m.user(200, 127), 0);  // no such position: the next set changes nothing
  m.user(9, 128);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(m.eq(i), i == 3 ? 40 : 32);
  EXPECT_TRUE(m.command(40019).toggleOnTop);
  EXPECT_TRUE(!m.command(40045).toggleOnTop);
  EXPECT_EQ(m.user(0, 999), 0);
  EXPECT_EQ(m.command(12345).reply, 0);
  EXPECT_EQ(m.handle(PlayerModel::Kind::Close, 0, 0).reply, 0);
  EXPECT_TRUE(m.closeRequested());
}

// The file's name of an entry, for the caption.
TEST(StandinCaption, EntryFileName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Music\\01 Overture.mp3", "01 Overture.mp3"},
      {"only.mp3", "only.mp3"},
      {"/home/me/a b.ogg", "a b.ogg"},
      {"mixed/dir\\x.flac", "x.flac"},
      {"http://radio.example/live/stream.mp3", "stream.mp3"},
      {"http://radio.example/live/", "live"},
      {"C:\\Music\\\\", "Music"},
      {"caf\xE9\\\xE9t\xE9.mp3", "\xE9t\xE9.mp3"},
      {"\\", "\\"},
      {"//", "//"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(standin::EntryFileName(c.first), c.second) << c.first;
}

// In a double-byte code page a character's second byte may be 0x5C or 0x2F, and is no
// separator: 表 is 95 5C in code page 932, 乗 is 81 5C in 936. The lead bytes are those of 932
// (81-9F, E0-FC) and of 936 (81-FE) as the platform's IsDBCSLeadByte gives them.
bool Lead932(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool Lead936(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

TEST(StandinCaption, EntryFileNameInDoubleByteCodePages) {
  struct Case {
    standin::LeadByte lead;
    std::string entry, name;
  };
  const Case cases[] = {
      {Lead932, "\x95\x5Cx.mp3", "\x95\x5Cx.mp3"},
      {Lead932, "C:\\\x89\xB9\x8Ay\\\x95\x5Cx.mp3", "\x95\x5Cx.mp3"},
      {Lead932, "C:\\\x95\x5C\\a.mp3", "a.mp3"},        // a folder 表, then a file
      {Lead932, "C:\\m\\\x95\x5C\\", "\x95\x5C"},     // trailing separators set aside
      {Lead932, "\xB1\\b.mp3", "b.mp3"},                // B1: one byte (half-width kana)
      {Lead936, "D:\\\xB3\xAA\\\x81\x5Cx.mp3", "\x81\x5Cx.mp3"},
      {Lead936, "\x81\x5C", "\x81\x5C"},
      {Lead936, "a\\\x81", "\x81"},                    // a lead byte at the end: itself
      {nullptr, "\x95\x5Cx.mp3", "x.mp3"},               // a single-byte code page: 5C splits
  };
  for (const auto& c : cases)
    EXPECT_EQ(standin::EntryFileName(c.entry, c.lead), c.name) << c.entry;
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  EntryCaption caption(Lead932);
  AddName(m, "C:\\Music\\\x95\x5Cx.mp3");
  std::string shown;
  ASSERT_TRUE(caption.changed(m, &shown));
  EXPECT_EQ(shown, "\x95\x5Cx.mp3");
}

// The caption follows the current entry: whatever it was until the entry changes, then the
// entry's file name (a caption set from outside stands until the next change); emptying the list
// changes nothing, and the next first entry names itself. Each step: what happened, then the
// expected answer of changed() (the caption, or "" for no change).
TEST(StandinCaption, FollowsTheCurrentEntry) {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  EntryCaption caption;
  auto step = [&](const char* what, const std::string& expected) {
    std::string got = "(unchanged)";
    std::string shown;
    if (caption.changed(m, &shown)) got = shown;
    EXPECT_EQ(got, expected.empty() ? "(unchanged)" : expected) << what;
  };
  step("at start, an empty list", "");
  m.command(kNext);
  step("next on an empty list", "");
  AddName(m, "C:\\Music\\a.mp3");
  step("the first entry", "a.mp3");
  AddName(m, "C:\\Music\\b.mp3");
  AddName(m, "C:\\Music\\c.mp3");
  step("more entries after it", "");
  m.command(kPlay);
  m.command(kPrev);
  m.user(0, 121);
  step("play, previous and the same place again", "");
  m.command(kNext);
  step("next", "b.mp3");
  now += PlayerModel::kSongLengthMs;
  step("the clock ends the song: the next one plays", "c.mp3");
  now += PlayerModel::kSongLengthMs;
  step("the last song ends: stopped on it", "");
  m.user(0, 121);
  step("the first place", "a.mp3");
  m.user(0, 101);
  step("the list emptied", "");
  AddName(m, "C:\\Other\\a.mp3");
  step("an entry again, of the same file name", "a.mp3");
  m.user(0, 101);
  AddName(m, "x/d.mp3");
  step("emptied and filled between two looks: another name at the same place", "d.mp3");
}

}  // namespace
