// DllAbout shows a real, modal message box: a watcher thread finds it, reads it and presses OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "test_support.h"

namespace lyrobe_test {
namespace {

constexpr char kCaption[] = "Velmora Software - Lyrobe DLL";
constexpr char kLastLine[] = "Version: Updated 15/01/1999 - Winamp v2.09";

std::string WindowText(HWND w) {
  char text[1024];
  const int n = GetWindowTextA(w, text, sizeof text);
  return std::string(text, n > 0 ? static_cast<size_t>(n) : 0u);
}

std::string ClassOf(HWND w) {
  char name[64];
  const int n = GetClassNameA(w, name, sizeof name);
  return std::string(name, n > 0 ? static_cast<size_t>(n) : 0u);
}

// What the watcher saw of the box.
struct Seen {
  bool found = false;
  std::string caption;
  std::vector<std::string> texts;  // every text-bearing static control
  std::vector<int> buttonIds;
  bool hasIcon = false;
  HWND owner = nullptr;
};

struct Watch {
  DWORD callerThread;
  Seen seen;
  std::atomic<bool> done{false};
};

BOOL CALLBACK CollectBoxes(HWND w, LPARAM out) {
  if (ClassOf(w) == "#32770") reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
  return TRUE;
}

DWORD WINAPI Watcher(void* p) {
  Watch& watch = *static_cast<Watch*>(p);
  HWND box = nullptr;
  for (int i = 0; i < 1000 && !box && !watch.done; ++i) {
    box = FindWindowA("#32770", kCaption);
    if (!box) Sleep(10);
  }
  if (!box) {
    // A box with another caption would block the test for ever: close whatever dialog the
    // calling thread shows.
    std::vector<HWND> boxes;
    EnumThreadWindows(watch.callerThread, CollectBoxes, reinterpret_cast<LPARAM>(&boxes));
    for (HWND b : boxes) PostMessageA(b, WM_COMMAND, IDOK, 0);
    return 0;
  }
  Seen& s = watch.seen;
  s.found = true;
  s.caption = WindowText(box);
  s.owner = GetWindow(box, GW_OWNER);
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const std::string cls = ClassOf(c);
    if (cls == "Button") {
      s.buttonIds.push_back(GetDlgCtrlID(c));
    } else if (cls == "Static") {
      if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        s.hasIcon = s.hasIcon || SendMessageA(c, STM_GETICON, 0, 0) != 0;
      } else {
        s.texts.push_back(WindowText(c));
      }
    }
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return 0;
}

TEST(AboutBox, ShowsTheLibrarysBoxOwnedByTheDesktopAndReturnsOk) {
  // A discovered player, so that a box wrongly owned by the player's window would show it.
  auto player = LinkPlayer();

  Watch watch;
  watch.callerThread = GetCurrentThreadId();
  HANDLE thread = CreateThread(nullptr, 0, Watcher, &watch, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  const int result = Lib().DllAbout();
  watch.done = true;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);

  EXPECT_EQ(IDOK, result);
  ASSERT_TRUE(watch.seen.found) << "no dialog with the caption \"" << kCaption << "\"";
  const Seen& s = watch.seen;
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
