/*
 * Handles what a launch through the shell touches: a registry tree under HKEY_CLASSES_ROOT,
 * message boxes that would block the calling thread, and player windows of other processes.
 * BoxWatcher reads and answers boxes from a second thread, and its records reach the caller once
 * stop() has joined that thread; ShellCode wraps its own shell call in one. The process helpers
 * find player windows by class and process id, and CloseForeignPlayers uses them to close each
 * window and wait for its process.
 */
#include "launch_support.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace lyrobe_test {

std::string ExeFolder() {
  char path[MAX_PATH];
  // The length is cut back to just after the last separator: "C:\t\a.exe" has length 10 and ends
  // at 5, giving "C:\t\". A failed call gives 0 and so an empty string.
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  return std::string(path, n);
}

std::string StandinPath() { return ExeFolder() + "lyrobe-standin.exe"; }

// ---- registry ----

namespace {
constexpr char kRoot[] = "Winamp.file";
constexpr char kCommandKey[] = "Winamp.file\\shell\\Open\\command";

HKEY CreateCommandKey() {
  HKEY key = nullptr;
  // Missing parent keys are created as well, and an existing key is simply opened. The caller must
  // close the key it gets.
  LONG rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) {
    fprintf(stderr, "RegCreateKeyExA failed: %ld\n", rc);
    return nullptr;
  }
  return key;
}
}  // namespace

RegisteredCommand::RegisteredCommand() { Remove(); }
RegisteredCommand::~RegisteredCommand() { Remove(); }

void RegisteredCommand::Remove() {
  // Leaf first: RegDeleteKeyA removes only keys without subkeys.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Winamp.file\\shell\\Open\\command");
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Winamp.file\\shell\\Open");
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Winamp.file\\shell");
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kRoot);
}

void RegisteredCommand::setValue(DWORD type, const void* data, DWORD bytes) {
  HKEY key = CreateCommandKey();
  if (!key) return;
  LONG rc = RegSetValueExA(key, nullptr, 0, type, static_cast<const BYTE*>(data), bytes);
  if (rc != ERROR_SUCCESS) fprintf(stderr, "RegSetValueExA failed: %ld\n", rc);
  RegCloseKey(key);
}

void RegisteredCommand::setString(const std::string& text, DWORD type) {
  // The byte count includes the NUL: "abc" is stored as 4 bytes.
  setValue(type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void RegisteredCommand::createKeyOnly() {
  HKEY key = CreateCommandKey();
  if (key) RegCloseKey(key);
}

// ---- message boxes ----

BoxWatcher::BoxWatcher(DWORD threadId)
    : threadId_(threadId), stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  // The thread starts in the constructor's body, when all members are initialised, because run()
  // uses them at once.
  thread_ = std::thread([this] { run(); });
}

BoxWatcher::~BoxWatcher() {
  stop();
  CloseHandle(stopEvent_);
}

std::vector<SeenBox> BoxWatcher::stop() {
  // The destructor comes through here too, and joining the same thread twice would throw.
  if (!stopped_) {
    stopped_ = true;
    SetEvent(stopEvent_);
    thread_.join();
  }
  return seen_;
}

namespace {

BOOL CALLBACK CollectDialog(HWND window, LPARAM out) {
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (strcmp(cls, "#32770") == 0 && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
  }
  return TRUE;
}

// Returning TRUE goes on to the next child; FALSE ends the enumeration at the first static control
// with text, so icons and empty labels are passed over.
BOOL CALLBACK FindStaticText(HWND child, LPARAM out) {
  char cls[64] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (_stricmp(cls, "Static") != 0) return TRUE;
  char text[1024] = {};
  GetWindowTextA(child, text, sizeof text);
  if (text[0] == '\0') return TRUE;
  *reinterpret_cast<std::string*>(out) = text;
  return FALSE;
}

std::string BoxText(HWND box) {
  char text[1024] = {};
  // The message box's text control has the id 0xFFFF.
  if (GetDlgItemTextA(box, 0xFFFF, text, sizeof text) > 0) return text;
  std::string found;
  EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void BoxWatcher::run() {
  for (;;) {
    std::vector<HWND> boxes;
    EnumThreadWindows(threadId_, CollectDialog, reinterpret_cast<LPARAM>(&boxes));
    for (HWND box : boxes) {
      SeenBox seen;
      char caption[512] = {};
      GetWindowTextA(box, caption, sizeof caption);
      seen.caption = caption;
      seen.text = BoxText(box);
      seen.owner = GetWindow(box, GW_OWNER);
      seen_.push_back(seen);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      // Waits up to 5 s (500 times 10 ms) for the box to go, so that the next pass does not record
      // it a second time.
      for (int i = 0; i < 500 && IsWindow(box); ++i) Sleep(10);
    }
    // After a box the next look follows at once, as another may open right behind it; otherwise
    // the wait paces the polling at 20 ms. The manual-reset event stays signalled, so the loop
    // comes back here until a last look finds no box.
    if (WaitForSingleObject(stopEvent_, boxes.empty() ? 20 : 0) == WAIT_OBJECT_0) {
      // One last look: a box that appeared just before the stop still needs closing.
      boxes.clear();
      EnumThreadWindows(threadId_, CollectDialog, reinterpret_cast<LPARAM>(&boxes));
      if (boxes.empty()) return;
    }
  }
}

// ---- shell ----

int ShellCode(const char* file) {
  BoxWatcher watcher;  // the shell itself must not be left blocked by a box of its own
  // ShellExecuteA returns its code in the form of an HINSTANCE; values above 32 mean success.
  const int code = static_cast<int>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", file, nullptr, nullptr, SW_SHOWNORMAL)));
  watcher.stop();
  return code;
}

std::string ExpectedShellErrorText(int code) {
  switch (code) {
    case 0: return "Error: Out of Memory";
    case 2: return "Error: File not found";
    case 3: return "Error: Directory not";
    case 11: return "Fehler: Wrong format in EXE";
    // Code 5, for example, gives "Error Nr: 5 in ShellExecute".
    default: return "Error Nr: " + std::to_string(code) + " in ShellExecute";
  }
}

// ---- stand-in processes ----

namespace {

BOOL CALLBACK CollectForeignPlayer(HWND window, LPARAM out) {
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (strcmp(cls, "Winamp v1.x") == 0 && pid != GetCurrentProcessId()) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> ForeignPlayerWindows() {
  std::vector<HWND> found;
  EnumWindows(CollectForeignPlayer, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND WaitForForeignPlayer(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    std::vector<HWND> found = ForeignPlayerWindows();
    if (!found.empty()) return found.front();
    // The unsigned difference stays right when the tick count wraps. The search comes before this
    // check, so even a wait of 0 ms looks once.
    if (GetTickCount() - start > ms) return nullptr;
    Sleep(20);
  }
}

std::string ImagePathOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return "";
  char path[MAX_PATH * 2] = {};
  // Goes in as the buffer's size and comes back as the path's length without the NUL.
  DWORD size = sizeof path;
  std::string result;
  if (QueryFullProcessImageNameA(process, 0, path, &size)) result.assign(path, size);
  CloseHandle(process);
  return result;
}

WindowProcess::WindowProcess(HWND window) {
  GetWindowThreadProcessId(window, &id_);
  // The open handle keeps the process object alive after the process ends, so its exit can still
  // be seen and its id is not reused meanwhile.
  if (id_) handle_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id_);
}

WindowProcess::~WindowProcess() {
  if (handle_) CloseHandle(handle_);
}

bool WindowProcess::waitExit(DWORD ms) {
  // False means either a timeout or no handle; valid() tells the two apart.
  return handle_ && WaitForSingleObject(handle_, ms) == WAIT_OBJECT_0;
}

void CloseForeignPlayers() {
  for (HWND window : ForeignPlayerWindows()) {
    // The process must be opened before the close request, because its id can no longer be read
    // from a window that is gone.
    WindowProcess process(window);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (!process.waitExit(10000) && process.valid()) {
      fprintf(stderr, "stand-in process %lu did not end; terminating it\n", process.id());
      HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process.id());
      if (h) {
        TerminateProcess(h, 1);
        // TerminateProcess only starts the ending, so this waits up to 5 s for it to finish.
        WaitForSingleObject(h, 5000);
        CloseHandle(h);
      }
    }
  }
}

std::vector<MSG> DrainThreadQueue() {
  // The messages are taken out without being dispatched, so no window procedure runs for those
  // returned here.
  std::vector<MSG> drained;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) drained.push_back(msg);
  return drained;
}

}  // namespace lyrobe_test
