/*
 * A worker thread polls the top-level windows of one thread, reads each visible dialog into a
 * record and posts OK to it, so that a call blocked on the box can return. The worker alone
 * touches the records and the set of handled windows until stop() has joined it, which is why no
 * lock guards them. ExpectBoxes compares such records with the wanted ones.
 */
#include "boxes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lyrobe_test {

BoxWatcher::BoxWatcher(DWORD threadId)
    : threadId_(threadId), stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  thread_ = std::thread([this] { run(); });
}

BoxWatcher::~BoxWatcher() {
  stop();
  CloseHandle(stopEvent_);
}

std::vector<SeenBox> BoxWatcher::stop() {
  // The destructor calls this again after an explicit stop(), and a second join() would throw.
  if (!stopped_) {
    stopped_ = true;
    SetEvent(stopEvent_);
    thread_.join();
  }
  return seen_;
}

namespace {

std::string ClassOf(HWND w) {
  char name[64] = {};
  const int n = GetClassNameA(w, name, sizeof name);
  return std::string(name, n > 0 ? static_cast<size_t>(n) : 0u);
}

std::string TextOf(HWND w) {
  char text[1024] = {};
  const int n = GetWindowTextA(w, text, sizeof text);
  return std::string(text, n > 0 ? static_cast<size_t>(n) : 0u);
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM out) {
  if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
  }
  return TRUE;
}

SeenBox Read(HWND box) {
  SeenBox seen;
  seen.caption = TextOf(box);
  seen.owner = GetWindow(box, GW_OWNER);
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const std::string cls = ClassOf(c);
    if (cls == "Button") {
      seen.buttonIds.push_back(GetDlgCtrlID(c));
    } else if (_stricmp(cls.c_str(), "Static") == 0) {
      if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        seen.hasIcon = seen.hasIcon || SendMessageA(c, STM_GETICON, 0, 0) != 0;
      } else {
        seen.texts.push_back(TextOf(c));
      }
    }
  }
  // The message box's text control has the id 0xFFFF.
  if (HWND label = GetDlgItem(box, 0xFFFF)) seen.text = TextOf(label);
  // Without text from that control, the first static that is not empty supplies the message.
  for (size_t i = 0; i < seen.texts.size() && seen.text.empty(); ++i) seen.text = seen.texts[i];
  return seen;
}

}  // namespace

void BoxWatcher::run() {
  for (;;) {
    std::vector<HWND> boxes;
    EnumThreadWindows(threadId_, CollectDialog, reinterpret_cast<LPARAM>(&boxes));
    for (HWND box : boxes) {
      // A box that outlives the wait below is found again, but is recorded and answered only once.
      if (pressed_.count(box)) continue;
      pressed_.insert(box);
      seen_.push_back(Read(box));
      // Posting returns at once, so the watcher never hangs on the box's own thread.
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      for (int i = 0; i < 500 && IsWindow(box); ++i) Sleep(10);
    }
    // The event is manual-reset: it stays signalled, so a pass that finds a fresh box still ends
    // here later.
    if (WaitForSingleObject(stopEvent_, boxes.empty() ? 10 : 0) == WAIT_OBJECT_0) {
      // One last look: a box that appeared just before the stop still needs closing.
      boxes.clear();
      EnumThreadWindows(threadId_, CollectDialog, reinterpret_cast<LPARAM>(&boxes));
      bool fresh = false;
      for (HWND box : boxes) fresh = fresh || !pressed_.count(box);
      if (!fresh) return;
    }
  }
}

void ExpectBoxes(const std::vector<SeenBox>& want, const std::vector<SeenBox>& got) {
  // A size mismatch returns here, which keeps got[i] in range below.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].caption, want[i].caption);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].owner, want[i].owner);
  }
}

}  // namespace lyrobe_test
