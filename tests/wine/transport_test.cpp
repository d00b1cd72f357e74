// Transport buttons, PressButton, ShiftToKeyType and the modifier key queries.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"

namespace lyrobe_test {
namespace {

using standin::PostedCommand;
using standin::SentCommand;

constexpr int32_t Reply(uint32_t id) { return static_cast<int32_t>(kCommandReplyBase + id); }

TEST(Transport, EachButtonExportSendsItsCommandAndReturnsTheReply) {
  struct Row {
    LyrobeFn_Play call;
    uint32_t id;
  };
  const Row rows[] = {
      {Lib().Previous, 40044}, {Lib().Play, 40045}, {Lib().Pause, 40046},
      {Lib().Stop, 40047},     {Lib().Next, 40048},
  };
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({ExportName(r.call), ReplyToCommands(), Call(r.call), {SentCommand(r.id)},
                     Reply(r.id)});
  }
  RunExportCases(cases);
}

TEST(Transport, PlayLaterPostsThePlayCommand) {
  auto f = LinkPlayer();
  ReplyToCommands()(*f);
  EXPECT_NE(0, Call(Lib().PlayLater)());
  ExpectSequence({PostedCommand(40045)}, f->take());
}

// The ids run plain 40044.., Shift 40144.., Ctrl 40154..: key type 1 (Ctrl) takes the higher run.
TEST(Transport, PressButtonSendsTheCommandOfEachButtonAndKeyType) {
  const uint32_t plain = 40044, ctrl = 40154, shift = 40144;
  std::vector<ExportCase> cases;
  for (uint32_t button = 1; button <= 5; ++button) {
    const uint32_t ids[3] = {plain + button - 1, ctrl + button - 1, shift + button - 1};
    for (uint32_t keyType = 0; keyType <= 2; ++keyType) {
      const uint32_t id = ids[keyType];
      cases.push_back({"button " + std::to_string(button) + " key type " + std::to_string(keyType),
                       ReplyToCommands(), Call(Lib().PressButton, button, keyType), {SentCommand(id)},
                       Reply(id)});
    }
  }
  RunExportCases(cases);
}

TEST(Transport, PressButtonReadsTheLowByteOfEachArgument) {
  struct Row {
    uint32_t button, keyType, id;
  };
  const Row rows[] = {
      {257, 0, 40044},        {2, 256, 40045},        {0xFFFFFF03, 0, 40046},
      {4, 0xFFFFFF01, 40157}, {261, 258, 40148},      {0xFFFFFF05, 0xFFFFFF02, 40148},
      {513, 0xFFFFFF00, 40044},
  };
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"button " + Hex(r.button) + " key type " + Hex(r.keyType), ReplyToCommands(),
                     Call(Lib().PressButton, r.button, r.keyType), {SentCommand(r.id)}, Reply(r.id)});
  }
  RunExportCases(cases);
}

// A button or key type that names no command sends nothing; the library returns 0 then.
TEST(Transport, PressButtonSendsNothingForButtonsAndKeyTypesWithoutACommand) {
  struct Row {
    uint32_t button, keyType;
  };
  std::vector<Row> rows;
  for (uint32_t keyType : {0u, 1u, 2u, 3u, 255u}) {
    for (uint32_t button : {0u, 6u, 255u, 256u, 0xFFFFFF00u, 511u}) rows.push_back({button, keyType});
  }
  for (uint32_t button = 1; button <= 5; ++button) {
    for (uint32_t keyType : {3u, 255u, 259u, 0xFFFFFFFFu}) rows.push_back({button, keyType});
  }
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"button " + Hex(r.button) + " key type " + Hex(r.keyType), ReplyToCommands(),
                     Call(Lib().PressButton, r.button, r.keyType), {}, 0});
  }
  RunExportCases(cases);
}

TEST(Transport, PressButtonSendsNothingWhileThePlayerHandleIsZero) {
  ResetLink();
  Fixture f;  // a player runs, but no discovery stored its handle
  ReplyToCommands()(f);
  for (uint32_t keyType = 0; keyType <= 2; ++keyType) {
    for (uint32_t button = 1; button <= 5; ++button) {
      SCOPED_TRACE("button " + std::to_string(button) + " key type " + std::to_string(keyType));
      EXPECT_EQ(0, Call(Lib().PressButton, button, keyType)());
    }
  }
  ExpectSequence({}, f.take());
  ExpectSequence({}, TakeThreadMessages());
}

// Bit 0 is Shift and bit 2 Ctrl; Shift wins; every other bit is ignored.
TEST(Transport, ShiftToKeyTypeTable) {
  struct Row {
    uint32_t modifiers, keyType;
  };
  const Row rows[] = {
      {0, 0},   {1, 2},   {2, 0},   {4, 1},   {5, 2},   {3, 2},          {6, 1},
      {0xFA, 0}, {0xFB, 2}, {0xFE, 1}, {256, 0}, {257, 2}, {260, 1},       {0xFFFFFF00, 0},
      {0xFFFFFFFF, 2}, {0xFFFFFF04, 1}, {0x80000000, 0},
  };
  auto fn = Wide(Lib().ShiftToKeyType);
  for (const Row& r : rows) {
    SCOPED_TRACE("modifiers " + Hex(r.modifiers));
    // A byte result: the host reads the low 8 bits only.
    EXPECT_EQ(r.keyType, static_cast<uint32_t>(fn(r.modifiers)) & 0xFFu);
  }
}

TEST(Transport, ShiftToKeyTypeFeedsPressButton) {
  struct Row {
    uint32_t modifiers, id;
  };
  const Row rows[] = {{1, 40146}, {4, 40156}, {0, 40046}, {5, 40146}};
  auto toKeyType = Wide(Lib().ShiftToKeyType);
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    const uint32_t keyType = static_cast<uint32_t>(toKeyType(r.modifiers));
    cases.push_back({"modifiers " + Hex(r.modifiers), ReplyToCommands(),
                     Call(Lib().PressButton, 3, keyType), {SentCommand(r.id)}, Reply(r.id)});
  }
  RunExportCases(cases);
}

// Sets the calling thread's key state table for the duration of a scope, then restores it.
class KeyState {
 public:
  KeyState() {
    GetKeyboardState(saved_);
    memcpy(state_, saved_, sizeof state_);
  }
  ~KeyState() { SetKeyboardState(saved_); }
  void set(int vk, BYTE value) {
    state_[vk] = value;
    SetKeyboardState(state_);
  }

 private:
  BYTE saved_[256];
  BYTE state_[256];
};

// Only the key-down bit (0x80) counts; the toggle bit (0x01) and the left/right keys' own
// entries do not.
TEST(Transport, ModifierQueriesReadTheKeyDownBitOnly) {
  struct Row {
    const char* label;
    BYTE shift, ctrl, alt;
    int shiftDown, ctrlDown, altDown;
  };
  const Row rows[] = {
      {"none", 0, 0, 0, 0, 0, 0},
      {"shift down", 0x80, 0, 0, 1, 0, 0},
      {"shift toggled", 0x01, 0, 0, 0, 0, 0},
      {"shift down and toggled", 0x81, 0, 0, 1, 0, 0},
      {"shift all bits but down", 0x7F, 0, 0, 0, 0, 0},
      {"ctrl down", 0, 0x80, 0, 0, 1, 0},
      {"ctrl toggled", 0, 0x01, 0, 0, 0, 0},
      {"alt down", 0, 0, 0x80, 0, 0, 1},
      {"alt toggled", 0, 0, 0x01, 0, 0, 0},
      {"all down", 0x80, 0x80, 0x80, 1, 1, 1},
      {"all toggled", 0x01, 0x01, 0x01, 0, 0, 0},
      {"all 0xFF", 0xFF, 0xFF, 0xFF, 1, 1, 1},
  };
  auto shiftDown = Wide(Lib().ShiftDown);
  auto ctrlDown = Wide(Lib().CtrlDown);
  auto altDown = Wide(Lib().AltDown);
  KeyState keys;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    keys.set(VK_SHIFT, r.shift);
    keys.set(VK_CONTROL, r.ctrl);
    keys.set(VK_MENU, r.alt);
    // Flag results are a clean 0 or 1 in the whole register.
    EXPECT_EQ(r.shiftDown, shiftDown());
    EXPECT_EQ(r.ctrlDown, ctrlDown());
    EXPECT_EQ(r.altDown, altDown());
  }
}

TEST(Transport, ModifierQueriesAskForTheEitherSideKeyCodes) {
  auto shiftDown = Wide(Lib().ShiftDown);
  auto ctrlDown = Wide(Lib().CtrlDown);
  auto altDown = Wide(Lib().AltDown);
  KeyState keys;
  keys.set(VK_SHIFT, 0);
  keys.set(VK_CONTROL, 0);
  keys.set(VK_MENU, 0);
  // Only the left and right keys' own entries are down: the queries read VK_SHIFT, VK_CONTROL
  // and VK_MENU, which stay up in this table.
  for (int vk : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU}) keys.set(vk, 0x80);
  EXPECT_EQ(0, shiftDown());
  EXPECT_EQ(0, ctrlDown());
  EXPECT_EQ(0, altDown());
}

}  // namespace
}  // namespace lyrobe_test
