// Self-check of the stand-in fixture: drives Fixture windows from this (main) thread, the way the
// library's tests do, and checks the recorded sequences and the replies. Part of the GoogleTest
// program standin_selfcheck.exe; run under Wine: scripts/wine-run.sh build/win/bin/standin_selfcheck.exe
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "standin_fixture.h"

using namespace standin;

namespace {

using Seq = std::vector<Recorded>;

// The recorded sequence, compared whole; GoogleTest prints both sides with Describe.
#define EXPECT_SEQ(actual, ...)            \
  do {                                     \
    const Seq expected_ = __VA_ARGS__;     \
    EXPECT_EQ((actual), expected_);        \
  } while (0)

LRESULT User(HWND h, WPARAM arg, LPARAM sel) { return SendMessageA(h, WM_USER, arg, sel); }
bool OnTop(HWND h) { return (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST(StandinFixture, Window) {
  Fixture f("Check title");
  HWND h = f.hwnd();
  EXPECT_TRUE(h != nullptr);
  EXPECT_TRUE(FindWindowA("Winamp v1.x", nullptr) == h);
  EXPECT_TRUE(GetWindowThreadProcessId(h, nullptr) == f.threadId());
  EXPECT_TRUE(f.threadId() != GetCurrentThreadId());
  EXPECT_TRUE(IsWindowVisible(h));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right - r.left, 275);
  EXPECT_EQ(r.bottom - r.top, 116);
  char title[64] = {};
  GetWindowTextA(h, title, sizeof title);
  EXPECT_TRUE(std::string(title) == "Check title");
  // Reading the caption from outside is recorded, but is no protocol message.
  EXPECT_SEQ(f.take(), {});
  GetWindowTextA(h, title, sizeof title);
  Seq all = f.takeAll();
  EXPECT_TRUE(!all.empty() && all.back().msg == WM_GETTEXT && all.back().sent);
}

TEST(StandinFixture, SentAndPosted) {
  Fixture f;
  HWND h = f.hwnd();
  f.clear();
  EXPECT_EQ(User(h, 0, 0), 8201);
  EXPECT_EQ(SendMessageA(h, WM_COMMAND, 40045, 0), 0);
  EXPECT_EQ(User(h, 0, 104), 0);  // nothing in the playlist: play stays stopped
  EXPECT_SEQ(f.take(), {SentUser(0, 0), SentCommand(40045), SentUser(0, 104)});
  EXPECT_SEQ(f.take(), {});  // take() cleared the record

  // A file name posted one character at a time, then a key pair.
  for (unsigned char c : std::string("a\xE9")) PostMessageA(h, WM_USER, c, 100);
  PostMessageA(h, WM_USER, 0, 100);
  PostMessageA(h, WM_KEYDOWN, 65, 30);
  PostMessageA(h, WM_KEYUP, 65, 30);
  PostMessageA(h, WM_COMMAND, 40047, 0);
  EXPECT_SEQ(f.take(), {PostedUser(97, 100), PostedUser(233, 100), PostedUser(0, 100),
                       {WM_KEYDOWN, 65, 30, false}, {WM_KEYUP, 65, 30, false},
                       PostedCommand(40047)});
  EXPECT_TRUE(f.playlist() == std::vector<std::string>{"a\xE9"});
  EXPECT_EQ(f.playState(), 0);

  // The model's accessors wait for posted messages too.
  PostMessageA(h, WM_COMMAND, 40045, 0);
  EXPECT_EQ(f.playState(), 1);
  PostMessageA(h, WM_USER, 77, 122);
  EXPECT_EQ(f.volume(), 77);
  EXPECT_SEQ(f.take(), {PostedCommand(40045), PostedUser(77, 122)});

  // Sent and negative arguments keep their 32 bits.
  EXPECT_EQ(User(h, (WPARAM)-1, 106), -1);
  EXPECT_SEQ(f.take(), {SentUser((WPARAM)-1, 106)});
  EXPECT_TRUE(Describe(SentUser(97, 100)) == "sent WM_USER(97, 100)");
  EXPECT_TRUE(Describe(PostedCommand(40045)) == "posted WM_COMMAND(40045, 0)\n" ||
        Describe(Seq{PostedCommand(40045)}) == "posted WM_COMMAND(40045, 0)\n");
}

TEST(StandinFixture, Replies) {
  Fixture f;
  HWND h = f.hwnd();
  f.replyUser(0, 0x10000);
  EXPECT_EQ(User(h, 0, 0), 0x10000);
  EXPECT_EQ(User(h, 0, 0), 0x10000);
  f.replyUserSequence(104, {3, -1});
  EXPECT_EQ(User(h, 0, 104), 3);
  EXPECT_EQ(User(h, 0, 104), -1);
  EXPECT_EQ(User(h, 0, 104), 0);  // the model again: stopped
  // An override answers sent messages only; posted ones still reach the model.
  f.replyUser(122, 5);
  PostMessageA(h, WM_USER, 99, 122);
  EXPECT_EQ(f.volume(), 99);
  EXPECT_EQ(User(h, 10, 122), 5);
  EXPECT_EQ(f.volume(), 99);
  // The script comes first, for every message, and may decline.
  f.setScript([](UINT msg, WPARAM w, LPARAM l, LRESULT* reply) {
    if (msg == WM_USER && l == 0) {
      *reply = 7;
      return true;
    }
    if (msg == WM_COMMAND && w == 40045) {
      *reply = 42;
      return true;
    }
    return false;
  });
  EXPECT_EQ(User(h, 0, 0), 7);
  EXPECT_EQ(SendMessageA(h, WM_COMMAND, 40045, 0), 42);
  EXPECT_EQ(f.playState(), 0);  // the script took the command over
  EXPECT_EQ(User(h, 0, 124), 0);
  f.setScript(nullptr);
  EXPECT_EQ(User(h, 0, 0), 0x10000);
  EXPECT_SEQ(f.take(), {SentUser(0, 0), SentUser(0, 0), SentUser(0, 104), SentUser(0, 104),
                       SentUser(0, 104), PostedUser(99, 122), SentUser(10, 122),
                       SentUser(0, 0), SentCommand(40045), SentUser(0, 124), SentUser(0, 0)});
}

TEST(StandinFixture, EqualiserPairing) {
  Fixture f;
  HWND h = f.hwnd();
  EXPECT_EQ(User(h, 3, 127), 32);
  EXPECT_EQ(User(h, 40, 128), 0);
  EXPECT_EQ(User(h, 11, 127), 0);
  EXPECT_EQ(User(h, 1, 128), 0);
  EXPECT_EQ(f.eq(3), 40);
  EXPECT_EQ(f.eq(11), 1);
  EXPECT_EQ(f.eq(4), 32);
}

TEST(StandinFixture, AlwaysOnTop) {
  Fixture f;
  HWND h = f.hwnd();
  EXPECT_TRUE(!OnTop(h));
  EXPECT_EQ(SendMessageA(h, WM_COMMAND, 40019, 0), 0);
  EXPECT_TRUE(OnTop(h));
  PostMessageA(h, WM_COMMAND, 40019, 0);
  f.clear();
  EXPECT_TRUE(!OnTop(h));
  SendMessageA(h, WM_COMMAND, 40019, 0);
  EXPECT_TRUE(OnTop(h));
  // The window's own messages of SetWindowPos are not recorded.
  EXPECT_SEQ(f.takeAll(), {SentCommand(40019)});
}

TEST(StandinFixture, Caption) {
  Fixture f;
  HWND h = f.hwnd();
  SetWindowTextA(h, "New caption");
  SetWindowTextA(h, "");
  std::vector<std::string> texts = f.setTexts();
  EXPECT_TRUE(texts == (std::vector<std::string>{"New caption", ""}));
  Seq seq = f.take();
  EXPECT_EQ(seq.size(), 2u);
  EXPECT_TRUE(seq.size() == 2 && seq[0].msg == WM_SETTEXT && seq[0].sent && seq[1].msg == WM_SETTEXT);
  EXPECT_TRUE(f.setTexts().empty());
}

// The window exports work on the window from outside; the system's own messages that this causes
// on the window's thread are no protocol messages.
TEST(StandinFixture, WindowCallsFromOutside) {
  Fixture f;
  HWND h = f.hwnd();
  f.clear();
  EXPECT_TRUE(SetWindowPos(h, nullptr, -20, -30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ShowWindow(h, SW_SHOWMINIMIZED);
  EXPECT_TRUE(IsIconic(h));
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  ShowWindow(h, SW_SHOWNORMAL);
  EXPECT_TRUE(!IsIconic(h) && !IsZoomed(h));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, -20);
  EXPECT_EQ(r.top, -30);
  EXPECT_SEQ(f.take(), {});
}

TEST(StandinFixture, Close) {
  Fixture f;
  HWND h = f.hwnd();
  EXPECT_EQ(SendMessageA(h, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(!IsWindow(h));
  EXPECT_SEQ(f.take(), {{WM_CLOSE, 0, 0, true}});
  EXPECT_EQ(User(h, 0, 0), 0);  // a stale handle answers nothing
  EXPECT_TRUE(FindWindowA("Winamp v1.x", nullptr) == nullptr);

  Fixture g;
  PostMessageA(g.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_SEQ(g.take(), {{WM_CLOSE, 0, 0, false}});
  EXPECT_TRUE(!IsWindow(g.hwnd()));
}

TEST(StandinFixture, DestroyAndMany) {
  Fixture f;
  HWND h = f.hwnd();
  f.destroyWindow();
  EXPECT_TRUE(!IsWindow(h));
  EXPECT_TRUE(f.hwnd() == h);
  EXPECT_SEQ(f.take(), {});
  EXPECT_EQ(f.playState(), 0);  // the thread has ended: read directly
  f.destroyWindow();           // twice is harmless

  // Many fixtures, one after the other, each with a fresh model and window.
  for (int i = 0; i < 30; ++i) {
    Fixture g;
    EXPECT_TRUE(FindWindowA("Winamp v1.x", nullptr) == g.hwnd());
    PostMessageA(g.hwnd(), WM_USER, 'x', 100);
    PostMessageA(g.hwnd(), WM_USER, 0, 100);
    EXPECT_EQ(g.playlist().size(), 1u);  // syncs: a sent query could overtake the posts
    EXPECT_EQ(User(g.hwnd(), 0, 124), 1);
  }
  EXPECT_TRUE(FindWindowA("Winamp v1.x", nullptr) == nullptr);
}

TEST(StandinFixture, PositionRuns) {
  Fixture f;
  HWND h = f.hwnd();
  User(h, 'a', 100);
  User(h, 0, 100);
  SendMessageA(h, WM_COMMAND, 40045, 0);
  Sleep(300);
  LRESULT pos = User(h, 0, 105);
  EXPECT_TRUE(pos >= 250 && pos < 5000);
  EXPECT_EQ(User(h, 1, 105), 215000);
  EXPECT_EQ(User(h, 2, 126), 2);
}

}  // namespace
