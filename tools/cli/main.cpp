// lyrobe.exe: the command-line host of lyrobeDLL.dll. Reads its arguments from the wide command
// line (refusing what the ANSI code page cannot hold), parses them, loads the DLL from its own
// folder, and runs the command on a worker thread under the time-out's watchdog. Exit status:
// 0 done, 1 no player answers, 2 usage error, 3 refused, 4 the player did not answer in time.
//
// The folders of tools/cli: core/ is pure (no Windows header; its tests run natively too),
// everything else here is the Win32 side.
#include <string>
#include <vector>

#include "actions.h"
#include "lyrobe_version.h"
#include "output.h"
#include "player.h"
#include "text_args.h"
#include "watchdog.h"

using namespace lyrobe_cli;

int main() {
  const std::vector<std::string> words = ProgramArguments();
  if (words.size() == 1 && words[0] == "--version")  // this program's own version
    return Emit(Reply{std::string("lyrobe ") + LYROBE_VERSION_TEXT + "\n", "", kExitOk});
  Invocation inv;
  std::string error;
  const bool parsed = ParseCommandLine(words, &inv, &error);
  const Reply refused = CheckWords(parsed ? &inv : nullptr, words);
  if (!refused.err.empty()) return Emit(refused);
  if (!parsed) return Emit(Failed(kExitUsage, error));
  if (inv.help) return Emit(Reply{inv.command ? CommandHelp(*inv.command) : OverallHelp(), "", kExitOk});

  LyrobeExports real;
  if (!LoadLyrobe(&real, &error)) return Emit(Failed(kExitNoPlayer, error));
  const LyrobeExports x = WatchedExports(real);
  return RunWatched(
      [&] {
        Session session{x, inv.timeoutMs, false, WriteOut};
        return Emit(Execute(inv, session));
      },
      inv.timeoutMs);
}
