// lyrobe.exe: the command-line host of lyrobeDLL.dll. Parses the command line, loads the DLL
// from its own folder, runs the discovery where the command needs the player, and runs the
// command. Exit status: 0 done, 1 no player answers, 2 usage error, 3 refused.
#include <cstdio>
#include <string>
#include <vector>

#include "actions.h"
#include "lyrobe_version.h"
#include "player.h"

using namespace lyrobe_cli;

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && words[0] == "--version") {  // this program's own version
    std::printf("lyrobe %s\n", LYROBE_VERSION_TEXT);
    return kExitOk;
  }
  Invocation inv;
  std::string error;
  if (!ParseCommandLine(words, &inv, &error)) return Fail(kExitUsage, error);
  if (inv.help) {
    std::fputs((inv.command ? CommandHelp(*inv.command) : OverallHelp()).c_str(), stdout);
    return kExitOk;
  }

  LyrobeExports x;
  if (!LoadLyrobe(&x, &error)) return Fail(kExitNoPlayer, error);

  const Need need = inv.need();
  if (need != Need::Nothing && !x.FindWinamp() && need == Need::Player)
    return Fail(kExitNoPlayer, NoPlayerMessage(x));
  return RunCommand(inv, x);
}
