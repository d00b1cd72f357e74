// The player's main window as a window, against the stand-in fixture's real window: caption,
// position, show state, always-on-top. What the window exports do without a player window is
// proven with the bad input (bad_input_window_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lyrobe_dll.h"
#include "test_support.h"
#include "standin_fixture.h"

namespace {

using lyrobe_test::Lib;
using lyrobe_test::Wide;
using lyrobe_test::WindowCaption;
using lyrobe_test::WindowRect;
using lyrobe_test::CountedText;
using standin::Recorded;
using standin::SentCommand;
using Seq = std::vector<Recorded>;

void SetAmpCaption(LyrobeCountedString s) { Lib().SetAmpCaption(s); }
int32_t GetAmpCaption(char* b, int32_t unused) {
  return Lib().GetAmpCaption(b, unused);
}
int SetAmpPos(int32_t x, int32_t y) {
  return Lib().SetAmpPos(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}
void GetAmpPos(int32_t* x, int32_t* y) { Lib().GetAmpPos(x, y); }
int SetAmpWindowState(uint32_t s) { return Lib().SetAmpWindowState(s); }
int GetAmpWindowState() { return Wide(Lib().GetAmpWindowState)(); }
int GetOnTop() { return Wide(Lib().GetOnTop)(); }
void SetOnTop(uint32_t v) { Lib().SetOnTop(v); }
int ChangeAlwaysOnTop() { return Lib().ChangeAlwaysOnTop(); }

// Protocol messages with the pointer of WM_SETTEXT left out, so sequences compare exactly.
Seq Normalised(Seq seq) {
  for (Recorded& r : seq)
    if (r.msg == WM_SETTEXT) r.lParam = 0;
  return seq;
}

class PlayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.replyUser(0, 8201);
    ASSERT_EQ(Wide(Lib().FindWinamp)(), 1);
    ASSERT_EQ(Lib().WinampWindow(), player_.hwnd());
    player_.clear();
  }
  HWND hwnd() const { return player_.hwnd(); }
  standin::Fixture player_;
};

// ---- caption ----

TEST_F(PlayerWindow, SetAmpCaptionSetsTheTextUpToItsFirstNul) {
  const Seq oneSetText{{WM_SETTEXT, 0, 0, true}};
  {
    CountedText text("New caption", 11);
    SetAmpCaption(text.ptr());
    EXPECT_EQ(WindowCaption(hwnd()), "New caption");
    EXPECT_TRUE(text.unchanged());
    EXPECT_EQ(Normalised(player_.take()), oneSetText);
  }
  {
    CountedText text("abc\0def", 7);
    SetAmpCaption(text.ptr());
    EXPECT_EQ(WindowCaption(hwnd()), "abc");
    EXPECT_TRUE(text.unchanged());
    EXPECT_EQ(Normalised(player_.take()), oneSetText);
  }
  {
    CountedText text("constant", 8, -1);  // a constant string: its count must stay negative
    SetAmpCaption(text.ptr());
    EXPECT_EQ(WindowCaption(hwnd()), "constant");
    EXPECT_TRUE(text.unchanged());
    player_.clear();
  }
  SetAmpCaption(nullptr);  // the empty caption
  EXPECT_EQ(WindowCaption(hwnd()), "");
  EXPECT_EQ(Normalised(player_.take()), oneSetText);
}

TEST_F(PlayerWindow, GetAmpCaptionCopiesAtMost254Characters) {
  std::string longCaption;
  for (int i = 0; i < 300; ++i) longCaption += static_cast<char>('A' + i % 26);
  struct Case {
    size_t length;
    int32_t expected;
  } cases[] = {{300, 254}, {255, 254}, {254, 254}, {253, 253}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    const std::string caption = longCaption.substr(0, c.length);
    ASSERT_TRUE(SetWindowTextA(hwnd(), caption.c_str()));
    // The second argument is never read: no value in it changes the capacity.
    for (int32_t second : {0, 1000, 255, 1, -1, INT32_MAX}) {
      unsigned char area[400];
      memset(area, 0xEE, sizeof area);
      char* buffer = reinterpret_cast<char*>(area);
      EXPECT_EQ(GetAmpCaption(buffer, second), c.expected) << c.length << " / " << second;
      EXPECT_EQ(std::string(buffer), caption.substr(0, static_cast<size_t>(c.expected)))
          << c.length << " / " << second;
      for (size_t i = static_cast<size_t>(c.expected) + 1; i < sizeof area; ++i) {
        if (area[i] != 0xEE) {
          ADD_FAILURE() << "byte " << i << " written; caption " << c.length << " / " << second;
          break;
        }
      }
    }
  }
  EXPECT_EQ(GetAmpCaption(nullptr, 255), 0);  // no buffer: nothing is read, nothing written
}

// ---- position ----

ATOM OtherWindowClass() {
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LyrobeTestOtherWindow";
    return RegisterClassA(&wc);
  }();
  return atom;
}

// True when `upper` stands above `lower` in the stacking order.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == lower) return true;
  return false;
}

// Pumps the calling thread's messages for a moment so that activation settles.
void Pump(DWORD ms) {
  const DWORD start = GetTickCount();
  MSG msg;
  do {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

TEST_F(PlayerWindow, SetAmpPosMovesWithoutResizingRestackingOrActivating) {
  ASSERT_NE(OtherWindowClass(), 0);
  // Another program's window stands above the player and is the active one.
  HWND other = CreateWindowExA(0, "LyrobeTestOtherWindow", "other",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200, 150, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  SetActiveWindow(other);
  Pump(100);
  ASSERT_TRUE(IsAbove(other, hwnd()));
  const HWND activeBefore = GetForegroundWindow();
  ASSERT_EQ(activeBefore, other);

  const RECT before = WindowRect(hwnd());
  EXPECT_NE(SetAmpPos(-50, -30), 0);
  Pump(50);
  const RECT after = WindowRect(hwnd());
  EXPECT_EQ(after.left, -50);
  EXPECT_EQ(after.top, -30);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_TRUE(IsAbove(other, hwnd())) << "the player was raised";
  EXPECT_EQ(GetForegroundWindow(), other) << "the player was activated";
  EXPECT_EQ(player_.take(), Seq{});

  int32_t x = 77, y = 77;
  GetAmpPos(&x, &y);
  EXPECT_EQ(x, -50);
  EXPECT_EQ(y, -30);

  EXPECT_NE(SetAmpPos(123, 45), 0);
  GetAmpPos(&x, &y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  // A null pointer is skipped; the other variable is still written.
  x = y = 77;
  GetAmpPos(nullptr, &y);
  EXPECT_EQ(y, 45);
  GetAmpPos(&x, nullptr);
  EXPECT_EQ(x, 123);
  GetAmpPos(nullptr, nullptr);
  DestroyWindow(other);
}

// ---- show state ----

TEST_F(PlayerWindow, ShowStatesRoundTrip) {
  // Maximised is never followed directly by minimised: a window minimised from the maximised
  // state goes back to maximised on "normal".
  struct Step {
    uint32_t set;
    int expected;
  } steps[] = {{0, 0}, {2, 2}, {0, 0}, {1, 1}, {0, 0}, {258, 2}, {0, 0}, {257, 1}, {256, 0}};
  for (const Step& s : steps) {
    EXPECT_NE(SetAmpWindowState(s.set), 0) << s.set;  // the window was visible before
    EXPECT_EQ(GetAmpWindowState(), s.expected) << s.set;
    EXPECT_EQ(IsIconic(hwnd()) != 0, s.expected == 2) << s.set;
    EXPECT_EQ(IsZoomed(hwnd()) != 0, s.expected == 1) << s.set;
    EXPECT_TRUE(IsWindowVisible(hwnd())) << s.set;
  }
  // 3 to 255 call nothing: 3 would maximise as a show command, 255 is none.
  for (uint32_t nothing : {3u, 255u, 4u, 0x103u}) {
    EXPECT_EQ(SetAmpWindowState(nothing), 0) << nothing;
    EXPECT_EQ(GetAmpWindowState(), 0) << nothing;
    EXPECT_FALSE(IsZoomed(hwnd())) << nothing;
    EXPECT_FALSE(IsIconic(hwnd())) << nothing;
  }
  // A hidden window: 3 leaves it hidden; 0 shows it and reports that it was hidden.
  ShowWindow(hwnd(), SW_HIDE);
  ASSERT_FALSE(IsWindowVisible(hwnd()));
  EXPECT_EQ(SetAmpWindowState(3), 0);
  EXPECT_FALSE(IsWindowVisible(hwnd()));
  EXPECT_EQ(SetAmpWindowState(0), 0);
  EXPECT_TRUE(IsWindowVisible(hwnd()));
  // Visibility plays no part in the state read.
  EXPECT_NE(SetAmpWindowState(2), 0);
  ShowWindow(hwnd(), SW_HIDE);
  EXPECT_EQ(GetAmpWindowState(), 2);
  EXPECT_EQ(SetAmpWindowState(0), 0);
  EXPECT_EQ(GetAmpWindowState(), 0);
  EXPECT_EQ(player_.take(), Seq{});
}

TEST_F(PlayerWindow, TheStyleBitsDecideTheStateAndMinimisedWins) {
  const LONG style = GetWindowLongA(hwnd(), GWL_STYLE);
  ASSERT_EQ(style & (WS_MINIMIZE | WS_MAXIMIZE), 0);
  // In this order because the platform lets SetWindowLong set WS_MINIMIZE but never clear it.
  struct Case {
    LONG bits;
    int expected;
  } cases[] = {{0, 0}, {WS_MAXIMIZE, 1}, {WS_MINIMIZE | WS_MAXIMIZE, 2}, {WS_MINIMIZE, 2}};
  for (const Case& c : cases) {
    SetWindowLongA(hwnd(), GWL_STYLE, style | c.bits);
    ASSERT_EQ(GetWindowLongA(hwnd(), GWL_STYLE) & (WS_MINIMIZE | WS_MAXIMIZE), c.bits)
        << "the window refused the style bits " << std::hex << c.bits;
    EXPECT_EQ(GetAmpWindowState(), c.expected) << std::hex << c.bits;
  }
}

// ---- always on top ----

TEST_F(PlayerWindow, GetOnTopReadsTheActualStacking) {
  ASSERT_EQ(GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(GetOnTop(), 0);
  SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetOnTop(), 1);
  SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetOnTop(), 0);
  EXPECT_EQ(player_.take(), Seq{});
}

// The on-top switch as SetOnTop sends it: the player's always-on-top command, or nothing.
const Seq kOnTopSwitch = {SentCommand(40019)};
const Seq kNoSwitch = {};

TEST_F(PlayerWindow, SetOnTopSwitchesOnlyWhenTheLowByteDiffersFromTheState) {
  ASSERT_EQ(GetOnTop(), 0);
  struct Step {
    uint32_t wanted;
    const Seq& sends;
    int after;
  } steps[] = {
      {0, kNoSwitch, 0},      {256, kNoSwitch, 0},    {1, kOnTopSwitch, 1},
      {1, kNoSwitch, 1},      {257, kNoSwitch, 1},    {2, kOnTopSwitch, 0},
      {2, kOnTopSwitch, 1},   {0, kOnTopSwitch, 0},   {2, kOnTopSwitch, 1},
      {0xFF, kOnTopSwitch, 0}, {0x1200, kNoSwitch, 0},
  };
  for (const Step& s : steps) {
    SetOnTop(s.wanted);
    EXPECT_EQ(player_.take(), s.sends) << s.wanted;
    EXPECT_EQ(GetOnTop(), s.after) << s.wanted;
    EXPECT_EQ((GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, s.after == 1);
  }
}

TEST_F(PlayerWindow, ChangeAlwaysOnTopSendsTheCommandAndReturnsTheReply) {
  player_.setScript([](UINT msg, WPARAM wParam, LPARAM, LRESULT* reply) {
    if (msg != WM_COMMAND || wParam != 40019) return false;
    *reply = 0x1234567;
    return true;
  });
  EXPECT_EQ(ChangeAlwaysOnTop(), 0x1234567);
  EXPECT_EQ(player_.take(), kOnTopSwitch);
}

}  // namespace
