// Bad input, discovery, launching and closing with no player, and the boxes of the shell
// functions and of the about box, read and closed from a watcher thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "boxes.h"
#include "registry.h"
#include "shell.h"

#include "bad_input.h"

namespace lyrobe_test {
namespace bad_input {
namespace {

using standin::SentUser;

class BadInputLaunch : public BadInput {};

// Discovery, launching and closing with no player.

TEST_P(BadInputLaunch, DiscoveryAndClosingFindNoPlayer) {
  LinkState state(GetParam());
  auto winampWindow = Lib().WinampWindow;
  ASSERT_FALSE(LaunchKeyRegistered()) << "another test left the launch key registered";
  // StartWinampAndWait without a launch command: CreateProcessA fails, nothing changes.
  EXPECT_EQ(Wide(Lib().StartWinampAndWait)(), 0);
  EXPECT_EQ(winampWindow(), state.handle());
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});

  // FindWinamp replaces the handle with 0 when no window is there, and keeps a window that does
  // not answer as a player.
  EXPECT_EQ(Wide(Lib().FindWinamp)(), 0);
  const HWND kept = GetParam() == NoPlayer::Silent ? state.handle() : nullptr;
  EXPECT_EQ(winampWindow(), kept);
  EXPECT_EQ(state.observed(), state.visible({SentUser(0, 0)}));
  EXPECT_EQ(Wide(Lib().AmpFound)(), 0);

  // CloseWinAmp: no answer is 0. DefWindowProc answers the close request by destroying the
  // silent window; the stale handle stays until the next discovery.
  EXPECT_EQ(Lib().CloseWinAmp(), 0);
  EXPECT_EQ(winampWindow(), kept);
  if (GetParam() == NoPlayer::Silent) {
    EXPECT_EQ(state.silent()->take(), std::vector<Recorded>({{WM_CLOSE, 0, 0, true}}));
    EXPECT_FALSE(IsWindow(kept));
    EXPECT_EQ(Lib().LyrobeGetVersion(), 0);
    EXPECT_EQ(Wide(Lib().FindWinamp)(), 0);
    EXPECT_EQ(winampWindow(), nullptr);
  }
  EXPECT_EQ(TakeThreadMessages(), std::vector<Recorded>{});
}

// ---------------------------------------------------------------------------------------------
// Message boxes, closed from a watcher thread that reads what they show.

// The error box a shell function shows is owned by PlayerHandle while that names a window (0
// is the desktop's, no owner). The platform refuses to show a box whose owner is a destroyed
// window, so with a stale handle the library drops the owner and the box still shows: the user
// is told of the failure either way.
std::vector<SeenBox> ExpectedErrorBoxes(NoPlayer link, HWND handle, int code) {
  if (code > 32) return {};
  SeenBox box;
  box.caption = kShellErrorCaption;
  box.text = ExpectedShellErrorText(code);
  box.owner = link == NoPlayer::Stale ? nullptr : handle;
  return {box};
}

TEST_P(BadInputLaunch, ShellFunctionsReportFailuresInABoxAndReturnFalse) {
  const NoPlayer link = GetParam();
  LinkState state(link);
  ASSERT_FALSE(LaunchKeyRegistered()) << "another test left the launch key registered";
  std::string longPath = "C:\\";
  for (int i = 0; i < 300; ++i) longPath += 'x';
  const char* files[] = {nullptr, "", "C:\\no\\such\\file.lyrobe", longPath.c_str()};
  for (const char* file : files) {
    SCOPED_TRACE(std::string("OpenWinampFile(") + (file ? "\"" + std::string(file).substr(0, 40) + "\"" : "null") + ")");
    // The shell is asked first, with the same owner, for the code it gives for this file.
    const int code = ShellCode(file, state.handle());
    BoxWatcher watcher(GetCurrentThreadId());
    const int result = Wide(Lib().OpenWinampFile)(file);
    ExpectBoxes(ExpectedErrorBoxes(link, state.handle(), code), watcher.stop());
    EXPECT_EQ(result, code > 32 ? 1 : 0);
  }
  {
    SCOPED_TRACE("StartWinamp without a launch command");
    const int code = ShellCode("", GetDesktopWindow());
    BoxWatcher watcher(GetCurrentThreadId());
    const int result = Wide(Lib().StartWinamp)();
    ExpectBoxes(ExpectedErrorBoxes(link, state.handle(), code), watcher.stop());
    EXPECT_EQ(result, code > 32 ? 1 : 0);
  }
  {
    SCOPED_TRACE("DllAbout");
    BoxWatcher watcher(GetCurrentThreadId());
    EXPECT_EQ(Lib().DllAbout(), IDOK);
    const std::vector<SeenBox> boxes = watcher.stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Velmora Software - Lyrobe DLL");
    const std::string last = "Version: Updated 15/01/1999 - Winamp v2.09";
    ASSERT_GE(boxes[0].text.size(), last.size());
    EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - last.size()), last);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

LYROBE_BAD_INPUT_LINKS(BadInputLaunch);

}  // namespace
}  // namespace bad_input
}  // namespace lyrobe_test
