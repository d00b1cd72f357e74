// The dialog, window and step commands and SendKey against the stand-in player: the command id
// of every export, the low byte of the flag, the two posted key messages. Where the messages go
// without a player window is proven with the bad input (bad_input_numbers_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lyrobe_dll.h"
#include "standin_fixture.h"

namespace {

using lyrobe_test::ExportName;
using lyrobe_test::Lib;
using lyrobe_test::Wide;
using standin::Recorded;
using standin::SentCommand;
using Seq = std::vector<Recorded>;

// A player whose every command reply is its id plus 7, so each result can be told apart.
class PlayerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.replyUser(0, 8201);
    ASSERT_EQ(Wide(Lib().FindWinamp)(), 1);
    player_.setScript([](UINT msg, WPARAM wParam, LPARAM, LRESULT* reply) {
      if (msg != WM_COMMAND) return false;
      *reply = static_cast<LRESULT>(wParam + 7);
      return true;
    });
    player_.clear();
  }
  standin::Fixture player_;
};

struct NoArgCommand {
  LyrobeFn_Play call;
  WPARAM id;
};

TEST_F(PlayerCommands, EachDialogAndWindowCommandSendsItsId) {
  const NoArgCommand cases[] = {{Lib().LoadFileBox, 40029}, {Lib().PrefBox, 40012},
                                {Lib().EQWindow, 40036},    {Lib().PlayListWindow, 40040},
                                {Lib().AboutBox, 40041},    {Lib().ForcePrevSong, 40198}};
  for (const NoArgCommand& c : cases) {
    EXPECT_EQ(c.call(), static_cast<int>(c.id + 7)) << ExportName(c.call);
    EXPECT_EQ(player_.take(), Seq{SentCommand(c.id)}) << ExportName(c.call);
  }
}

struct FlagCommand {
  LyrobeFn_Volume call;
  uint32_t flag;
  WPARAM id;
};

// Any nonzero low byte is true; the upper 24 bits of the slot play no part.
TEST_F(PlayerCommands, StepsChooseByTheFlagsLowByte) {
  const FlagCommand cases[] = {
      {Lib().Volume, 1, 40058},         {Lib().Volume, 255, 40058},       {Lib().Volume, 0, 40059},
      {Lib().Volume, 256, 40059},       {Lib().Volume, 0x80, 40058},      {Lib().Volume, 0xFFFFFF00, 40059},
      {Lib().Volume, 0x12345601, 40058}, {Lib().FFwd_Rew, 1, 40060},      {Lib().FFwd_Rew, 2, 40060},
      {Lib().FFwd_Rew, 255, 40060},     {Lib().FFwd_Rew, 0, 40061},       {Lib().FFwd_Rew, 256, 40061},
      {Lib().FFwd_Rew, 0xABCD00, 40061}, {Lib().FFwd_Rew, 0x101, 40060}};
  for (const FlagCommand& c : cases) {
    const std::string label = std::string(ExportName(c.call)) + "(" + std::to_string(c.flag) + ")";
    EXPECT_EQ(c.call(c.flag), static_cast<int>(c.id + 7)) << label;
    EXPECT_EQ(player_.take(), Seq{SentCommand(c.id)}) << label;
  }
}

// The key messages as the calling thread's layout gives them.
Seq KeyMessages(UINT virtualKey) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, 0));
  return {{WM_KEYDOWN, virtualKey, scan, false}, {WM_KEYUP, virtualKey, scan, false}};
}

TEST_F(PlayerCommands, SendKeyPostsKeyDownThenKeyUpWithTheScanCodeAsLParam) {
  const UINT vkA = static_cast<UINT>(VkKeyScanA('a')) & 0xFF;
  ASSERT_EQ(vkA, 0x41u) << "this layout has no key for a";
  ASSERT_NE(MapVirtualKeyA(vkA, 0), 0u);
  const Seq expected = KeyMessages(vkA);
  for (uint32_t ch : {uint32_t{'a'}, uint32_t{'A'}, 0x12345600u + 'a', 0xFFFFFF00u + 'A'}) {
    EXPECT_NE(Lib().SendKey(ch), 0) << ch;
    EXPECT_EQ(player_.take(), expected) << "character " << ch;
  }
  // A digit and a blank: their own key and scan code.
  for (char ch : {'7', ' '}) {
    const UINT vk = static_cast<UINT>(VkKeyScanA(ch)) & 0xFF;
    EXPECT_NE(Lib().SendKey(static_cast<unsigned char>(ch)), 0);
    EXPECT_EQ(player_.take(), KeyMessages(vk)) << "character " << ch;
  }
}

// A character that no key of the layout produces posts the virtual-key code 255.
TEST_F(PlayerCommands, SendKeyOfACharacterWithoutAKeyPostsCode255) {
  int keyless = -1;
  for (int ch = 0xFF; ch >= 0x80 && keyless < 0; --ch) {
    if (VkKeyScanA(static_cast<char>(ch)) == -1) keyless = ch;
  }
  ASSERT_GE(keyless, 0) << "every character has a key on this layout";
  EXPECT_NE(Lib().SendKey(static_cast<uint32_t>(keyless)), 0);
  EXPECT_EQ(player_.take(), KeyMessages(255)) << "character " << keyless;
}

}  // namespace
