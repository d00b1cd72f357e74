// Every command of lyrobe.exe, one record each, in the order of `lyrobe --help`: its name,
// synopsis, help, what it needs, its argument counts, options and words, its check (core/checks.cpp)
// and its run (the *_runs.cpp beside this file). A new command is one more record here.
#include "checks.h"
#include "help.h"
#include "runs.h"
#include "serve_command.h"

namespace lyrobe_cli {

namespace {

const OptionSpec kJson{"--json", nullptr, "print JSON instead of text"};
const OptionSpec kFormat{"--format", "TEMPLATE", "print the fields of TEMPLATE (see below)"};
const OptionSpec kCtrl{"--ctrl", nullptr, "press the button's Ctrl variant"};
const OptionSpec kShift{"--shift", nullptr, "press the button's Shift variant (wins over --ctrl)"};

std::vector<Command> BuildCommands() {
  const Need P = Need::Player, N = Need::Nothing, L = Need::Lookup;
  const Words Plain = Words::Plain, Text = Words::Text, Names = Words::Names;
  // The last fields, where a command differs from the default.
  const bool InBatch = true, NotInBatch = false, PlayerMayGo = true, PlayerMustStay = false,
             IsHelp = true;
  return {
      {"find", "find", "look for the player and show its window handle",
       "Runs the discovery (FindWinamp): looks for a window of class \"Winamp v1.x\" and asks it\n"
       "for its version. Prints the window handle and the player's version number.",
       P, P, 0, 0, {}, Plain, nullptr, nullptr, RunFind},
      {"version", "version [NUMBER]", "the player's version number and name",
       "Without NUMBER asks the player (GetVersion, then ConvVersion of its answer). With NUMBER\n"
       "converts that version number to its name without asking any player (ConvVersion).",
       P, N, 0, 1, {}, Plain, CheckVersion, nullptr, RunVersion},
      {"status", "status [--json|--format TEMPLATE]", "everything the player tells about itself",
       "Play state, position and length, bit rate, sample rate, stereo, playlist position and\n"
       "length, the equaliser switches, the caption, window state, position and on-top.\n"
       "Times are the player's replies in milliseconds.\n"
       "\n" + TemplateHelp(),
       P, P, 0, 0, {kJson, kFormat}, Plain, CheckStatus, nullptr, RunStatus},
      {"follow", "follow [--json|--format TEMPLATE] [--interval MS] [--count N]",
       "print the status each time it changes",
       "Asks the player every MS milliseconds (default 500) and prints one line, or one JSON\n"
       "object, whenever the status differs from the last one printed (the position counts\n"
       "in whole seconds); with --format, whenever the filled-in template differs. Runs until\n"
       "interrupted, until N lines are printed, until the player goes away (then exit 1)\n"
       "or stops answering (exit 4 after --timeout), or until a line cannot be written\n"
       "because the reader of the output has gone (exit 5).\n"
       "\n" + TemplateHelp(),
       P, P, 0, 0,
       {kJson, kFormat,
        {"--interval", "MS", "time between two questions, 10 to 60000 (default 500)"},
        {"--count", "N", "stop after N lines"}},
       Plain, CheckFollow, nullptr, RunFollow},
      {"play", "play [--ctrl|--shift] [--later]", "press play",
       "--later posts the command and returns at once (PlayLater) instead of waiting;\n"
       "exit 3 when the command could not be posted.",
       P, P, 0, 0, {kCtrl, kShift, {"--later", nullptr, "post the play command, do not wait"}},
       Plain, CheckPlay, nullptr, RunPlay},
      {"pause", "pause [--ctrl|--shift]", "press pause (pauses, or resumes when paused)", "",
       P, P, 0, 0, {kCtrl, kShift}, Plain, nullptr, nullptr, RunPause},
      {"toggle", "toggle", "play when stopped, pause when playing, resume when paused", "",
       P, P, 0, 0, {}, Plain, nullptr, nullptr, RunToggle},
      {"stop", "stop [--ctrl|--shift]", "press stop", "", P, P, 0, 0, {kCtrl, kShift}, Plain,
       nullptr, nullptr, RunStop},
      {"next", "next [--ctrl|--shift]", "press next", "", P, P, 0, 0, {kCtrl, kShift}, Plain,
       nullptr, nullptr, RunNext},
      {"prev", "prev [--ctrl|--shift] [--force]", "press previous",
       "--force sends the player's forced step to the previous song (ForcePrevSong).",
       P, P, 0, 0, {kCtrl, kShift, {"--force", nullptr, "forced step to the previous song"}},
       Plain, CheckPrev, nullptr, RunPrev},
      {"seek", "seek TIME|+TIME|-TIME|forward|back", "jump to a time in the current song",
       "TIME is milliseconds (90000), M:SS (1:30) or H:MM:SS (0:01:30), the last two\n"
       "optionally with .mmm (1:30.250). +TIME and -TIME jump that far from the current\n"
       "position (not below 0). forward and back step by the player's own step (FFwd_Rew).\n"
       "Exit 3 when the player refuses the time.",
       P, P, 1, 1, {}, Plain, CheckSeek, nullptr, RunSeek},
      {"add", "add [--later] FILE...", "add files to the playlist",
       "A relative name is made absolute against the current folder first (the player's own\n"
       "folder is another); URLs and absolute names go as they are. Each name goes to the\n"
       "player one character per message, sent and waited for (AddFileToListNow): the player\n"
       "lock keeps a sent name whole against the adds of other hosts. With --later the\n"
       "messages are posted and the command returns at once (AddFileToList). A posted name\n"
       "is not kept whole: another host's sent add can come between its characters (sent\n"
       "messages overtake posted ones once the lock is let go), and posted messages can be\n"
       "lost when the player's queue is full.",
       P, P, 1, -1,
       {{"--later", nullptr, "post the characters, do not wait (not kept whole)"},
        {"--now", nullptr, "send and wait (the default; kept for older scripts)"}},
       Names, CheckAdd, nullptr, RunAdd},
      {"chdir", "chdir DIRECTORY", "hand a directory to the player (ChangeDirectory)",
       "A relative name is made absolute against the current folder first. The directory\n"
       "goes as posted characters (ChangeDirectory).",
       P, P, 1, 1, {}, Names, CheckChdir, nullptr, RunChdir},
      {"clear", "clear", "delete the playlist", "", P, P, 0, 0, {}, Plain, nullptr, nullptr,
       RunClear},
      {"start", "start", "start play (StartPlay)", "", P, P, 0, 0, {}, Plain, nullptr, nullptr,
       RunStart},
      {"write", "write", "have the player write its playlist", "", P, P, 0, 0, {}, Plain,
       nullptr, nullptr, RunWrite},
      {"pos", "pos [N]", "show or set the current playlist entry (from 1)",
       "N counts from 1 to the playlist's length; beyond the length the exit is 3 and nothing\n"
       "is set.",
       P, P, 0, 1, {}, Plain, CheckPos, nullptr, RunPos},
      {"volume", "volume 0-255|up|down", "set the volume, or step it",
       "The player cannot be asked for its volume, so a value or a step is needed.",
       P, P, 1, 1, {}, Plain, CheckVolume, nullptr, RunVolume},
      {"pan", "pan 0-255", "set the panning (0 left, 127 centre, 255 right)",
       "The player cannot be asked for its panning, so a value is needed.", P, P, 1, 1, {},
       Plain, CheckPan, nullptr, RunPan},
      {"eq", "eq [POS [VALUE]] | eq on|off | eq autoload on|off", "read and set the equaliser",
       "eq            every position 0..12\n"
       "eq POS        the value at POS (0..255)\n"
       "eq POS VALUE  set the value at POS\n"
       "eq on|off     switch the equaliser\n"
       "eq autoload on|off\n"
       "              switch its automatic loading",
       P, P, 0, 2, {}, Plain, CheckEq, nullptr, RunEq},
      {"caption", "caption [TEXT...]", "show or set the player's window caption",
       "Several words are joined with single blanks.", P, P, 0, -1, {}, Text, nullptr, nullptr,
       RunCaption},
      {"move", "move X Y", "move the player's window (top-left corner, screen pixels)",
       "Exit 3 when the window cannot be moved.", P, P, 2, 2, {}, Plain, CheckMove, nullptr,
       RunMove},
      {"max", "max", "maximise the player's window", "", P, P, 0, 0, {}, Plain, nullptr, nullptr,
       RunMax},
      {"min", "min", "minimise the player's window", "", P, P, 0, 0, {}, Plain, nullptr, nullptr,
       RunMin},
      {"restore", "restore", "restore the player's window", "", P, P, 0, 0, {}, Plain, nullptr,
       nullptr, RunRestore},
      {"ontop", "ontop [on|off|toggle]", "show or set always-on-top", "", P, P, 0, 1, {}, Plain,
       CheckOnTop, nullptr, RunOnTop},
      {"key", "key CHARS...", "type characters into the player's window",
       "Each character is posted as a key-down and key-up (SendKey). Several arguments are\n"
       "joined with single blanks. SendKey sends no Shift or other modifier: characters that\n"
       "the keyboard layout types only with one, or not at all, are refused (exit 2), named,\n"
       "and no key is sent.",
       P, P, 1, -1, {}, Text, nullptr, RefuseKeys, RunKey},
      {"dialog", "dialog load|prefs|eq|playlist|about", "open a dialog or window of the player",
       "about is the player's own about box; `lyrobe about` shows the library's.", P, P, 1, 1,
       {}, Plain, CheckDialog, nullptr, RunDialog},
      {"launch", "launch [--wait]", "start the player from its registered launch command",
       "Without --wait the shell starts it and the command returns (StartWinamp); when the\n"
       "shell refuses, the library's error box tells why; once it is closed, the exit is 3.\n"
       "With --wait the player is started as a process and waited for until it is ready,\n"
       "then looked for (StartWinampAndWait), its window waited for within --timeout; exit 1\n"
       "when no player answers then, or when it could not be started (the message says why).\n"
       "The library's wait until the started player is ready counts against --timeout: one\n"
       "slower to start ends it with exit 4, so give a longer --timeout for one.",
       N, N, 0, 0, {{"--wait", nullptr, "wait until the player is ready, then find it"}}, Plain,
       nullptr, nullptr, RunLaunch},
      {"open", "open FILE", "open a file through the shell (OpenWinampFile)",
       "Works with or without a running player; the shell chooses the program. When the\n"
       "shell refuses, the library's error box tells why; once it is closed, the exit is 3.",
       N, N, 1, 1, {}, Names, nullptr, nullptr, RunOpen},
      {"close", "close", "ask the player to close", "", P, P, 0, 0, {}, Plain, nullptr, nullptr,
       RunClose, InBatch, PlayerMayGo},
      {"about", "about", "show the library's about box", "", N, N, 0, 0, {}, Plain, nullptr,
       nullptr, RunAbout},
      {"time", "time MS [FORMAT]", "format milliseconds as the library does (IntToTimeStr)",
       "FORMAT: 0 HH:MM:SS.mmm, 1 M:SS.mmm (default), 2 M:SS, 3 S.mmm; 4 to 255 give\n"
       "the empty text.",
       N, N, 1, 2, {}, Plain, CheckTime, nullptr, RunTime},
      {"modifiers", "modifiers", "the modifier keys as this program sees them",
       "Shift, Ctrl and Alt as the library reads them (ShiftDown, CtrlDown, AltDown) and the\n"
       "key type they give (ShiftToKeyType).",
       N, N, 0, 0, {}, Plain, nullptr, nullptr, RunModifiers},
      {"call", "call EXPORT [ARG...]", "call any export by name and print its raw result",
       "Numbers are decimal or 0x hexadecimal, each in its parameter's range: uint32_t\n"
       "0 to 4294967295 (a negative number is refused), int32_t -2147483648 to 2147483647;\n"
       "0x gives the 32-bit pattern. Text arguments are taken as given (counted strings are\n"
       "built for the four text exports). Buffers and pointer arguments are provided by\n"
       "lyrobe and printed. FindWinamp runs first, but a missing player is no error.\n"
       "`lyrobe call --list` lists the exports with their arguments.",
       L, L, 0, -1, {{"--list", nullptr, "list every export and its arguments"}}, Plain,
       CheckCall, RefuseCallTexts, RunCall, InBatch, PlayerMayGo},
      {"wait", "wait [--timeout MS]", "wait until a player window answers",
       "Looks for the player's window until one answers the version question, then prints\n"
       "it as find does and exits 0; exit 1 when MS milliseconds (default 10000) pass first.\n"
       "It asks one question at a time and waits for its answer as long as that takes.\n"
       "--timeout 0 looks once: a window that answers now is found, else exit 1 at once.\n"
       "For scripts that start a player: start it, then `lyrobe wait`. This --timeout is\n"
       "how long to wait for a window; the global one (lyrobe --timeout MS wait) still\n"
       "limits each call into the library once a window answers.",
       N, N, 0, 0,
       {{"--timeout", "MS", "give up after MS milliseconds (default 10000; 0 looks once)"}},
       Plain, CheckWait, nullptr, RunWait},
      {"batch", "batch [--json] [--keep-going]", "run commands read from stdin, one per line",
       "Each line is a command with its arguments, as on the command line (double quotes\n"
       "group words; backslashes stay, except before a quote); blank lines and lines that\n"
       "start with # are skipped. All run in this one process, against one discovery of the\n"
       "player. Lines in UTF-8 are taken as UTF-8 (a byte order mark before the first is\n"
       "skipped), other lines as the ANSI code page. Each command prints as usual; with\n"
       "--json one object per command instead:\n"
       "  {\"line\":N,\"command\":\"...\",\"status\":0,\"result\":\"...\",\"error\":\"...\"}\n"
       "The batch stops at the first command that fails, with its exit status; with\n"
       "--keep-going it runs every line and exits with the status of the first failure.\n"
       "A player that does not answer in time ends the batch at once (exit 4), and so does\n"
       "output that cannot be written because its reader has gone (exit 5).",
       N, N, 0, 0,
       {{"--json", nullptr, "one JSON object per command"},
        {"--keep-going", nullptr, "run every line, whatever fails"}},
       Plain, nullptr, nullptr, RunBatch, NotInBatch},
      {"serve", "serve [--port N] [--listen ADDRESS] [--token TOKEN] [--allow-share PREFIX]...",
       "serve a page, an overlay and a JSON API over HTTP",
       "An HTTP server: the page to control the player at /, a now-playing strip for\n"
       "streaming software at /overlay, the JSON API under /api/ (docs/serve.md). Prints the\n"
       "addresses to open and serves until Ctrl-C, then exits 0; exit 1 when the address\n"
       "cannot be listened on. Loopback only by default (127.0.0.1:8870). Another address\n"
       "needs a token on every request: without --token one is made and printed in the\n"
       "address. --port 0 takes any free port. The global --timeout bounds each of the\n"
       "player's answers (0 is refused here). The API's add takes files on a drive and\n"
       "http:// or https:// streams; a network share only under a --allow-share prefix.",
       N, N, 0, 0,
       {{"--port", "N", "the TCP port, 0 to 65535 (default 8870)"},
        {"--listen", "ADDRESS", "the IPv4 or IPv6 address to listen on (default 127.0.0.1)"},
        {"--token", "TOKEN", "the token every request carries (16 to 256 of A-Z a-z 0-9 - . _ ~)"},
        {"--allow-share", "PREFIX",
         "a network share the API's add may name (\\\\nas\\music); again for another"}},
       Plain, lyrobe_serve::CheckServe, nullptr, lyrobe_serve::RunServe, NotInBatch},
      {"help", "help [COMMAND]", "this overview, or one command's help", "", N, N, 0, 1, {},
       Plain, nullptr, nullptr, nullptr, InBatch, PlayerMustStay, IsHelp},
  };
}

}  // namespace

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = BuildCommands();
  return commands;
}

}  // namespace lyrobe_cli
