// Helpers of the launch, box and stack tests: the registered open command in the test prefix,
// a watcher that reads and closes message boxes, and the stand-in player processes that a test
// starts and must end again.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace lyrobe_test {

// The test program's folder as a Windows path, with a trailing backslash.
std::string ExeFolder();
// The standalone stand-in player next to the test program.
std::string StandinPath();

// The open command of the player's files under HKEY_CLASSES_ROOT\Winamp.file\shell\Open\command.
// The whole Winamp.file tree is removed on construction and again on destruction, so every test
// starts from "no key" and leaves nothing behind.
class RegisteredCommand {
 public:
  RegisteredCommand();
  ~RegisteredCommand();
  RegisteredCommand(const RegisteredCommand&) = delete;
  RegisteredCommand& operator=(const RegisteredCommand&) = delete;

  // Writes the default value with RegSetValueExA: `bytes` bytes of `data` of this type.
  void setValue(DWORD type, const void* data, DWORD bytes);
  // A string value with its NUL.
  void setString(const std::string& text, DWORD type = REG_SZ);
  // The key alone, without a default value.
  void createKeyOnly();
  static void Remove();
};

// A message box as the watcher found it.
struct SeenBox {
  std::string caption;
  std::string text;
  HWND owner;
};

// Watches one thread's top-level windows for message boxes (dialog class #32770) while that
// thread is blocked in an export; reads each box's caption, text and owner, then presses OK.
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
  std::vector<SeenBox> seen_;
  std::thread thread_;
  bool stopped_ = false;
};

// The code ShellExecuteA gives for "open" of this file (owner 0, no parameters), asked directly so
// that a test expects the code this Wine gives. Only for files that do not open.
int ShellCode(const char* file);

// The text the library's error box shows for a shell code, written out here independently.
std::string ExpectedShellErrorText(int code);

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

// Drops every message waiting in the calling thread's own queue; returns them for inspection.
std::vector<MSG> DrainThreadQueue();

}  // namespace lyrobe_test
