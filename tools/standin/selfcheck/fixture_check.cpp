// Self-check of the stand-in fixture: drives Fixture windows from this (main) thread, the way the
// library's tests do, and checks the recorded sequences and the replies. Exit status 0 when all
// checks pass. Run under Wine: scripts/wine-run.sh build/win/bin/standin_selfcheck.exe
#include <cstdio>
#include <string>
#include <vector>

#include "check.h"
#include "standin_fixture.h"

using namespace standin;

namespace {

using Seq = std::vector<Recorded>;

#define CHECK_SEQ(actual, ...)                                                         \
  do {                                                                                 \
    Seq a_ = (actual), e_ = __VA_ARGS__;                                               \
    if (a_ != e_) {                                                                    \
      ++selfcheck::failures;                                                           \
      std::printf("%s:%d: recorded\n%sexpected\n%s", __FILE__, __LINE__,               \
                  Describe(a_).c_str(), Describe(e_).c_str());                         \
    }                                                                                  \
  } while (0)

LRESULT User(HWND h, WPARAM arg, LPARAM sel) { return SendMessageA(h, WM_USER, arg, sel); }
bool OnTop(HWND h) { return (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

void Window() {
  Fixture f("Check title");
  HWND h = f.hwnd();
  CHECK(h != nullptr);
  CHECK(FindWindowA("Winamp v1.x", nullptr) == h);
  CHECK(GetWindowThreadProcessId(h, nullptr) == f.threadId());
  CHECK(f.threadId() != GetCurrentThreadId());
  CHECK(IsWindowVisible(h));
  RECT r;
  GetWindowRect(h, &r);
  CHECK_EQ(r.left, 100);
  CHECK_EQ(r.top, 100);
  CHECK_EQ(r.right - r.left, 275);
  CHECK_EQ(r.bottom - r.top, 116);
  char title[64] = {};
  GetWindowTextA(h, title, sizeof title);
  CHECK(std::string(title) == "Check title");
  // Reading the caption from outside is recorded, but is no protocol message.
  CHECK_SEQ(f.take(), {});
  GetWindowTextA(h, title, sizeof title);
  Seq all = f.takeAll();
  CHECK(!all.empty() && all.back().msg == WM_GETTEXT && all.back().sent);
}

void SentAndPosted() {
  Fixture f;
  HWND h = f.hwnd();
  f.clear();
  CHECK_EQ(User(h, 0, 0), 8201);
  CHECK_EQ(SendMessageA(h, WM_COMMAND, 40045, 0), 0);
  CHECK_EQ(User(h, 0, 104), 0);  // nothing in the playlist: play stays stopped
  CHECK_SEQ(f.take(), {SentUser(0, 0), SentCommand(40045), SentUser(0, 104)});
  CHECK_SEQ(f.take(), {});  // take() cleared the record

  // A file name posted one character at a time, then a key pair.
  for (unsigned char c : std::string("a\xE9")) PostMessageA(h, WM_USER, c, 100);
  PostMessageA(h, WM_USER, 0, 100);
  PostMessageA(h, WM_KEYDOWN, 65, 30);
  PostMessageA(h, WM_KEYUP, 65, 30);
  PostMessageA(h, WM_COMMAND, 40047, 0);
  CHECK_SEQ(f.take(), {PostedUser(97, 100), PostedUser(233, 100), PostedUser(0, 100),
                       {WM_KEYDOWN, 65, 30, false}, {WM_KEYUP, 65, 30, false},
                       PostedCommand(40047)});
  CHECK(f.playlist() == std::vector<std::string>{"a\xE9"});
  CHECK_EQ(f.playState(), 0);

  // The model's accessors wait for posted messages too.
  PostMessageA(h, WM_COMMAND, 40045, 0);
  CHECK_EQ(f.playState(), 1);
  PostMessageA(h, WM_USER, 77, 122);
  CHECK_EQ(f.volume(), 77);
  CHECK_SEQ(f.take(), {PostedCommand(40045), PostedUser(77, 122)});

  // Sent and negative arguments keep their 32 bits.
  CHECK_EQ(User(h, (WPARAM)-1, 106), -1);
  CHECK_SEQ(f.take(), {SentUser((WPARAM)-1, 106)});
  CHECK(Describe(SentUser(97, 100)) == "sent WM_USER(97, 100)");
  CHECK(Describe(PostedCommand(40045)) == "posted WM_COMMAND(40045, 0)\n" ||
        Describe(Seq{PostedCommand(40045)}) == "posted WM_COMMAND(40045, 0)\n");
}

void Replies() {
  Fixture f;
  HWND h = f.hwnd();
  f.replyUser(0, 0x10000);
  CHECK_EQ(User(h, 0, 0), 0x10000);
  CHECK_EQ(User(h, 0, 0), 0x10000);
  f.replyUserSequence(104, {3, -1});
  CHECK_EQ(User(h, 0, 104), 3);
  CHECK_EQ(User(h, 0, 104), -1);
  CHECK_EQ(User(h, 0, 104), 0);  // the model again: stopped
  // An override answers sent messages only; posted ones still reach the model.
  f.replyUser(122, 5);
  PostMessageA(h, WM_USER, 99, 122);
  CHECK_EQ(f.volume(), 99);
  CHECK_EQ(User(h, 10, 122), 5);
  CHECK_EQ(f.volume(), 99);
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
  CHECK_EQ(User(h, 0, 0), 7);
  CHECK_EQ(SendMessageA(h, WM_COMMAND, 40045, 0), 42);
  CHECK_EQ(f.playState(), 0);  // the script took the command over
  CHECK_EQ(User(h, 0, 124), 0);
  f.setScript(nullptr);
  CHECK_EQ(User(h, 0, 0), 0x10000);
  CHECK_SEQ(f.take(), {SentUser(0, 0), SentUser(0, 0), SentUser(0, 104), SentUser(0, 104),
                       SentUser(0, 104), PostedUser(99, 122), SentUser(10, 122),
                       SentUser(0, 0), SentCommand(40045), SentUser(0, 124), SentUser(0, 0)});
}

void EqualiserPairing() {
  Fixture f;
  HWND h = f.hwnd();
  CHECK_EQ(User(h, 3, 127), 32);
  CHECK_EQ(User(h, 40, 128), 0);
  CHECK_EQ(User(h, 11, 127), 0);
  CHECK_EQ(User(h, 1, 128), 0);
  CHECK_EQ(f.eq(3), 40);
  CHECK_EQ(f.eq(11), 1);
  CHECK_EQ(f.eq(4), 32);
}

void AlwaysOnTop() {
  Fixture f;
  HWND h = f.hwnd();
  CHECK(!OnTop(h));
  CHECK_EQ(SendMessageA(h, WM_COMMAND, 40019, 0), 0);
  CHECK(OnTop(h));
  PostMessageA(h, WM_COMMAND, 40019, 0);
  f.clear();
  CHECK(!OnTop(h));
  SendMessageA(h, WM_COMMAND, 40019, 0);
  CHECK(OnTop(h));
  // The window's own messages of SetWindowPos are not recorded.
  CHECK_SEQ(f.takeAll(), {SentCommand(40019)});
}

void Caption() {
  Fixture f;
  HWND h = f.hwnd();
  SetWindowTextA(h, "New caption");
  SetWindowTextA(h, "");
  std::vector<std::string> texts = f.setTexts();
  CHECK(texts == (std::vector<std::string>{"New caption", ""}));
  Seq seq = f.take();
  CHECK_EQ(seq.size(), 2);
  CHECK(seq.size() == 2 && seq[0].msg == WM_SETTEXT && seq[0].sent && seq[1].msg == WM_SETTEXT);
  CHECK(f.setTexts().empty());
}

// The window exports work on the window from outside; the system's own messages that this causes
// on the window's thread are no protocol messages.
void WindowCallsFromOutside() {
  Fixture f;
  HWND h = f.hwnd();
  f.clear();
  CHECK(SetWindowPos(h, nullptr, -20, -30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ShowWindow(h, SW_SHOWMINIMIZED);
  CHECK(IsIconic(h));
  ShowWindow(h, SW_SHOWMAXIMIZED);
  CHECK(IsZoomed(h));
  ShowWindow(h, SW_SHOWNORMAL);
  CHECK(!IsIconic(h) && !IsZoomed(h));
  RECT r;
  GetWindowRect(h, &r);
  CHECK_EQ(r.left, -20);
  CHECK_EQ(r.top, -30);
  CHECK_SEQ(f.take(), {});
}

void Close() {
  Fixture f;
  HWND h = f.hwnd();
  CHECK_EQ(SendMessageA(h, WM_CLOSE, 0, 0), 0);
  CHECK(!IsWindow(h));
  CHECK_SEQ(f.take(), {{WM_CLOSE, 0, 0, true}});
  CHECK_EQ(User(h, 0, 0), 0);  // a stale handle answers nothing
  CHECK(FindWindowA("Winamp v1.x", nullptr) == nullptr);

  Fixture g;
  PostMessageA(g.hwnd(), WM_CLOSE, 0, 0);
  CHECK_SEQ(g.take(), {{WM_CLOSE, 0, 0, false}});
  CHECK(!IsWindow(g.hwnd()));
}

void DestroyAndMany() {
  Fixture f;
  HWND h = f.hwnd();
  f.destroyWindow();
  CHECK(!IsWindow(h));
  CHECK(f.hwnd() == h);
  CHECK_SEQ(f.take(), {});
  CHECK_EQ(f.playState(), 0);  // the thread has ended: read directly
  f.destroyWindow();           // twice is harmless

  // Many fixtures, one after the other, each with a fresh model and window.
  for (int i = 0; i < 30; ++i) {
    Fixture g;
    CHECK(FindWindowA("Winamp v1.x", nullptr) == g.hwnd());
    PostMessageA(g.hwnd(), WM_USER, 'x', 100);
    PostMessageA(g.hwnd(), WM_USER, 0, 100);
    CHECK_EQ(g.playlist().size(), 1);  // syncs: a sent query could overtake the posts
    CHECK_EQ(User(g.hwnd(), 0, 124), 1);
  }
  CHECK(FindWindowA("Winamp v1.x", nullptr) == nullptr);
}

void PositionRuns() {
  Fixture f;
  HWND h = f.hwnd();
  User(h, 'a', 100);
  User(h, 0, 100);
  SendMessageA(h, WM_COMMAND, 40045, 0);
  Sleep(300);
  LRESULT pos = User(h, 0, 105);
  CHECK(pos >= 250 && pos < 5000);
  CHECK_EQ(User(h, 1, 105), 215000);
  CHECK_EQ(User(h, 2, 126), 2);
}

}  // namespace

int main() {
  RunModelChecks();
  Window();
  SentAndPosted();
  Replies();
  EqualiserPairing();
  AlwaysOnTop();
  Caption();
  WindowCallsFromOutside();
  Close();
  DestroyAndMany();
  PositionRuns();
  RunExeChecks();
  std::printf("standin selfcheck: %d failures\n", selfcheck::failures);
  return selfcheck::failures == 0 ? 0 : 1;
}
