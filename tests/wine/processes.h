// Stand-in player processes that a test starts (through the library's launch exports) and must
// end again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lyrobe_test {

// Top-level windows of the player's class that belong to another process.
std::vector<HWND> ForeignPlayerWindows();
// Waits up to `ms` for one; nullptr when none appeared.
HWND WaitForForeignPlayer(DWORD ms = 15000);
// The image path of the process that owns the window ("" when unknown).
std::string ImagePathOf(HWND window);

// A process of a window, opened for waiting (and, as a last resort, for ending it).
class WindowProcess {
 public:
  explicit WindowProcess(HWND window);
  ~WindowProcess();
  WindowProcess(const WindowProcess&) = delete;
  WindowProcess& operator=(const WindowProcess&) = delete;
  bool valid() const { return handle_ != nullptr; }
  DWORD id() const { return id_; }
  bool waitExit(DWORD ms = 10000);  // true when the process ended within the time

 private:
  DWORD id_ = 0;
  HANDLE handle_ = nullptr;
};

// Ends every stand-in process a test started, on destruction as well: asks each foreign player
// window to close and waits for its process; a process that does not end is terminated.
void CloseForeignPlayers();
class ForeignPlayerGuard {
 public:
  ForeignPlayerGuard() = default;
  ~ForeignPlayerGuard() { CloseForeignPlayers(); }
  ForeignPlayerGuard(const ForeignPlayerGuard&) = delete;
  ForeignPlayerGuard& operator=(const ForeignPlayerGuard&) = delete;
};

}  // namespace lyrobe_test
