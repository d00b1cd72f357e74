// The host library's pure rules: follow's change rule, the range checks and the values
// computed from them, the relative-name rule, and the texts of codes and window handles.
#include <stdint.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "host/pure/messages.h"
#include "host/pure/name_rule.h"
#include "host/pure/ranges.h"
#include "host/pure/status_rule.h"

namespace {

using namespace lyrobe_host;

// The baseline both sides of a comparison start from. Fields it doesn't set stay 0, so a row that
// sets eq_on, x or window_state to a non-zero value changes exactly that field.
LyrobeHostStatus Base() {
  LyrobeHostStatus s;
  memset(&s, 0, sizeof s);
  s.state = 2;
  // The first millisecond of second 1: 1999 / 1000 is still 1, while 2000 / 1000 is 2, which gives
  // the position rows both sides of the boundary.
  s.position_ms = 1000;
  s.length_ms = 215000;
  s.bit_rate_kbps = 128;
  s.sample_rate_khz = 44;
  s.stereo = 1;
  s.list_position = 1;
  s.list_length = 2;
  strcpy(s.caption, "caption");
  return s;
}

// Each row edits one copy of the baseline, so a wrong result points to a single field. The lambdas
// capture nothing, which lets them convert to the plain function pointer in the struct.
TEST(HostStatusRule, WhatFollowReportsAsAChange) {
  const struct {
    const char* name;
    void (*change)(LyrobeHostStatus&);
    bool differs;
  } cases[] = {
      {"the same", [](LyrobeHostStatus&) {}, false},
      {"position within the same second", [](LyrobeHostStatus& s) { s.position_ms = 1999; }, false},
      {"position in the next second", [](LyrobeHostStatus& s) { s.position_ms = 2000; }, true},
      {"length in whole seconds", [](LyrobeHostStatus& s) { s.length_ms = 215999; }, false},
      {"bit rate", [](LyrobeHostStatus& s) { s.bit_rate_kbps = 320; }, false},
      {"sample rate", [](LyrobeHostStatus& s) { s.sample_rate_khz = 48; }, false},
      {"stereo", [](LyrobeHostStatus& s) { s.stereo = 0; }, false},
      {"state", [](LyrobeHostStatus& s) { s.state = 0; }, true},
      {"list position", [](LyrobeHostStatus& s) { s.list_position = 2; }, true},
      {"list length", [](LyrobeHostStatus& s) { s.list_length = 3; }, true},
      {"eq on", [](LyrobeHostStatus& s) { s.eq_on = 1; }, true},
      {"eq autoload", [](LyrobeHostStatus& s) { s.eq_autoload = 1; }, true},
      {"window state", [](LyrobeHostStatus& s) { s.window_state = 2; }, true},
      {"x", [](LyrobeHostStatus& s) { s.x = 5; }, true},
      {"y", [](LyrobeHostStatus& s) { s.y = 5; }, true},
      {"on top", [](LyrobeHostStatus& s) { s.on_top = 1; }, true},
      {"caption", [](LyrobeHostStatus& s) { strcpy(s.caption, "other"); }, true},
      {"state -1 (not read yet)", [](LyrobeHostStatus& s) { s.state = -1; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LyrobeHostStatus a = Base();
    LyrobeHostStatus b = Base();
    c.change(b);
    EXPECT_EQ(StatusDiffers(a, b), c.differs);
    // The rule has to be symmetric: going from state 2 to -1 counts as a change just as going from
    // -1 to 2 does.
    EXPECT_EQ(StatusDiffers(b, a), c.differs);
  }
}

TEST(HostStatusRule, ACaptionWithoutItsNulIsComparedWithinTheField) {
  LyrobeHostStatus a = Base(), b = Base();
  // Filling the whole field leaves no NUL in it, so an unbounded string compare would read on past
  // the caption. Equal fields must still compare as equal.
  memset(a.caption, 'x', sizeof a.caption);
  memset(b.caption, 'x', sizeof b.caption);
  EXPECT_FALSE(StatusDiffers(a, b));
}

// Positions count from 1. One below 1 is a bad argument whatever the length, so INT32_MIN with an
// empty list is not reported as out of range; a position from 1 up is out of range once it passes
// the length, as 1 does with length 0.
TEST(HostRanges, ListPosition) {
  const struct {
    int32_t position, length, code;
  } cases[] = {
      {1, 2, LYROBE_OK},           {2, 2, LYROBE_OK},          {3, 2, LYROBE_OUT_OF_RANGE},
      {5, 2, LYROBE_OUT_OF_RANGE}, {1, 0, LYROBE_OUT_OF_RANGE}, {0, 2, LYROBE_BAD_ARGUMENT},
      {-1, 2, LYROBE_BAD_ARGUMENT}, {INT32_MIN, 0, LYROBE_BAD_ARGUMENT},
      {INT32_MAX, INT32_MAX, LYROBE_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.length));
    EXPECT_EQ(CheckListPosition(c.position, c.length), c.code);
  }
}

// With relative 0, ms is the target itself and a negative one is refused. With relative 1, ms is
// added to now and the sum is held to 0..INT32_MAX: 1000 + 5000 gives 6000, and -9000 + 5000 gives
// 0. The sum needs more than 32 bits, since INT32_MAX + 5000 would otherwise overflow. Other
// values of relative are refused.
TEST(HostRanges, SeekTarget) {
  const struct {
    int32_t ms, relative, now;
    bool ok;
    int32_t target;
  } cases[] = {
      {5000, 0, 1234, true, 5000},
      {0, 0, 1234, true, 0},
      {-1, 0, 0, false, 0},
      {1000, 1, 5000, true, 6000},
      {-9000, 1, 5000, true, 0},            // held to 0
      {INT32_MAX, 1, 5000, true, INT32_MAX},  // held to INT32_MAX
      {INT32_MIN, 1, INT32_MIN, true, 0},
      {1000, 2, 0, false, 0},
      {1000, -1, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ms) + " relative " + std::to_string(c.relative));
    // No row expects -7, so a call that returns true without storing a target fails the check
    // below.
    int32_t target = -7;
    EXPECT_EQ(SeekTarget(c.ms, c.relative, c.now, &target), c.ok);
    if (c.ok) EXPECT_EQ(target, c.target);
  }
}

TEST(HostRanges, NumbersAndTheToggle) {
  EXPECT_TRUE(IsByteValue(0));
  EXPECT_TRUE(IsByteValue(255));
  EXPECT_FALSE(IsByteValue(256));
  EXPECT_FALSE(IsByteValue(-1));
  // The low byte of 4294967295 is 255, so a check made after narrowing to a byte would accept it.
  EXPECT_FALSE(IsByteValue(4294967295LL));
  EXPECT_TRUE(IsSwitch(0));
  EXPECT_TRUE(IsSwitch(1));
  EXPECT_FALSE(IsSwitch(2));
  EXPECT_FALSE(IsSwitch(-1));
  for (int32_t b = 1; b <= 5; ++b) EXPECT_TRUE(IsButton(b));
  EXPECT_FALSE(IsButton(0));
  EXPECT_FALSE(IsButton(6));
  EXPECT_FALSE(IsKeyType(3));
  EXPECT_FALSE(IsKeyType(-1));
  // Both limits, 10 and 60000, belong to the range.
  EXPECT_FALSE(IsPollInterval(9));
  EXPECT_TRUE(IsPollInterval(10));
  EXPECT_TRUE(IsPollInterval(60000));
  EXPECT_FALSE(IsPollInterval(60001));
  // Playing and paused press pause (again: resumes); stopped and anything else play.
  EXPECT_EQ(ToggleButton(0), 3);
  EXPECT_EQ(ToggleButton(1), 3);
  EXPECT_EQ(ToggleButton(2), 2);
  EXPECT_EQ(ToggleButton(3), 2);
}

// True means the name still depends on a current drive or folder. A drive followed by either
// slash, a double slash at the start and a scheme followed by :// count as complete, and the empty
// name is left alone.
TEST(HostNameRule, WhichNamesAreMadeAbsolute) {
  const struct {
    const char* name;
    bool relative;
  } cases[] = {
      {"song.mp3", true},
      {"music\\song.mp3", true},
      {"..\\song.mp3", true},
      {"\\song.mp3", true},       // the current drive's root: made absolute
      {"C:song.mp3", true},       // relative to C:'s current folder
      {"C:\\music\\song.mp3", false},
      {"c:/music/song.mp3", false},
      {"\\\\server\\share\\song.mp3", false},
      {"//server/share/song.mp3", false},
      {"http://example.com/stream", false},
      {"svn+ssh://host/x", false},
      {"x-1.2://host", false},
      {"1http://host", true},     // a scheme begins with a letter
      {"h://host", false},        // a one-letter scheme is a drive: h:/ is absolute
      {"my file://x", true},      // no space in a scheme
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NeedsFullPath(c.name), c.relative);
  }
}

TEST(HostMessages, StateNames) {
  const char* const plays[] = {"playing", "paused", "stopped", "other"};
  // The index is the state code; 3 is the first value past the named ones and gets the fallback
  // text.
  for (int32_t s = 0; s < 4; ++s) EXPECT_STREQ(PlayStateName(s), plays[s]);
  EXPECT_STREQ(PlayStateName(-1), "other");
  // The low byte of 256 is 0, so a state narrowed to a byte would read as "playing".
  EXPECT_STREQ(PlayStateName(256), "other");
  const char* const windows[] = {"normal", "maximized", "minimized", "other"};
  for (int32_t s = 0; s < 4; ++s) EXPECT_STREQ(WindowStateName(s), windows[s]);
  EXPECT_STREQ(WindowStateName(-1), "other");
}

TEST(HostMessages, CodesAndWindows) {
  EXPECT_STREQ(CodeMessage(LYROBE_OK), "success");
  for (int32_t code = 1; code <= 4; ++code) {
    EXPECT_STRNE(CodeMessage(code), "unknown result code");
    // Code 1 is compared with 2 and the others with 1, so no code is compared with itself.
    EXPECT_STRNE(CodeMessage(code), CodeMessage(code == 1 ? 2 : 1));
  }
  EXPECT_STREQ(CodeMessage(5), "unknown result code");
  EXPECT_STREQ(CodeMessage(-1), "unknown result code");
  EXPECT_EQ(WindowText(0x1002A), "0x0001002A");
  EXPECT_EQ(WindowText(0xFFFFFFFF8001002AULL), "0x8001002A");  // a sign-extended 64-bit handle
  EXPECT_EQ(MovedDetail(0x1002A, 0x2002C),
            "this handle is bound to the window 0x0001002A, but another discovery in this "
            "process moved the library to the window 0x0002002C; nothing was sent");
  // Window 0 is worded as "no window", not written as eight zero digits.
  EXPECT_EQ(MovedDetail(0x1002A, 0),
            "this handle is bound to the window 0x0001002A, but another discovery in this "
            "process moved the library to no window; nothing was sent");
  // The length picks the wording: a plural count, an empty playlist, or a singular "1 entry".
  EXPECT_EQ(ListPositionDetail(5, 2),
            "there is no entry 5: the playlist has 2 entries; nothing was set");
  EXPECT_EQ(ListPositionDetail(3, 0), "there is no entry 3: the playlist is empty; nothing was set");
  EXPECT_EQ(ListPositionDetail(2, 1), "there is no entry 2: the playlist has 1 entry; nothing was set");
  EXPECT_EQ(LockDetail("Local\\lyrobe-player-0001002A", 1000),
            "the player lock Local\\lyrobe-player-0001002A was held by another host for 1000 ms; "
            "nothing was sent");
  // The third argument changes who is named as the holder: another call of this process instead of
  // another host.
  EXPECT_EQ(LockDetail("Local\\lyrobe-player-0001002A", 1500, true),
            "the player lock Local\\lyrobe-player-0001002A was held by another call of this "
            "process for 1500 ms; nothing was sent");
  EXPECT_EQ(ControlNameDetail(6, 0x0D),
            "the name has a control character (U+000D) at character 6; no file name has one; "
            "nothing was sent");
  EXPECT_EQ(LongNameDetail(300, kMaxNameBytes),
            "the name is 300 bytes in the ANSI code page; the player takes at most 259 (MAX_PATH); "
            "nothing was sent");
}

// The place counts characters from 1, not bytes: in the NEL row the control is character 4, though
// its first byte is the sixth. Only the first control is reported, so CR at 6 hides the LF at 7.
// Bytes 0x80 to 0x9F also occur inside ordinary characters, such as 9D in E6 9D B1, so the test
// must be on decoded code points.
TEST(HostNameRule, ControlCharactersAreFoundWhereverTheyStand) {
  struct Case {
    const char* utf8;
    bool found;
    size_t place;
    // The decoded code point, not a raw byte: C2 85 gives 0x85.
    uint32_t code;
  };
  const Case cases[] = {
      {"x.mp3", false, 0, 0},
      {"x.mp3\r\n#EXTINF:1,evil\r\nC:\\evil.mp3", true, 6, 0x0D},
      {"x\x01y.mp3", true, 2, 0x01},
      {"\x1F", true, 1, 0x1F},
      {"tab\there", true, 4, 0x09},
      {"a\x7F", true, 2, 0x7F},
      {"\xC3\xA9t\xC3\xA9\xC2\x85", true, 4, 0x85},  // after two-byte characters: NEL
      {"\xC2\x9F", true, 1, 0x9F},
      {"\xC2\xA0 \xC2\xB9", false, 0, 0},             // U+00A0 and U+00B9 are no controls
      {"\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8E\xB5", false, 0, 0},
      {" ~", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    size_t place = 0;
    uint32_t code = 0;
    EXPECT_EQ(FindControlCharacter(c.utf8, &place, &code), c.found);
    // Place and code are compared only when a control is found; for other names their values are
    // left open.
    if (c.found) {
      EXPECT_EQ(place, c.place);
      EXPECT_EQ(code, c.code);
    }
  }
}

}  // namespace
