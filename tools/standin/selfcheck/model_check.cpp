// Checks of the player model with a clock that the checks move by hand.
#include <cstdint>

#include "check.h"
#include "player_model.h"

using standin::PlayerModel;

namespace {

enum { kPlay = 40045, kPause = 40046, kStop = 40047, kNext = 40048, kPrev = 40044 };

void AddName(PlayerModel& m, const char* name) {
  for (const char* p = name; *p; ++p) m.user(static_cast<unsigned char>(*p), 100);
  m.user(0, 100);
}

void Transport() {
  std::int64_t now = 1000;
  PlayerModel m([&] { return now; });
  CHECK_EQ(m.user(0, 0), 8201);
  CHECK_EQ(m.user(0, 104), 0);
  AddName(m, "only.mp3");
  CHECK_EQ(m.command(kPlay).reply, 0);
  CHECK_EQ(m.user(0, 104), 1);
  now += 1500;
  CHECK_EQ(m.user(0, 105), 1500);
  CHECK_EQ(m.command(kPause).reply, 0);
  CHECK_EQ(m.user(0, 104), 3);
  now += 5000;
  CHECK_EQ(m.user(0, 105), 1500);  // paused: the position holds
  m.command(kPause);                 // resumes
  CHECK_EQ(m.user(0, 104), 1);
  now += 500;
  CHECK_EQ(m.user(0, 105), 2000);
  m.command(kStop);
  CHECK_EQ(m.user(0, 104), 0);
  CHECK_EQ(m.user(0, 105), 0);
  m.command(kPause);  // nothing to pause while stopped
  CHECK_EQ(m.user(0, 104), 0);
  // Ctrl and Shift variants act as the plain button.
  m.command(40155);
  CHECK_EQ(m.user(0, 104), 1);
  m.command(40146);
  CHECK_EQ(m.user(0, 104), 3);
  m.command(40157);
  CHECK_EQ(m.user(0, 104), 0);
  m.user(0, 102);  // start play
  CHECK_EQ(m.user(0, 104), 1);
}

void Seeking() {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  AddName(m, "a.mp3");
  m.command(kPlay);
  CHECK_EQ(m.user(60000, 106), 0);
  CHECK_EQ(m.user(0, 105), 60000);
  now += 250;
  CHECK_EQ(m.user(0, 105), 60250);
  CHECK_EQ(m.user(-1, 106), -1);
  CHECK_EQ(m.user(215001, 106), -1);
  CHECK_EQ(m.user(215000, 106), 0);
  CHECK_EQ(m.user(10000, 106), 0);
  m.command(40060);
  CHECK_EQ(m.user(0, 105), 15000);
  m.command(40061);
  m.command(40061);
  m.command(40061);
  CHECK_EQ(m.user(0, 105), 0);  // not below 0
}

void Playlist() {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  AddName(m, "a.mp3");
  AddName(m, "b.mp3");
  m.user(0, 100);  // an empty name adds nothing
  m.user(233, 100);
  m.user(0, 100);
  CHECK_EQ(m.user(0, 124), 3);
  CHECK(m.playlist()[0] == "a.mp3" && m.playlist()[1] == "b.mp3");
  CHECK(m.playlist()[2] == "\xE9");
  CHECK_EQ(m.user(0, 125), 0);
  m.command(kNext);
  CHECK_EQ(m.user(0, 125), 1);
  m.command(kNext);
  m.command(kNext);
  CHECK_EQ(m.user(0, 125), 2);  // no wrap
  m.command(kPrev);
  CHECK_EQ(m.user(0, 125), 1);
  m.command(40198);
  CHECK_EQ(m.user(0, 125), 0);
  CHECK_EQ(m.user(2, 121), 0);
  CHECK_EQ(m.user(0, 125), 2);
  CHECK_EQ(m.user(0, 120), 2);  // write replies the current entry
  m.user(3, 121);               // beyond the list: ignored
  m.user(-1, 121);
  CHECK_EQ(m.user(0, 125), 2);
  m.user('x', 100);  // unfinished name survives a clear
  CHECK_EQ(m.user(0, 101), 0);
  CHECK_EQ(m.user(0, 124), 0);
  CHECK_EQ(m.user(0, 125), 0);
  CHECK(m.pendingName() == "x");
}

// At the end of a song play goes on with the next entry; after the last one it stops at 0.
void EndOfSong() {
  std::int64_t now = 0;
  PlayerModel m([&] { return now; });
  const std::int32_t L = PlayerModel::kSongLengthMs;
  m.command(kPlay);  // nothing to play
  CHECK_EQ(m.user(0, 104), 0);
  m.user(0, 102);
  CHECK_EQ(m.user(0, 104), 0);
  now += 60000;
  CHECK_EQ(m.user(0, 105), 0);
  AddName(m, "a.mp3");
  AddName(m, "b.mp3");
  AddName(m, "c.mp3");
  m.command(kPlay);
  now += L - 1;
  CHECK_EQ(m.user(0, 125), 0);
  CHECK_EQ(m.user(0, 105), L - 1);
  now += 1;  // the first song ends: the second starts
  CHECK_EQ(m.user(0, 125), 1);
  CHECK_EQ(m.user(0, 105), 0);
  CHECK_EQ(m.user(0, 104), 1);
  now += 500;
  CHECK_EQ(m.playlistPos(), 1);  // the accessors see the same, without a message
  CHECK_EQ(m.position(), 500);
  m.command(kPause);
  now += 10 * L;  // paused: nothing moves on
  CHECK_EQ(m.user(0, 125), 1);
  CHECK_EQ(m.user(0, 105), 500);
  m.command(kPause);
  now += L + 250;  // past the end of the second song and into the third
  CHECK_EQ(m.user(0, 125), 2);
  CHECK_EQ(m.user(0, 105), 750);
  now += 3 * L;  // past the last one: stopped at 0 on the last entry
  CHECK_EQ(m.playState(), 0);
  CHECK_EQ(m.user(0, 104), 0);
  CHECK_EQ(m.user(0, 125), 2);
  CHECK_EQ(m.user(0, 105), 0);
  now += 1000;
  CHECK_EQ(m.user(0, 105), 0);
  // Several songs at once from the first entry: the right entry and offset.
  m.user(0, 121);
  m.command(kPlay);
  now += 2 * L + 42;
  CHECK_EQ(m.playlistPos(), 2);
  CHECK_EQ(m.position(), 42);
  // A playlist cleared while playing: play stops when the song ends.
  m.user(0, 101);
  now += L;
  CHECK_EQ(m.user(0, 104), 0);
  CHECK_EQ(m.user(0, 125), 0);
}

void Sound() {
  PlayerModel m([] { return std::int64_t{0}; }, 0x12345678);
  CHECK_EQ(m.user(0, 0), 0x12345678);
  CHECK_EQ(m.user(0, 126), 44);
  CHECK_EQ(m.user(3, 126), 0);  // unknown argument
  CHECK_EQ(m.user(1, 126), 128);
  CHECK_EQ(m.user(2, 126), 2);
  CHECK_EQ(m.user(255, 122), 0);
  CHECK_EQ(m.volume(), 255);
  m.command(40058);
  CHECK_EQ(m.volume(), 255);
  m.command(40059);
  CHECK_EQ(m.volume(), 247);
  m.user(-127, 123);
  CHECK_EQ(m.panning(), -127);
  m.user(128, 123);
  CHECK_EQ(m.panning(), 128);
  // The query names the position that the set applies to.
  CHECK_EQ(m.user(3, 127), 32);
  CHECK_EQ(m.user(40, 128), 0);
  CHECK_EQ(m.user(3, 127), 40);
  CHECK_EQ(m.user(4, 127), 32);
  CHECK_EQ(m.user(11, 127), 0);
  m.user(5, 128);  // switches store 0 or 1
  CHECK_EQ(m.user(11, 127), 1);
  CHECK_EQ(m.eq(11), 1);
  CHECK_EQ(m.eq(3), 40);
  CHECK_EQ(m.user(12, 127), 0);
  m.user(1, 128);
  CHECK_EQ(m.eq(12), 1);
  CHECK_EQ(m.user(200, 127), 0);  // no such position: the next set changes nothing
  m.user(9, 128);
  for (int i = 0; i <= 10; ++i) CHECK_EQ(m.eq(i), i == 3 ? 40 : 32);
  CHECK(m.command(40019).toggleOnTop);
  CHECK(!m.command(40045).toggleOnTop);
  CHECK_EQ(m.user(0, 999), 0);
  CHECK_EQ(m.command(12345).reply, 0);
  CHECK_EQ(m.handle(PlayerModel::Kind::Close, 0, 0).reply, 0);
  CHECK(m.closeRequested());
}

}  // namespace

int RunModelChecks() {
  int before = selfcheck::failures;
  Transport();
  Seeking();
  Playlist();
  EndOfSong();
  Sound();
  return selfcheck::failures - before;
}
