// Launching, opening and closing the player through the exports, with the open command written
// into the test prefix's registry, the real shell, real processes of the standalone stand-in
// and real message boxes, read and closed from a watcher thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "boxes.h"
#include "paths.h"
#include "processes.h"
#include "registry.h"
#include "shell.h"
#include "lyrobe_dll.h"
#include "standin_fixture.h"

namespace {

using lyrobe_test::Lib;
using lyrobe_test::Wide;
using lyrobe_test::BoxWatcher;
using lyrobe_test::ExpectedShellErrorText;
using lyrobe_test::RegisteredCommand;
using lyrobe_test::SeenBox;
using lyrobe_test::ShellCode;
using lyrobe_test::StandinPath;
using lyrobe_test::WindowProcess;
using Seq = std::vector<standin::Recorded>;

constexpr const char* kCaption = lyrobe_test::kShellErrorCaption;

int StartWinamp() { return Wide(Lib().StartWinamp)(); }
int StartWinampAndWait() { return Wide(Lib().StartWinampAndWait)(); }
int OpenWinampFile(const char* f) { return Wide(Lib().OpenWinampFile)(f); }
int CloseWinAmp() { return Lib().CloseWinAmp(); }
HWND WinampWindow() { return Lib().WinampWindow(); }
int AmpFound() { return Wide(Lib().AmpFound)(); }
int FindWinamp() { return Wide(Lib().FindWinamp)(); }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The program of the one stand-in process a test started, or "" when none appeared.
std::string StartedProgram() {
  HWND w = lyrobe_test::WaitForForeignPlayer();
  return w ? Lower(lyrobe_test::ImagePathOf(w)) : "";
}

std::string Describe(const std::vector<SeenBox>& boxes) {
  std::string out;
  for (const SeenBox& b : boxes) out += "[" + b.caption + "] " + b.text + "\n";
  return out;
}

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetFileAttributesA(StandinPath().c_str()), INVALID_FILE_ATTRIBUTES)
        << StandinPath() << " is missing";
    ASSERT_TRUE(lyrobe_test::ForeignPlayerWindows().empty());
    lyrobe_test::ResetLink();
  }
  void TearDown() override { lyrobe_test::CloseForeignPlayers(); }
  RegisteredCommand command_;
  lyrobe_test::ForeignPlayerGuard guard_;
};

// ---- StartWinampAndWait ----

// A registration as an installer writes it: quoted program, blank, quoted "%1". The launch
// command is the program's path with a trailing blank, which CreateProcessA accepts.
TEST_F(Launch, StartWinampAndWaitStartsWaitsAndFindsTheRegisteredPlayer) {
  command_.setString(Quote(StandinPath()) + " " + Quote("%1"));
  BoxWatcher boxes;
  EXPECT_EQ(StartWinampAndWait(), 1);
  EXPECT_EQ(Describe(boxes.stop()), "");
  const HWND found = WinampWindow();
  ASSERT_NE(found, nullptr);
  // The new process's window, ready when the call returned.
  const std::vector<HWND> started = lyrobe_test::ForeignPlayerWindows();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(found, started.front());
  EXPECT_EQ(Lower(lyrobe_test::ImagePathOf(found)), Lower(StandinPath()));
  EXPECT_EQ(AmpFound(), 1);

  WindowProcess process(found);
  EXPECT_EQ(CloseWinAmp(), 0);
  EXPECT_TRUE(process.waitExit());
}

// CloseWinAmp closes the player; the handle stays until the next discovery, and the next
// AmpFound notices that no player answers there any more.
TEST_F(Launch, CloseWinAmpClosesThePlayerAndLeavesTheOldHandle) {
  command_.setString(StandinPath());
  ASSERT_EQ(StartWinampAndWait(), 1);
  const HWND player = WinampWindow();
  ASSERT_NE(player, nullptr);
  WindowProcess process(player);
  ASSERT_TRUE(process.valid());

  EXPECT_EQ(CloseWinAmp(), 0);  // the stand-in's reply to WM_CLOSE
  EXPECT_TRUE(process.waitExit()) << "the stand-in did not end";
  EXPECT_FALSE(IsWindow(player));
  EXPECT_EQ(WinampWindow(), player);
  EXPECT_EQ(AmpFound(), 0);
  EXPECT_EQ(AmpFound(), 0);
  EXPECT_EQ(WinampWindow(), player);
  EXPECT_EQ(CloseWinAmp(), 0);  // to a stale handle
}

// Registrations whose text is read only as far as it goes: without a final NUL, and with bytes
// after the first NUL.
TEST_F(Launch, StartWinampAndWaitReadsTheTextWithinItsSizeUpToItsFirstNul) {
  const std::string path = StandinPath();
  struct Case {
    const char* what;
    DWORD type;
    std::string data;
    DWORD bytes;
  } cases[] = {
      {"no final NUL", REG_SZ, path, static_cast<DWORD>(path.size())},
      {"bytes after the NUL", REG_SZ, path + std::string("\0 junk\\x.exe", 12),
       static_cast<DWORD>(path.size() + 12)},
      {"expandable type, no final NUL", REG_EXPAND_SZ, path, static_cast<DWORD>(path.size())},
  };
  for (const Case& c : cases) {
    command_.setValue(c.type, c.data.data(), c.bytes);
    lyrobe_test::ResetLink();
    EXPECT_EQ(StartWinampAndWait(), 1) << c.what;
    EXPECT_EQ(Lower(lyrobe_test::ImagePathOf(WinampWindow())), Lower(path)) << c.what;
    lyrobe_test::CloseForeignPlayers();
  }
}

// Copies of the stand-in in folders named so that each way of expanding the registered
// reference "%LYROBE_A%" starts a different copy: not at all (the folder "%LYROBE_A%"), once
// ("%LYROBE_B%", the value of LYROBE_A), twice ("double", the value of LYROBE_B).
class ExpandFolders {
 public:
  ExpandFolders() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    base_ = std::string(temp) + "lyrobe-launch-expand\\";
    CreateDirectoryA(base_.c_str(), nullptr);
    for (const char* folder : kFolders) {
      CreateDirectoryA((base_ + folder).c_str(), nullptr);
      ok_ = CopyFileA(StandinPath().c_str(), program(folder).c_str(), FALSE) && ok_;
    }
    SetEnvironmentVariableA("LYROBE_A", "%LYROBE_B%");
    SetEnvironmentVariableA("LYROBE_B", "double");
  }
  ~ExpandFolders() {
    lyrobe_test::CloseForeignPlayers();  // a running copy cannot be deleted
    SetEnvironmentVariableA("LYROBE_A", nullptr);
    SetEnvironmentVariableA("LYROBE_B", nullptr);
    for (const char* folder : kFolders) {
      DeleteFileA(program(folder).c_str());
      RemoveDirectoryA((base_ + folder).c_str());
    }
    RemoveDirectoryA(base_.c_str());
  }
  bool ok() const { return ok_; }
  std::string registered() const { return base_ + "%LYROBE_A%\\lyrobe-standin.exe"; }
  std::string program(const char* folder) const {
    return base_ + folder + "\\lyrobe-standin.exe";
  }

 private:
  static constexpr const char* kFolders[] = {"%LYROBE_A%", "%LYROBE_B%", "double"};
  std::string base_;
  bool ok_ = true;
};

// CreateProcessA expands nothing, so the copy in the folder literally named "%LYROBE_A%"
// starts only when the library passes the reference on as stored.
TEST_F(Launch, StartWinampAndWaitPassesAnExpandableValueUnexpanded) {
  ExpandFolders folders;
  ASSERT_TRUE(folders.ok());
  command_.setString(folders.registered(), REG_EXPAND_SZ);
  EXPECT_EQ(StartWinampAndWait(), 1);
  ASSERT_NE(WinampWindow(), nullptr);
  EXPECT_EQ(Lower(lyrobe_test::ImagePathOf(WinampWindow())),
            Lower(folders.program("%LYROBE_A%")));
}

// A command that cannot start: no box, no discovery, both variables as they were.
struct NoStart {
  const char* what;
  void (*registerIt)(RegisteredCommand&);
};

const NoStart kNoStart[] = {
    {"no key", [](RegisteredCommand&) {}},
    {"key without a default value", [](RegisteredCommand& r) { r.createKeyOnly(); }},
    {"empty string", [](RegisteredCommand& r) { r.setString(""); }},
    {"REG_DWORD", [](RegisteredCommand& r) {
       const DWORD a = 0x41;  // "A" if it were read as text
       r.setValue(REG_DWORD, &a, sizeof a);
     }},
    {"REG_BINARY holding a path", [](RegisteredCommand& r) {
       const std::string p = StandinPath();
       r.setValue(REG_BINARY, p.c_str(), static_cast<DWORD>(p.size() + 1));
     }},
    {"starts with %1", [](RegisteredCommand& r) { r.setString("%1 " + StandinPath()); }},
    {"missing program", [](RegisteredCommand& r) {
       r.setString("\"C:\\lyrobe-no-such-folder\\player.exe\" \"%1\"");
     }},
};

TEST_F(Launch, StartWinampAndWaitThatCannotStartChangesNothing) {
  standin::Fixture player;
  for (const NoStart& c : kNoStart) {
    RegisteredCommand::Remove();
    c.registerIt(command_);
    // A found player stays found.
    player.replyUser(0, 8201);
    ASSERT_EQ(FindWinamp(), 1);
    player.clear();
    BoxWatcher boxes;
    EXPECT_EQ(StartWinampAndWait(), 0) << c.what;
    EXPECT_EQ(Describe(boxes.stop()), "") << c.what;
    EXPECT_EQ(player.take(), Seq{}) << c.what << ": a discovery ran";
    EXPECT_TRUE(lyrobe_test::ForeignPlayerWindows().empty()) << c.what;
    EXPECT_EQ(WinampWindow(), player.hwnd()) << c.what;
    EXPECT_EQ(AmpFound(), 1) << c.what;
    EXPECT_EQ(player.take(), Seq{standin::SentUser(0, 0)}) << c.what;

    // A handle whose player did not answer stays, and so does the false flag: were the
    // discovery run now, it would find the player answering.
    player.replyUser(0, 0);
    ASSERT_EQ(FindWinamp(), 0);
    player.replyUser(0, 8201);
    player.clear();
    EXPECT_EQ(StartWinampAndWait(), 0) << c.what;
    EXPECT_EQ(WinampWindow(), player.hwnd()) << c.what;
    EXPECT_EQ(AmpFound(), 0) << c.what;
    EXPECT_EQ(player.take(), Seq{}) << c.what;
  }
}

// ---- StartWinamp ----

TEST_F(Launch, StartWinampStartsTheRegisteredPlayerThroughTheShellWithoutDiscovery) {
  command_.setString(Quote(StandinPath()) + " " + Quote("%1"));
  standin::Fixture player;
  ASSERT_EQ(FindWinamp(), 1);
  player.clear();
  BoxWatcher boxes;
  EXPECT_EQ(StartWinamp(), 1);
  EXPECT_EQ(Describe(boxes.stop()), "");
  EXPECT_EQ(StartedProgram(), Lower(StandinPath()));
  // No discovery: the handle is the fixture's, and nothing asked the fixture for its version.
  EXPECT_EQ(WinampWindow(), player.hwnd());
  EXPECT_EQ(player.take(), Seq{});
}

// The shell gets the expandable value as stored. Whatever the shell itself does with
// references, the program started is the one it starts for the stored text: one expansion more
// would start the copy in another folder.
TEST_F(Launch, StartWinampHandsTheShellAnExpandableValueAsStored) {
  ExpandFolders folders;
  ASSERT_TRUE(folders.ok());
  ASSERT_GT(ShellCode(folders.registered().c_str()), 32);
  const std::string shellsOwn = StartedProgram();
  ASSERT_NE(shellsOwn, "");
  ASSERT_NE(shellsOwn, Lower(folders.program("double")));
  lyrobe_test::CloseForeignPlayers();

  command_.setString(folders.registered(), REG_EXPAND_SZ);
  BoxWatcher boxes;
  EXPECT_EQ(StartWinamp(), 1);
  EXPECT_EQ(Describe(boxes.stop()), "");
  EXPECT_EQ(StartedProgram(), shellsOwn);
}

// Every registration that gives the empty launch command hands the shell the empty text; its
// error code picks the box. The DWORD case would give "A" if it were read as text, which the
// shell answers with another code.
TEST_F(Launch, StartWinampFailureShowsTheBoxOfTheShellsCodeOwnedByThePlayer) {
  const int emptyCode = ShellCode("");
  ASSERT_LE(emptyCode, 32);
  ASSERT_NE(ShellCode("A"), emptyCode);
  const std::string missing = "C:\\lyrobe-no-such-folder\\player.exe";
  const int missingCode = ShellCode(missing.c_str());
  ASSERT_LE(missingCode, 32);

  struct Case {
    const char* what;
    void (*registerIt)(RegisteredCommand&);
    int code;
  } cases[] = {
      {"no key", [](RegisteredCommand&) {}, emptyCode},
      {"key without a default value", [](RegisteredCommand& r) { r.createKeyOnly(); }, emptyCode},
      {"empty string", [](RegisteredCommand& r) { r.setString(""); }, emptyCode},
      {"REG_DWORD", kNoStart[3].registerIt, emptyCode},
      {"starts with %1", [](RegisteredCommand& r) { r.setString("%1 x"); }, emptyCode},
      {"missing program", kNoStart[6].registerIt, missingCode},
  };
  standin::Fixture player;
  ASSERT_EQ(FindWinamp(), 1);
  for (const Case& c : cases) {
    RegisteredCommand::Remove();
    c.registerIt(command_);
    BoxWatcher watcher;
    EXPECT_EQ(StartWinamp(), 0) << c.what;
    const std::vector<SeenBox> boxes = watcher.stop();
    ASSERT_EQ(boxes.size(), 1u) << c.what << "\n" << Describe(boxes);
    EXPECT_EQ(boxes[0].caption, kCaption) << c.what;
    EXPECT_EQ(boxes[0].text, ExpectedShellErrorText(c.code)) << c.what;
    EXPECT_EQ(boxes[0].owner, player.hwnd()) << c.what;
    EXPECT_TRUE(lyrobe_test::ForeignPlayerWindows().empty()) << c.what;
  }
  EXPECT_EQ(WinampWindow(), player.hwnd());
}

TEST_F(Launch, StartWinampFailureWithoutAPlayerHasAnUnownedBox) {
  const int code = ShellCode("");
  ASSERT_LE(code, 32);
  BoxWatcher watcher;
  EXPECT_EQ(StartWinamp(), 0);
  const std::vector<SeenBox> boxes = watcher.stop();
  ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
  EXPECT_EQ(boxes[0].caption, kCaption);
  EXPECT_EQ(boxes[0].text, ExpectedShellErrorText(code));
  EXPECT_EQ(boxes[0].owner, nullptr);
}

// ---- OpenWinampFile ----

TEST_F(Launch, OpenWinampFileOpensAProgramThroughTheShell) {
  standin::Fixture player;
  ASSERT_EQ(FindWinamp(), 1);
  player.clear();
  BoxWatcher boxes;
  EXPECT_EQ(OpenWinampFile(StandinPath().c_str()), 1);
  EXPECT_EQ(Describe(boxes.stop()), "");
  EXPECT_EQ(StartedProgram(), Lower(StandinPath()));
  EXPECT_EQ(WinampWindow(), player.hwnd());
  EXPECT_EQ(player.take(), Seq{});
}

TEST_F(Launch, OpenWinampFileOfAMissingFileShowsFileNotFound) {
  const char missing[] = "C:\\lyrobe-no-such-folder\\song.mp3";
  ASSERT_EQ(ShellCode(missing), 2);
  {
    standin::Fixture player;
    ASSERT_EQ(FindWinamp(), 1);
    BoxWatcher watcher;
    EXPECT_EQ(OpenWinampFile(missing), 0);
    const std::vector<SeenBox> boxes = watcher.stop();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].caption, kCaption);
    EXPECT_EQ(boxes[0].text, "Error: File not found");
    EXPECT_EQ(boxes[0].owner, player.hwnd());
  }
  lyrobe_test::ResetLink();  // no owner while PlayerHandle is 0
  BoxWatcher watcher;
  EXPECT_EQ(OpenWinampFile(missing), 0);
  const std::vector<SeenBox> boxes = watcher.stop();
  ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
  EXPECT_EQ(boxes[0].caption, kCaption);
  EXPECT_EQ(boxes[0].text, "Error: File not found");
  EXPECT_EQ(boxes[0].owner, nullptr);
}

// A null file name goes to the shell as null: the box is that of the shell's own code for a
// null file. (This Wine answers a null and an empty file name with the same code.)
TEST_F(Launch, OpenWinampFileWithANullNameShowsTheShellsCodeForNull) {
  const int code = ShellCode(nullptr);
  ASSERT_LE(code, 32);
  standin::Fixture player;
  ASSERT_EQ(FindWinamp(), 1);
  BoxWatcher watcher;
  EXPECT_EQ(OpenWinampFile(nullptr), 0);
  const std::vector<SeenBox> boxes = watcher.stop();
  ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
  EXPECT_EQ(boxes[0].caption, kCaption);
  EXPECT_EQ(boxes[0].text, ExpectedShellErrorText(code));
  EXPECT_EQ(boxes[0].owner, player.hwnd());
}

}  // namespace
