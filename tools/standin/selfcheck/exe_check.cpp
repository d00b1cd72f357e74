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

// Each run begins with Start, which finds the program through StandinPath in this executable's own
// directory, and ends with ExitCodeOf, which waits for the process and closes its handle.
// RunExeChecks first makes runs that end by themselves and reads their output with FileText, then
// one run whose window stays open for messages while JournalLines reads its journal. Failures add
// to the shared selfcheck::failures, and only the number added here is returned. The window is
// looked up by class name alone, so the checks need no other window of that class.
std::string StandinPath() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1) + "lyrobe-standin.exe";
}

// Starts the stand-in with these options; returns its process handle, or null. With errFile,
// its standard output and error go to that file.
HANDLE Start(const std::string& options, const std::string& errFile = "") {
  std::string cmd = "\"" + StandinPath() + "\" " + options;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  HANDLE err = INVALID_HANDLE_VALUE;
  if (!errFile.empty()) {
    // TRUE makes the file handle inheritable; without it the child could not write to the file.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    err = CreateFileA(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = err;
    si.hStdError = err;
  }
  PROCESS_INFORMATION pi;
  BOOL made = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, err != INVALID_HANDLE_VALUE, 0,
                             nullptr, nullptr, &si, &pi);
  if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
  if (!made) return nullptr;
  // Only the process handle goes to the caller, who owns it until ExitCodeOf closes it.
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

std::string FileText(const std::string& file) {
  // Binary mode keeps line ends as written, so a "\r\n" would not match the "\n" the checks
  // expect.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

DWORD ExitCodeOf(HANDLE process) {
  // 999 remains when the process has not ended after 10 seconds, so a hang fails the comparison
  // with 0 or 2. The handle is closed either way and must not be used again.
  DWORD code = 999;
  if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

// The journal's lines without their time field.
std::vector<std::string> JournalLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // Cuts through the first space: "12 WM_USER 0 0 sent" becomes "WM_USER 0 0 sent". A line with no
  // space stays whole, since npos + 1 wraps to 0.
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
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string said = std::string(temp) + "standin-said.txt";
  // A bad option: exit 2 and one line naming it.
  const struct {
    // The cases cover an unknown option, missing values, and values that are malformed or out of
    // range: 70000 does not fit in 16 bits.
    const char* options;
    const char* named;
  } bad[] = {{"--bogus", "--bogus"},         {"--pos 1", "--pos"},
             {"--version x", "--version"},   {"--title", "--title"},
             {"--hang-on x", "--hang-on"},   {"--hang-on command:70000", "--hang-on"},
             {"--delay -1", "--delay"},      {"--exit-after x", "--exit-after"}};
  for (const auto& b : bad) {
    HANDLE p = Start(b.options, said);
    CHECK(p != nullptr);
    CHECK_EQ(ExitCodeOf(p), 2);
    const std::string want = std::string("lyrobe-standin: bad option or value: ") + b.named +
                             " (lyrobe-standin --help lists the options)\n";
    // The whole text is compared, so extra output on either stream fails too.
    if (FileText(said) != want) {
      ++selfcheck::failures;
      std::printf("%s: said \"%s\"\n", b.options, FileText(said).c_str());
    }
  }
  CHECK(FindWindowA("Winamp v1.x", nullptr) == nullptr);
  // --help: the usage on stdout, exit 0, no window.
  HANDLE helped = Start("--help", said);
  CHECK_EQ(ExitCodeOf(helped), 0);
  const std::string help = FileText(said);
  CHECK(help.rfind("usage: lyrobe-standin [OPTION...]\n", 0) == 0);
  for (const char* option : {"--hang-on SELECTOR", "--hang-on command:ID", "--delay MS",
                             "--exit-after N", "--journal FILE"})
    CHECK(help.find(option) != std::string::npos);
  CHECK(FindWindowA("Winamp v1.x", nullptr) == nullptr);
  DeleteFileA(said.c_str());

  std::string journal = std::string(temp) + "standin-journal.txt";
  HANDLE p = Start("--version 0x10000 --title \"Exe check\" --pos -10 20 --journal \"" + journal +
                   "\"");
  CHECK(p != nullptr);
  CHECK_EQ(WaitForInputIdle(p, 10000), 0);
  HWND h = FindWindowA("Winamp v1.x", nullptr);  // there as soon as the program is idle
  CHECK(h != nullptr);
  char title[64] = {};
  // Across processes this reads the caption without sending WM_GETTEXT, so the journal gains no
  // line.
  GetWindowTextA(h, title, sizeof title);
  CHECK(std::string(title) == "Exe check");
  RECT r;
  GetWindowRect(h, &r);
  CHECK_EQ(r.left, -10);
  CHECK_EQ(r.top, 20);
  CHECK_EQ(SendMessageA(h, WM_USER, 0, 0), 0x10000);
  // 'a' and the closing 0 add one entry, so selector 124 answers 1 below; command 40045 then
  // starts play, so 104 answers 1.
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
  // The extra line is the WM_SETTEXT, checked apart because its pointer differs between runs.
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
    // The size test comes first because the unsigned subtraction would wrap on a shorter line.
    CHECK(line.size() > tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0);
    if (selfcheck::failures != before) std::printf("journal: %s\n", line.c_str());
  }
  PostMessageA(h, WM_CLOSE, 0, 0);
  CHECK_EQ(ExitCodeOf(p), 0);
  // Read again only after the exit, when the line for the posted close must be the last.
  std::vector<std::string> all = JournalLines(journal);
  CHECK(!all.empty() && all.back() == "WM_CLOSE 0 0 posted");
  DeleteFileA(journal.c_str());
  return selfcheck::failures - before;
}
