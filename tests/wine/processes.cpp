/*
 * Finds player windows owned by other processes and ends those processes. A search walks the
 * top-level windows and keeps the matching ones; waiting repeats that search until one turns up or
 * time runs out. Shutdown takes the windows one by one and terminates a process only after its
 * wait has failed.
 */
#include "processes.h"

#include <cstdio>
#include <cstring>

#include "lyrobe_dll.h"

namespace lyrobe_test {

namespace {

BOOL CALLBACK CollectForeignPlayer(HWND window, LPARAM out) {
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (strcmp(cls, LYROBE_PLAYER_WINDOW_CLASS) == 0 && pid != GetCurrentProcessId()) {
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
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The search comes first, so even ms = 0 looks once.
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
  DWORD size = sizeof path;
  std::string result;
  // On success size has changed from the buffer's capacity to the path's length without its NUL.
  if (QueryFullProcessImageNameA(process, 0, path, &size)) result.assign(path, size);
  CloseHandle(process);
  return result;
}

WindowProcess::WindowProcess(HWND window) {
  GetWindowThreadProcessId(window, &id_);
  if (id_) handle_ = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id_);
}

WindowProcess::~WindowProcess() {
  if (handle_) CloseHandle(handle_);
}

bool WindowProcess::waitExit(DWORD ms) {
  return handle_ && WaitForSingleObject(handle_, ms) == WAIT_OBJECT_0;
}

void CloseForeignPlayers() {
  for (HWND window : ForeignPlayerWindows()) {
    // Opened before the close request, because a destroyed window no longer leads to its process;
    // the open handle also keeps the id from being reused.
    WindowProcess process(window);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (!process.waitExit(10000) && process.valid()) {
      fprintf(stderr, "stand-in process %lu did not end; terminating it\n", process.id());
      HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process.id());
      if (h) {
        TerminateProcess(h, 1);
        // TerminateProcess only starts the ending, so the wait is still needed.
        WaitForSingleObject(h, 5000);
        CloseHandle(h);
      }
    }
  }
}

}  // namespace lyrobe_test
