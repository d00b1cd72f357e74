// lyrobe.exe: the command-line host over lyrobeHost.dll. Reads its arguments from the wide
// command line, parses and checks them, loads the host library from its own folder, and runs
// the command (commands/). Exit status: 0 done, 1 no player answers, 2 usage error, 3 refused,
// 4 the player did not answer in time, 5 stdout could not be written.
//
// lyrobe.exe is one program of three rooms: the host library's binding (tools/binding) with the
// table of acts (tools/acts) below, the CLI (here: core/ and commands/ pure, the files here the
// Win32 side) and the server (tools/serve), whose command this file registers and whose
// Win32 edge it fills in.
#include <windows.h>

#include <string>
#include <vector>

#include "call.h"
#include "command_line.h"
#include "commands.h"
#include "execute.h"
#include "help.h"
#include "host_loader.h"
#include "lyrobe_version.h"
#include "output.h"
#include "serve_command.h"
#include "serve_edge.h"
#include "text_args.h"

using namespace lyrobe_acts;
using namespace lyrobe_cli;

namespace {

// stdin's bytes, a line at a time, through the platform's own read: no C runtime text mode
// (a Ctrl-Z byte is a byte).
bool ReadLine(std::string* line) {
  static char buffer[4096];
  static size_t pos = 0, size = 0;
  static HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  line->clear();
  bool any = false;
  for (;;) {
    if (pos == size) {
      DWORD got = 0;
      if (in == nullptr || in == INVALID_HANDLE_VALUE ||
          !ReadFile(in, buffer, sizeof buffer, &got, nullptr) || got == 0)
        break;
      pos = 0;
      size = got;
    }
    any = true;
    const char c = buffer[pos++];
    if (c == '\n') break;
    *line += c;
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

bool WindowExists(uintptr_t window) { return IsWindow(reinterpret_cast<HWND>(window)) != 0; }
void Pause(uint32_t ms) { Sleep(ms); }

// The process ends with the command's status. On exit 4 it ends at once: a call that the
// player left blocked is not waited for.
[[noreturn]] void End(int status) {
  if (status == kExitNoAnswer) TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace

int main() {
  RegisterCommand(lyrobe_serve::ServeCommand());
  const std::vector<std::string> words = ProgramArguments();
  if (words.size() == 1 && words[0] == "--version")  // this program's own version
    End(Emit(Reply{std::string("lyrobe ") + LYROBE_VERSION_TEXT + "\n", "", kExitOk}));
  Invocation inv;
  std::string error;
  if (!ParseCommandLine(words, &inv, &error)) End(Emit(Failed(kExitUsage, error)));
  if (inv.help)
    End(Emit(Reply{inv.command ? CommandHelp(*inv.command) : OverallHelp(), "", kExitOk}));

  HostApi api;
  if (!lyrobe_binding::LoadHost(&api, &error)) End(Emit(Failed(kExitNoPlayer, error)));
  Edges edges;
  edges.out = WriteOut;
  edges.err = WriteErr;
  edges.readLine = ReadLine;
  edges.lineText = BatchLineText;
  edges.windowExists = WindowExists;
  edges.sleep = Pause;
  edges.call = RawCall;
  edges.serve = lyrobe_serve::ServeEdge;
  Session session{api, edges, inv.timeoutMs, nullptr, WriteOut};
  End(Emit(Execute(inv, session)));
}
