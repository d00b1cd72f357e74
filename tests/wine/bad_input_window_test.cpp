// Bad input, the window calls: GetAmpPos with null pointers and guarded variables; the silent
// window, a real window on which the window calls act with any argument; and a player window
// that exists but was not found, which no window call touches.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bad_input.h"

namespace lyrobe_test {
namespace bad_input {
namespace {

class BadInputWindow : public BadInput {};

// GetAmpPos with null pointers and guarded variables: only the two variables are written.

TEST_P(BadInputWindow, GetAmpPosWritesOnlyItsTwoVariables) {
  LinkState state(GetParam());
  auto getPos = Lib().GetAmpPos;
  RECT rect = {};
  if (GetParam() == NoPlayer::Silent) GetWindowRect(state.handle(), &rect);
  const int32_t wantX = GetParam() == NoPlayer::Silent ? rect.left : 0;
  const int32_t wantY = GetParam() == NoPlayer::Silent ? rect.top : 0;
  for (int mask = 0; mask < 4; ++mask) {
    SCOPED_TRACE("GetAmpPos with pointers " + std::to_string(mask));
    int32_t guard[5] = {0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A};
    getPos((mask & 1) ? &guard[1] : nullptr, (mask & 2) ? &guard[3] : nullptr);
    EXPECT_EQ(guard[0], 0x5A5A5A5A);
    EXPECT_EQ(guard[1], (mask & 1) ? wantX : 0x5A5A5A5A);
    EXPECT_EQ(guard[2], 0x5A5A5A5A);
    EXPECT_EQ(guard[3], (mask & 2) ? wantY : 0x5A5A5A5A);
    EXPECT_EQ(guard[4], 0x5A5A5A5A);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

// The silent window is a real window: the window calls act on it with any argument, and the
// results are the platform's.
TEST(BadInputSilentWindow, WindowCallsActOnTheWindowWithAnyArgument) {
  LinkState state(NoPlayer::Silent);
  const HWND h = state.handle();
  auto setPos = Lib().SetAmpPos;
  auto getPos = Lib().GetAmpPos;
  auto setState = Lib().SetAmpWindowState;
  auto getState = Wide(Lib().GetAmpWindowState);
  auto styleState = [h]() -> uint32_t {
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    if (style & WS_MINIMIZE) return 2;
    if (style & WS_MAXIMIZE) return 1;
    return 0;
  };
  EXPECT_EQ(static_cast<uint32_t>(getState()) & 0xFFu, 0u);
  for (uint32_t x : kBoundary) {
    for (uint32_t y : kBoundary) {
      SCOPED_TRACE("SetAmpPos(" + Hex(x) + ", " + Hex(y) + ")");
      RECT before, after;
      GetWindowRect(h, &before);
      EXPECT_NE(setPos(x, y), 0);
      GetWindowRect(h, &after);
      // The size stays; the corner is where the platform put it (it clamps huge coordinates).
      EXPECT_EQ(after.right - after.left, before.right - before.left);
      EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
      int32_t gx = 1, gy = 1;
      getPos(&gx, &gy);
      EXPECT_EQ(gx, after.left);
      EXPECT_EQ(gy, after.top);
    }
  }
  // Show states by the low byte: 0 normal, 1 maximised, 2 minimised, the rest call nothing and
  // give 0. A minimise comes last: from there a normal show would restore the maximised state.
  std::vector<uint32_t> values(std::begin(kBoundary), std::end(kBoundary));
  values.push_back(2);
  values.push_back(0x102);
  uint32_t current = 0;
  for (uint32_t v : values) {
    SCOPED_TRACE("SetAmpWindowState(" + Hex(v) + ")");
    const int32_t result = setState(v);
    if (Low(v) <= 2) {
      EXPECT_NE(result, 0) << "the window was visible";
      current = Low(v);
    } else {
      EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(styleState(), current);
    EXPECT_EQ(static_cast<uint32_t>(getState()) & 0xFFu, current);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

LYROBE_BAD_INPUT_LINKS(BadInputWindow);

// ---------------------------------------------------------------------------------------------
// A window of the player's class that exists but was not found (created after the discovery)
// is left alone by every window export: its caption, place, show state and stacking stay, and
// it gets no message. With no window behind the handle the results are those of failed
// platform calls.

void ExpectNothingReachesAWindow(standin::Fixture& bystander) {
  const LyrobeExports& lib = Lib();
  const HWND w = bystander.hwnd();
  SetWindowTextA(w, "bystander");
  const RECT before = WindowRect(w);
  bystander.clear();

  CountedText text("renamed");
  lib.SetAmpCaption(text.ptr());
  EXPECT_EQ(lib.SetAmpPos(-10, -10), 0);
  int32_t x = 77, y = 77;
  lib.GetAmpPos(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  for (uint32_t state : {0u, 1u, 2u, 3u}) EXPECT_EQ(lib.SetAmpWindowState(state), 0) << state;
  EXPECT_EQ(Wide(lib.GetAmpWindowState)(), 0);
  EXPECT_EQ(Wide(lib.GetOnTop)(), 0);
  EXPECT_EQ(lib.ChangeAlwaysOnTop(), 0);
  lib.SetOnTop(1);
  lib.SetOnTop(1);
  lib.SetOnTop(0);
  lib.SetOnTop(2);

  EXPECT_EQ(WindowCaption(w), "bystander");
  const RECT after = WindowRect(w);
  EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
  EXPECT_FALSE(IsIconic(w));
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  std::vector<Recorded> got = bystander.take();
  for (Recorded& r : got) {
    if (r.msg == WM_SETTEXT) r.lParam = 0;  // the pointer differs from run to run
  }
  EXPECT_EQ(got, std::vector<Recorded>{});
}

// The caption of no window is empty: 0 and a lone NUL, whatever the buffer held. Wine's
// GetWindowTextA answers a handle that is no window's, the null one and a stale one, with
// whatever its scratch buffer held, so the library must not pass that on. Renaming another
// window first leaves text in the heap that the scratch buffer is then likely to get.
void ExpectEmptyCaption(HWND other) {
  for (int round = 0; round < 3; ++round) {
    SetWindowTextA(other, "another window's caption");
    char buffer[300];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Lib().GetAmpCaption(buffer, 255), 0) << "round " << round;
    EXPECT_EQ(std::string(buffer, strnlen(buffer, sizeof buffer)), "") << "round " << round;
  }
}

class BadInputBystander : public BadInput {};

TEST_P(BadInputBystander, WindowCallsLeaveAPlayerWindowThatWasNotFoundAlone) {
  LinkState state(GetParam());
  {
    standin::Fixture bystander;  // created after the discovery: PlayerHandle stays as it was
    ASSERT_EQ(Lib().WinampWindow(), state.handle());
    ASSERT_NE(bystander.hwnd(), state.handle());
    ExpectNothingReachesAWindow(bystander);
    ExpectEmptyCaption(bystander.hwnd());
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

INSTANTIATE_TEST_SUITE_P(NoWindow, BadInputBystander,
                         ::testing::Values(NoPlayer::Null, NoPlayer::Stale), LinkLabel);

}  // namespace
}  // namespace bad_input
}  // namespace lyrobe_test
