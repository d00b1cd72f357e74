// lyrobe.exe: the command-line host of lyrobeDLL.dll. Reads its arguments from the wide command
// line (refusing what the ANSI code page cannot hold), parses them, loads the DLL from its own
// folder, and runs the command on a worker thread under the time-out's watchdog. Exit status:
// 0 done, 1 no player answers, 2 usage error, 3 refused, 4 the player did not answer in time.
#include <string>
#include <vector>

#include "actions.h"
#include "lyrobe_version.h"
#include "player.h"
#include "text_args.h"
#include "watchdog.h"

using namespace lyrobe_cli;

int main() {
  const std::vector<AnsiWord> given = ProgramArguments();
  std::vector<std::string> words;
  for (const auto& w : given) words.push_back(w.text);
  if (words.size() == 1 && words[0] == "--version") {  // this program's own version
    Print(std::string("lyrobe ") + LYROBE_VERSION_TEXT + "\n");
    return kExitOk;
  }
  Invocation inv;
  std::string error;
  const bool parsed = ParseCommandLine(words, &inv, &error);
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i].exact) continue;
    const std::string command = parsed && inv.command ? std::string(inv.command->name) + ": " : "";
    return Fail(kExitUsage, command + NotRepresentable(i + 1, given[i]));
  }
  if (!parsed) return Fail(kExitUsage, error);
  if (inv.help) {
    Print(inv.command ? CommandHelp(*inv.command) : OverallHelp());
    return kExitOk;
  }

  LyrobeExports real;
  if (!LoadLyrobe(&real, &error)) return Fail(kExitNoPlayer, error);
  const LyrobeExports x = WatchedExports(real);
  return RunWatched(
      [&] {
        bool found = false;
        return Execute(inv, x, &found);
      },
      inv.timeoutMs);
}
