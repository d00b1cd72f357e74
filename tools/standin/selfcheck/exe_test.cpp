// Checks of lyrobe-standin.exe as another process: started as the library starts a player,
// waited for with WaitForInputIdle, driven by messages, closed. The program must be next to this
// one (the 64-bit build copies the 32-bit stand-in there).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace {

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
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

std::string FileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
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

std::string TempFile(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name;
}

class StandinExe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetFileAttributesA(StandinPath().c_str()), INVALID_FILE_ATTRIBUTES)
        << StandinPath() << " is missing";
  }
};

// A bad option: exit 2 and one line naming it, and no window.
struct BadOption {
  const char* options;
  const char* named;
};

class StandinBadOption : public StandinExe, public ::testing::WithParamInterface<BadOption> {};

TEST_P(StandinBadOption, ExitsTwoNamingIt) {
  const std::string said = TempFile("standin-said.txt");
  HANDLE p = Start(GetParam().options, said);
  ASSERT_TRUE(p != nullptr);
  EXPECT_EQ(ExitCodeOf(p), 2u);
  EXPECT_EQ(FileText(said), std::string("lyrobe-standin: bad option or value: ") + GetParam().named +
                                " (lyrobe-standin --help lists the options)\n");
  EXPECT_TRUE(FindWindowA("Winamp v1.x", nullptr) == nullptr);
  DeleteFileA(said.c_str());
}

INSTANTIATE_TEST_SUITE_P(Options, StandinBadOption,
                         ::testing::Values(BadOption{"--bogus", "--bogus"},
                                           BadOption{"--pos 1", "--pos"},
                                           BadOption{"--version x", "--version"},
                                           BadOption{"--title", "--title"},
                                           BadOption{"--hang-on x", "--hang-on"},
                                           BadOption{"--hang-on command:70000", "--hang-on"},
                                           BadOption{"--delay -1", "--delay"},
                                           BadOption{"--exit-after x", "--exit-after"}));

// --help: the usage on stdout, exit 0, no window.
TEST_F(StandinExe, HelpListsTheOptions) {
  const std::string said = TempFile("standin-said.txt");
  HANDLE helped = Start("--help", said);
  ASSERT_TRUE(helped != nullptr);
  EXPECT_EQ(ExitCodeOf(helped), 0u);
  const std::string help = FileText(said);
  EXPECT_TRUE(help.rfind("usage: lyrobe-standin [OPTION...]\n", 0) == 0) << help;
  for (const char* option : {"--hang-on SELECTOR", "--hang-on command:ID", "--delay MS",
                             "--exit-after N", "--journal FILE"})
    EXPECT_TRUE(help.find(option) != std::string::npos) << option;
  EXPECT_TRUE(FindWindowA("Winamp v1.x", nullptr) == nullptr);
  DeleteFileA(said.c_str());
}

TEST_F(StandinExe, AnswersAndJournalsAsAnotherProcess) {
  std::string journal = TempFile("standin-journal.txt");
  HANDLE p = Start("--version 0x10000 --title \"Exe check\" --pos -10 20 --journal \"" + journal +
                   "\"");
  ASSERT_TRUE(p != nullptr);
  EXPECT_EQ(WaitForInputIdle(p, 10000), 0u);
  HWND h = FindWindowA("Winamp v1.x", nullptr);  // there as soon as the program is idle
  EXPECT_TRUE(h != nullptr);
  char title[64] = {};
  GetWindowTextA(h, title, sizeof title);
  EXPECT_TRUE(std::string(title) == "Exe check");
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, -10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0x10000);
  PostMessageA(h, WM_USER, 'a', 100);
  PostMessageA(h, WM_USER, 0, 100);
  PostMessageA(h, WM_COMMAND, 40045, 0);
  Sleep(300);  // a sent message would overtake the posts: let them be handled first
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 124), 1);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 104), 1);
  EXPECT_EQ(SendMessageA(h, WM_USER, (WPARAM)-1, 106), -1);
  SendMessageA(h, WM_COMMAND, 40019, 0);
  EXPECT_TRUE((GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  SetWindowTextA(h, "Say \"hi\"\\");
  // Written line by line: readable while the program runs.
  std::vector<std::string> expected = {
      "WM_USER 0 0 sent",   "WM_USER 97 100 posted", "WM_USER 0 100 posted",
      "WM_COMMAND 40045 0 posted", "WM_USER 0 124 sent", "WM_USER 0 104 sent",
      "WM_USER -1 106 sent", "WM_COMMAND 40019 0 sent"};
  std::vector<std::string> running = JournalLines(journal);
  EXPECT_TRUE(running.size() == expected.size() + 1);
  for (size_t i = 0; i < expected.size() && i < running.size(); ++i)
    EXPECT_EQ(running[i], expected[i]) << "journal line " << i;
  if (running.size() == expected.size() + 1) {
    // WM_SETTEXT 0 <pointer> sent "Say \"hi\"\\"
    const std::string& line = running.back();
    const std::string tail = " sent \"Say \\\"hi\\\"\\\\\"";
    EXPECT_TRUE(line.rfind("WM_SETTEXT 0 ", 0) == 0) << "journal: " << line;
    EXPECT_TRUE(line.size() > tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        << "journal: " << line;
  }
  PostMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCodeOf(p), 0u);
  std::vector<std::string> all = JournalLines(journal);
  EXPECT_TRUE(!all.empty() && all.back() == "WM_CLOSE 0 0 posted");
  DeleteFileA(journal.c_str());
}

std::string Caption(HWND h) {
  char title[128] = {};
  GetWindowTextA(h, title, sizeof title);
  return title;
}

void PostName(HWND h, const char* name) {
  for (const char* p = name; *p; ++p) PostMessageA(h, WM_USER, static_cast<unsigned char>(*p), 100);
  PostMessageA(h, WM_USER, 0, 100);
}

// The caption names the current entry (its file's name) once the entry changes; the title and a
// caption set from outside stand until then; emptying the list leaves the caption, and the next
// first entry names itself. The program's own caption changes are not messages from outside:
// the journal shows none.
TEST_F(StandinExe, CaptionNamesTheCurrentEntry) {
  std::string journal = TempFile("standin-caption-journal.txt");
  HANDLE p = Start("--title \"Exe caption\" --journal \"" + journal + "\"");
  ASSERT_TRUE(p != nullptr);
  EXPECT_EQ(WaitForInputIdle(p, 10000), 0u);
  HWND h = FindWindowA("Winamp v1.x", nullptr);
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(Caption(h), "Exe caption");
  PostName(h, "C:\\Music\\one.mp3");
  Sleep(300);  // the posts first
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 124), 1);
  EXPECT_EQ(Caption(h), "one.mp3");
  SetWindowTextA(h, "Set from outside");
  PostName(h, "C:\\Music\\two.mp3");
  Sleep(300);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 124), 2);
  EXPECT_EQ(Caption(h), "Set from outside");  // the entry is still the first one
  SendMessageA(h, WM_COMMAND, 40048, 0);
  EXPECT_EQ(Caption(h), "two.mp3");
  SendMessageA(h, WM_COMMAND, 40044, 0);
  EXPECT_EQ(Caption(h), "one.mp3");
  SendMessageA(h, WM_USER, 0, 101);
  EXPECT_EQ(Caption(h), "one.mp3");
  PostName(h, "D:\\four.mp3");
  Sleep(300);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 124), 1);
  EXPECT_EQ(Caption(h), "four.mp3");  // the first entry of the emptied list
  SetWindowTextA(h, "Set from outside");
  SendMessageA(h, WM_USER, 0, 121);  // the same place: not another entry
  EXPECT_EQ(Caption(h), "Set from outside");
  std::vector<std::string> expected;
  auto posted = [&](const char* name) {
    for (const char* c = name; *c; ++c)
      expected.push_back("WM_USER " + std::to_string(static_cast<unsigned char>(*c)) + " 100 posted");
    expected.push_back("WM_USER 0 100 posted");
  };
  posted("C:\\Music\\one.mp3");
  expected.push_back("WM_USER 0 124 sent");
  expected.push_back("WM_SETTEXT (from outside)");
  posted("C:\\Music\\two.mp3");
  for (const char* line : {"WM_USER 0 124 sent", "WM_COMMAND 40048 0 sent",
                           "WM_COMMAND 40044 0 sent", "WM_USER 0 101 sent"})
    expected.push_back(line);
  posted("D:\\four.mp3");
  expected.push_back("WM_USER 0 124 sent");
  expected.push_back("WM_SETTEXT (from outside)");
  expected.push_back("WM_USER 0 121 sent");
  std::vector<std::string> lines = JournalLines(journal);
  for (std::string& line : lines)
    if (line.rfind("WM_SETTEXT 0 ", 0) == 0 && line.find(" sent \"Set from outside\"") != std::string::npos)
      line = "WM_SETTEXT (from outside)";
  EXPECT_EQ(lines, expected);
  PostMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCodeOf(p), 0u);
  DeleteFileA(journal.c_str());
}

}  // namespace
