// The dialog, window and step commands and SendKey against the stand-in player: the command id
// of every export, the low byte of the flag, the two posted key messages, and where the messages
// go without a player window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "launch_support.h"
#include "lyrobe_dll.h"
#include "standin_fixture.h"

namespace {

using lyrobe_test::Export;
using lyrobe_test::Fn0;
using lyrobe_test::Fn1;
using standin::Recorded;
using standin::SentCommand;
using Seq = std::vector<Recorded>;

// A player whose every command reply is its id plus 7, so each result can be told apart.
class PlayerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.replyUser(0, 8201);
    ASSERT_EQ(Export<Fn0>("FindWinamp")(), 1);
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
  const char* name;
  WPARAM id;
};

TEST_F(PlayerCommands, EachDialogAndWindowCommandSendsItsId) {
  const NoArgCommand cases[] = {{"LoadFileBox", 40029}, {"PrefBox", 40012},
                                {"EQWindow", 40036},    {"PlayListWindow", 40040},
                                {"AboutBox", 40041},    {"ForcePrevSong", 40198}};
  for (const NoArgCommand& c : cases) {
    EXPECT_EQ(Export<Fn0>(c.name)(), static_cast<int>(c.id + 7)) << c.name;
    EXPECT_EQ(player_.take(), Seq{SentCommand(c.id)}) << c.name;
  }
}

struct FlagCommand {
  const char* name;
  uint32_t flag;
  WPARAM id;
};

// Any nonzero low byte is true; the upper 24 bits of the slot play no part.
TEST_F(PlayerCommands, StepsChooseByTheFlagsLowByte) {
  const FlagCommand cases[] = {
      {"Volume", 1, 40058},         {"Volume", 255, 40058},       {"Volume", 0, 40059},
      {"Volume", 256, 40059},       {"Volume", 0x80, 40058},      {"Volume", 0xFFFFFF00, 40059},
      {"Volume", 0x12345601, 40058}, {"FFwd_Rew", 1, 40060},      {"FFwd_Rew", 2, 40060},
      {"FFwd_Rew", 255, 40060},     {"FFwd_Rew", 0, 40061},       {"FFwd_Rew", 256, 40061},
      {"FFwd_Rew", 0xABCD00, 40061}, {"FFwd_Rew", 0x101, 40060}};
  for (const FlagCommand& c : cases) {
    EXPECT_EQ(Export<Fn1>(c.name)(c.flag), static_cast<int>(c.id + 7))
        << c.name << "(" << c.flag << ")";
    EXPECT_EQ(player_.take(), Seq{SentCommand(c.id)}) << c.name << "(" << c.flag << ")";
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
    EXPECT_NE(Export<Fn1>("SendKey")(ch), 0) << ch;
    EXPECT_EQ(player_.take(), expected) << "character " << ch;
  }
  // A digit and a blank: their own key and scan code.
  for (char ch : {'7', ' '}) {
    const UINT vk = static_cast<UINT>(VkKeyScanA(ch)) & 0xFF;
    EXPECT_NE(Export<Fn1>("SendKey")(static_cast<unsigned char>(ch)), 0);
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
  EXPECT_NE(Export<Fn1>("SendKey")(static_cast<uint32_t>(keyless)), 0);
  EXPECT_EQ(player_.take(), KeyMessages(255)) << "character " << keyless;
}

// Without a player window the commands reach no window and return 0; SendKey's posts land in
// the calling thread's own queue, key-down first.
TEST(NoPlayer, CommandsReturnZeroAndKeysLandInTheThreadsQueue) {
  lyrobe_test::ResetLink();
  lyrobe_test::DrainThreadQueue();
  for (const char* name :
       {"LoadFileBox", "PrefBox", "EQWindow", "PlayListWindow", "AboutBox", "ForcePrevSong"}) {
    EXPECT_EQ(Export<Fn0>(name)(), 0) << name;
  }
  EXPECT_EQ(Export<Fn1>("Volume")(1), 0);
  EXPECT_EQ(Export<Fn1>("FFwd_Rew")(0), 0);

  const UINT vk = static_cast<UINT>(VkKeyScanA('a')) & 0xFF;
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, 0));
  EXPECT_NE(Export<Fn1>("SendKey")('a'), 0);
  std::vector<MSG> queued = lyrobe_test::DrainThreadQueue();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].hwnd, nullptr);
  EXPECT_EQ(queued[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(queued[0].wParam, vk);
  EXPECT_EQ(queued[0].lParam, scan);
  EXPECT_EQ(queued[1].hwnd, nullptr);
  EXPECT_EQ(queued[1].message, static_cast<UINT>(WM_KEYUP));
  EXPECT_EQ(queued[1].wParam, vk);
  EXPECT_EQ(queued[1].lParam, scan);
}

// With a stale handle nothing is queued anywhere: SendKey returns 0.
TEST(StalePlayer, CommandsAndKeysReturnZero) {
  standin::Fixture player;
  player.replyUser(0, 8201);
  ASSERT_EQ(Export<Fn0>("FindWinamp")(), 1);
  player.destroyWindow();
  lyrobe_test::DrainThreadQueue();
  EXPECT_EQ(Export<Fn0>("PrefBox")(), 0);
  EXPECT_EQ(Export<Fn1>("Volume")(0), 0);
  EXPECT_EQ(Export<Fn1>("SendKey")('a'), 0);
  EXPECT_TRUE(lyrobe_test::DrainThreadQueue().empty());
  lyrobe_test::ResetLink();
}

}  // namespace
