// The one message-box watcher: while a thread is blocked in an export that shows a box, a
// watcher thread finds each box (dialog class #32770) of that thread, reads what it shows and
// presses OK.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace lyrobe_test {

// A message box as the watcher found it.
struct SeenBox {
  std::string caption;
  std::string text;                // the message (the box's text control)
  HWND owner = nullptr;            // GetWindow(GW_OWNER)
  std::vector<std::string> texts;  // the text of every static control but icons, in order
  std::vector<int> buttonIds;      // the ids of its buttons, in order
  bool hasIcon = false;            // an icon control with an icon in it
};

class BoxWatcher {
 public:
  explicit BoxWatcher(DWORD threadId = GetCurrentThreadId());
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;
  // Stops watching and returns every box seen, in order.
  std::vector<SeenBox> stop();

 private:
  void run();
  DWORD threadId_;
  HANDLE stopEvent_;
  std::set<HWND> pressed_;
  std::vector<SeenBox> seen_;
  std::thread thread_;
  bool stopped_ = false;
};

// Compares caption, text and owner of each box.
void ExpectBoxes(const std::vector<SeenBox>& want, const std::vector<SeenBox>& got);

}  // namespace lyrobe_test
