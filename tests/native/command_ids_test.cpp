// The transport button table and the modifier flags to key type mapping.
#include "protocol/command_ids.h"

#include <gtest/gtest.h>

namespace {

using lyrobe::ButtonCommand;
using lyrobe::KeyTypeOfModifiers;

TEST(CommandIds, ButtonTable) {
  // Rows: buttons 1..5 (previous, play, pause, stop, next); columns: plain, Ctrl, Shift.
  // Ctrl (key type 1) uses the higher run, Shift (key type 2) the lower.
  const uint32_t kTable[5][3] = {
      {40044, 40154, 40144},
      {40045, 40155, 40145},
      {40046, 40156, 40146},
      {40047, 40157, 40147},
      {40048, 40158, 40148},
  };
  for (uint32_t button = 1; button <= 5; ++button)
    for (uint32_t keyType = 0; keyType <= 2; ++keyType)
      EXPECT_EQ(ButtonCommand(button, keyType), kTable[button - 1][keyType])
          << "button " << button << " key type " << keyType;
}

TEST(CommandIds, PlainPressIsTheSingleButtonCommand) {
  EXPECT_EQ(ButtonCommand(1, lyrobe::KeyPlain), lyrobe::kCmdPrevious);
  EXPECT_EQ(ButtonCommand(2, lyrobe::KeyPlain), lyrobe::kCmdPlay);
  EXPECT_EQ(ButtonCommand(3, lyrobe::KeyPlain), lyrobe::kCmdPause);
  EXPECT_EQ(ButtonCommand(4, lyrobe::KeyPlain), lyrobe::kCmdStop);
  EXPECT_EQ(ButtonCommand(5, lyrobe::KeyPlain), lyrobe::kCmdNext);
}

TEST(CommandIds, NoCommandOutsideTheTable) {
  for (uint32_t button : {0u, 6u, 7u, 128u, 255u})
    for (uint32_t keyType : {0u, 1u, 2u, 3u, 255u})
      EXPECT_EQ(ButtonCommand(button, keyType), 0u)
          << "button " << button << " key type " << keyType;
  for (uint32_t button = 1; button <= 5; ++button)
    for (uint32_t keyType : {3u, 4u, 128u, 255u})
      EXPECT_EQ(ButtonCommand(button, keyType), 0u)
          << "button " << button << " key type " << keyType;
}

// Every pair of argument bytes: a command exactly for buttons 1..5 with key types 0..2.
TEST(CommandIds, EveryButtonAndKeyTypeByte) {
  for (uint32_t button = 0; button <= 255; ++button)
    for (uint32_t keyType = 0; keyType <= 255; ++keyType) {
      const bool named = button >= 1 && button <= 5 && keyType <= 2;
      const uint32_t base = keyType == 0 ? 40044u : keyType == 1 ? 40154u : 40144u;
      ASSERT_EQ(ButtonCommand(button, keyType), named ? base + (button - 1) : 0u)
          << "button " << button << " key type " << keyType;
    }
}

// Every modifier byte: Shift (bit 0) gives 2, else Ctrl (bit 2) gives 1, else 0.
TEST(CommandIds, EveryModifierByte) {
  for (uint32_t modifiers = 0; modifiers <= 255; ++modifiers)
    ASSERT_EQ(KeyTypeOfModifiers(modifiers), (modifiers & 1) ? 2u : (modifiers & 4) ? 1u : 0u)
        << "modifiers " << modifiers;
}

TEST(CommandIds, KeyTypeOfModifiers) {
  const struct { uint32_t modifiers; uint32_t keyType; } kCases[] = {
      {0, 0},   {1, 2},     {2, 0},     {3, 2},     {4, 1},          {5, 2},
      {6, 1},   {0xFA, 0},  {0xFB, 2},  {0xFE, 1},  {0xFF, 2},       {256, 0},
      {0x101, 2}, {0x104, 1}, {0xFFFFFF00, 0}, {0xFFFFFFFA, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(KeyTypeOfModifiers(c.modifiers), c.keyType) << "modifiers " << c.modifiers;
}

TEST(CommandIds, ModifiersThenButtonThree) {
  EXPECT_EQ(ButtonCommand(3, KeyTypeOfModifiers(1)), 40146u);  // Shift
  EXPECT_EQ(ButtonCommand(3, KeyTypeOfModifiers(4)), 40156u);  // Ctrl
  EXPECT_EQ(ButtonCommand(3, KeyTypeOfModifiers(5)), 40146u);  // both: Shift wins
  EXPECT_EQ(ButtonCommand(3, KeyTypeOfModifiers(0)), 40046u);  // neither
}

}  // namespace
