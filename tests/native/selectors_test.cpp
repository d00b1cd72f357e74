// The mappings of the player's replies and of the host's arguments.
#include "protocol/selectors.h"

#include <limits.h>

#include <gtest/gtest.h>

namespace {

// Only the low byte counts: 259 is 0x103, so its low byte 3 gives state 1, and INT_MIN ends in 00
// and gives 2.
TEST(Selectors, AmpStateFromTheReplysLowByte) {
  const struct { int32_t reply; uint32_t state; } kCases[] = {
      {1, 0},  {3, 1},   {0, 2},   {2, 3},   {4, 3},          {255, 3},
      {256, 2}, {257, 0}, {259, 1}, {-1, 3},  {INT_MIN, 2},    {0x7FFFFF01, 0},
      {-253, 1},  // 0xFFFFFF03
  };
  for (const auto& c : kCases)
    EXPECT_EQ(lyrobe::AmpStateOfReply(c.reply), c.state) << "reply " << c.reply;
}

// Every low byte, under several upper parts: 1 playing, 3 paused, 0 stopped, the rest other.
TEST(Selectors, AmpStateOfEveryLowByte) {
  // The last two upper parts set the sign bit, so negative replies are covered too.
  for (uint32_t upper : {0x0u, 0x100u, 0x7FFFFF00u, 0x80000000u, 0xFFFFFF00u})
    for (uint32_t low = 0; low <= 0xFF; ++low) {
      const uint32_t want = low == 1 ? 0u : low == 3 ? 1u : low == 0 ? 2u : 3u;
      ASSERT_EQ(lyrobe::AmpStateOfReply(static_cast<int32_t>(upper | low)), want)
          << "reply " << (upper | low);
    }
}

// Here the whole signed number decides, not the low byte: 256 is on although its low byte is 0.
TEST(Selectors, SwitchIsOnForPositiveReplies) {
  const struct { int32_t reply; bool on; } kCases[] = {
      {1, true}, {256, true}, {INT_MAX, true},
      {0, false}, {-1, false}, {INT_MIN, false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(lyrobe::SwitchStateOfReply(c.reply), c.on) << "reply " << c.reply;
}

// INT_MAX + 1 must come out as INT_MIN. Signed overflow is undefined in C++, so the mapping can't
// rely on a plain int32_t addition.
TEST(Selectors, PlaylistPositionsWrap) {
  // Host positions count from 1, the player's from 0; nothing is checked or clamped.
  const struct { int32_t player; int32_t host; } kCases[] = {
      {0, 1}, {-1, 0}, {4, 5}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN + 1}, {-2, -1},
  };
  for (const auto& c : kCases) {
    // Each pair is checked in both directions, as the two mappings must undo each other even at
    // the wrap.
    EXPECT_EQ(lyrobe::ListPosToHost(c.player), c.host) << "reply " << c.player;
    EXPECT_EQ(lyrobe::ListPosToPlayer(c.host), c.player) << "position " << c.host;
  }
}

// The result is panning - 127, so 127 maps to 0 and the range is lopsided: 255 gives 128, one more
// than a signed byte holds.
TEST(Selectors, Panning) {
  const struct { uint32_t panning; int32_t toPlayer; } kCases[] = {
      {0, -127}, {1, -126}, {127, 0}, {128, 1}, {254, 127}, {255, 128},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(lyrobe::PanningToPlayer(c.panning), c.toPlayer) << "panning " << c.panning;
  for (uint32_t panning = 0; panning <= 255; ++panning)
    ASSERT_EQ(lyrobe::PanningToPlayer(panning), static_cast<int32_t>(panning) - 127) << panning;
}

}  // namespace
