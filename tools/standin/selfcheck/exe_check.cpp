// Checks of lyrobe-standin.exe as another process: started as the library starts a player,
// waited for with WaitForInputIdle, driven by messages, closed. Skipped when the program is not
// next to this one.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"

namespace {

std::string StandinPath() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1) + "lyrobe-standin.exe";
}

// Starts the stand-in with these options; returns its process handle, or null.
HANDLE Start(const std::string& options) {
  std::string cmd = "\"" + StandinPath() + "\" " + options;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return nullptr;
  }
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

DWORD ExitCodeOf(HANDLE process) {
  DWORD code = 999;
  if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

// The journal's lines without their time field.
std::vector<std::string> JournalLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
  return lines;
}

}  // namespace

int RunExeChecks() {
  int before = selfcheck::failures;
  if (GetFileAttributesA(StandinPath().c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::printf("lyrobe-standin.exe not found: exe checks skipped\n");
    return 0;
  }
  for (const char* bad : {"--bogus", "--pos 1", "--version x", "--title"}) {
    HANDLE p = Start(bad);
    CHECK(p != nullptr);
    CHECK_EQ(ExitCodeOf(p), 2);
  }
  CHECK(FindWindowA("Winamp v1.x", nullptr) == nullptr);

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string journal = std::string(temp) + "standin-journal.txt";
  HANDLE p = Start("--version 0x10000 --title \"Exe check\" --pos -10 20 --journal \"" + journal +
                   "\"");
  CHECK(p != nullptr);
  CHECK_EQ(WaitForInputIdle(p, 10000), 0);
  HWND h = FindWindowA("Winamp v1.x", nullptr);  // there as soon as the program is idle
  CHECK(h != nullptr);
  char title[64] = {};
  GetWindowTextA(h, title, sizeof title);
  CHECK(std::string(title) == "Exe check");
  RECT r;
  GetWindowRect(h, &r);
  CHECK_EQ(r.left, -10);
  CHECK_EQ(r.top, 20);
  CHECK_EQ(SendMessageA(h, WM_USER, 0, 0), 0x10000);
  PostMessageA(h, WM_USER, 'a', 100);
  PostMessageA(h, WM_USER, 0, 100);
  PostMessageA(h, WM_COMMAND, 40045, 0);
  Sleep(300);  // a sent message would overtake the posts: let them be handled first
  CHECK_EQ(SendMessageA(h, WM_USER, 0, 124), 1);
  CHECK_EQ(SendMessageA(h, WM_USER, 0, 104), 1);
  CHECK_EQ(SendMessageA(h, WM_USER, (WPARAM)-1, 106), -1);
  SendMessageA(h, WM_COMMAND, 40019, 0);
  CHECK((GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  SetWindowTextA(h, "Say \"hi\"\\");
  // Written line by line: readable while the program runs.
  std::vector<std::string> expected = {
      "WM_USER 0 0 sent",   "WM_USER 97 100 posted", "WM_USER 0 100 posted",
      "WM_COMMAND 40045 0 posted", "WM_USER 0 124 sent", "WM_USER 0 104 sent",
      "WM_USER -1 106 sent", "WM_COMMAND 40019 0 sent"};
  std::vector<std::string> running = JournalLines(journal);
  CHECK(running.size() == expected.size() + 1);
  for (size_t i = 0; i < expected.size() && i < running.size(); ++i) {
    if (running[i] != expected[i]) {
      ++selfcheck::failures;
      std::printf("journal line %u: \"%s\", expected \"%s\"\n", (unsigned)i, running[i].c_str(),
                  expected[i].c_str());
    }
  }
  if (running.size() == expected.size() + 1) {
    // WM_SETTEXT 0 <pointer> sent "Say \"hi\"\\"
    const std::string& line = running.back();
    const std::string tail = " sent \"Say \\\"hi\\\"\\\\\"";
    CHECK(line.rfind("WM_SETTEXT 0 ", 0) == 0);
    CHECK(line.size() > tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0);
    if (selfcheck::failures != before) std::printf("journal: %s\n", line.c_str());
  }
  PostMessageA(h, WM_CLOSE, 0, 0);
  CHECK_EQ(ExitCodeOf(p), 0);
  std::vector<std::string> all = JournalLines(journal);
  CHECK(!all.empty() && all.back() == "WM_CLOSE 0 0 posted");
  DeleteFileA(journal.c_str());
  return selfcheck::failures - before;
}
