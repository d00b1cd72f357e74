#include "queues.h"

#include <windows.h>

namespace lyrobe_test {

std::vector<standin::Recorded> TakeThreadMessages() {
  std::vector<standin::Recorded> got;
  MSG m;
  // (HWND)-1 selects the messages that carry no window: those posted to the thread itself.
  while (PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
    got.push_back({m.message, m.wParam, m.lParam, false});
  }
  return got;
}

}  // namespace lyrobe_test
