// Bad input, the window calls: GetAmpPos with null pointers and guarded variables, and the
// silent window, a real window on which the window calls act with any argument.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace bad_input
}  // namespace lyrobe_test
