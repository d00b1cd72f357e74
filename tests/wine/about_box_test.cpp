// DllAbout shows a real, modal message box: the box watcher finds it, reads it and presses OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes.h"
#include "test_support.h"

namespace lyrobe_test {
namespace {

constexpr char kCaption[] = "Velmora Software - Lyrobe DLL";
constexpr char kLastLine[] = "Version: Updated 15/01/1999 - Winamp v2.09";

TEST(AboutBox, ShowsTheLibrarysBoxOwnedByTheDesktopAndReturnsOk) {
  // A discovered player, so that a box wrongly owned by the player's window would show it.
  auto player = LinkPlayer();

  BoxWatcher watcher;
  const int result = Lib().DllAbout();
  const std::vector<SeenBox> boxes = watcher.stop();

  EXPECT_EQ(IDOK, result);
  ASSERT_EQ(1u, boxes.size()) << "one box, with the caption \"" << kCaption << "\"";
  const SeenBox& s = boxes[0];
  EXPECT_EQ(kCaption, s.caption);

  // MB_OK: one OK button, no icon.
  EXPECT_EQ(std::vector<int>{IDOK}, s.buttonIds);
  EXPECT_FALSE(s.hasIcon);

  // Lines are separated by a lone CR, with no break after the last line; the earlier lines
  // name the module.
  ASSERT_EQ(1u, s.texts.size());
  const std::string& text = s.texts[0];
  const std::string tail = std::string("\r") + kLastLine;
  ASSERT_GT(text.size(), tail.size()) << text;
  EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
  EXPECT_EQ(std::string::npos, text.find('\n')) << "line feed in the text";
  EXPECT_EQ(std::string::npos, text.find("\r\r")) << "empty line in the text";
  EXPECT_NE('\r', text[0]);

  // The box is owned by the desktop window. A window created with the desktop as its owner is a
  // plain top-level window: Windows and Wine both report no owner for it (GW_OWNER gives 0),
  // while a box owned by any real window, the player's among them, reports that window.
  EXPECT_EQ(nullptr, s.owner);
  EXPECT_NE(player->hwnd(), s.owner);

  // The box sent nothing to the player.
  ExpectSequence({}, player->take());
}

}  // namespace
}  // namespace lyrobe_test
