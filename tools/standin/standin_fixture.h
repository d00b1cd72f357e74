// The stand-in player as an in-process test fixture.
//
// A window of class "Winamp v1.x" on a thread of its own, with its own message loop. Every
// message that reaches the window from outside is recorded (message, wParam, lParam, sent or
// posted); replies come from a per-test script when it has one for the message, otherwise from
// the small player model that the standalone stand-in uses too.
#pragma once

#include <windows.h>

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

struct Recorded {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool sent;  // true: SendMessage from another thread; false: taken from the queue (posted)

  bool operator==(const Recorded& o) const {
    return msg == o.msg && wParam == o.wParam && lParam == o.lParam && sent == o.sent;
  }
};

// Shorthands for expected sequences.
inline Recorded SentUser(WPARAM arg, LPARAM sel) { return {WM_USER, arg, sel, true}; }
inline Recorded PostedUser(WPARAM arg, LPARAM sel) { return {WM_USER, arg, sel, false}; }
inline Recorded SentCommand(WPARAM id) { return {WM_COMMAND, id, 0, true}; }
inline Recorded PostedCommand(WPARAM id) { return {WM_COMMAND, id, 0, false}; }

std::string Describe(const Recorded& r);                 // "sent WM_USER(97, 100)"
std::string Describe(const std::vector<Recorded>& seq);  // one per line
void PrintTo(const Recorded& r, std::ostream* os);       // GoogleTest prints Describe(r)

// A script answers a message in place of the model: return true and set *reply to take over.
using Script = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* reply)>;

class Fixture {
 public:
  // Creates the thread and its window and waits until the window exists.
  // The window is created visible (SW_SHOWNORMAL) at 100,100 with size 275x116.
  explicit Fixture(const char* title = "Stand-in player");
  ~Fixture();  // destroys the window (if still alive) and joins the thread
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  HWND hwnd() const;
  DWORD threadId() const;

  void setScript(Script script);  // replaces the script; nullptr clears it
  // Reply `value` to every sent user message with this selector (wins over the model).
  void replyUser(LPARAM selector, LRESULT value);
  // Reply with the values in turn, one per message of this selector; then the model again.
  // Both answer sent messages only (a posted one still reaches the model), after the script;
  // each call replaces what an earlier one set for the selector.
  void replyUserSequence(LPARAM selector, std::vector<LRESULT> values);

  // Waits until the window's thread has handled every message posted to it before this call
  // (posts a private marker and waits for the loop to reach it), then returns the protocol
  // messages recorded since the last take/clear and clears the record. Protocol messages:
  // WM_COMMAND, WM_USER, WM_CLOSE, WM_KEYDOWN, WM_KEYUP, WM_SETTEXT.
  std::vector<Recorded> take();
  std::vector<Recorded> takeAll();  // the same with every recorded message, not only protocol
  void clear();                     // sync as take(), then drop the record
  // The texts of the WM_SETTEXT messages recorded since the last take/clear, in order (the
  // record itself holds only their pointers). Call it before take(), which drops them too.
  std::vector<std::string> setTexts();

  // Destroys the window from its own thread (DestroyWindow) and waits; hwnd() stays the old,
  // now stale handle. The thread ends.
  void destroyWindow();

  // The model's state, read on the window's thread, so after every message posted to it before
  // the call. Never call these, take() or clear() from a script: the script runs on the
  // window's thread, which would wait for itself.
  int playState();                        // 0 stopped, 1 playing, 3 paused
  std::vector<std::string> playlist();    // entries in order
  int playlistPos();                      // current entry, from 0
  int volume();
  int panning();
  int eq(int position);                   // 0..12; 11 = on, 12 = auto-load

  // ... implementation details
 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace standin
