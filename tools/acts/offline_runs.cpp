// Starting and closing the player (launch, open, close), what needs no player (about, time,
// modifiers), the raw call, and the wait for a player.
#include "checks.h"
#include "export_rows.h"
#include "runs.h"

namespace lyrobe_acts {

namespace {

// Two paths. Without --wait it reports only what the shell answered and leaves s.host alone, so
// nothing here says whether the player came up. With --wait it ends with a new host in the session
// and the same reply as find.
Reply RunLaunch(const Invocation& inv, Session& s) {
  if (!inv.has("--wait")) {
    const int32_t code = s.api.start();
    if (code != LYROBE_OK) return Failure(inv, s, code, "the shell could not start the player");
    return Said("the shell started the player");
  }
  // The library's wait until the started player is ready, then its window, within the
  // time-out (5000 ms when it is 0).
  LyrobeHost* found = nullptr;
  // With s.timeoutMs 2000 the wait gets 2000, with 0 it gets kDefaultTimeoutMs. The substitution
  // concerns this argument alone; the value of s.HostTimeout() goes along as it is.
  const int32_t code =
      s.api.launch(s.timeoutMs ? s.timeoutMs : kDefaultTimeoutMs, s.HostTimeout(), &found);
  // The time-out is told apart first because it has its own reply. Put after the general test it
  // would come out as kExitNoPlayer, and a script could not tell a slow player from one that could
  // not be started.
  if (code == LYROBE_TIMEOUT) return NoAnswer(s);
  if (code != LYROBE_OK) return Failed(kExitNoPlayer, Detail(s));
  // The session holds one host, so the old one is released before its pointer is overwritten. Both
  // failure returns stand above this, which leaves the session's host untouched when the launch
  // fails.
  if (s.host) s.api.free(s.host);
  s.host = found;
  // RunFind asks through s.host, so it has to come after the assignment.
  return RunFind(inv, s);
}

Reply RunOpen(const Invocation& inv, Session& s) {
  // The record's minArgs and maxArgs of 1 are what make args[0] present here.
  const int32_t code = s.api.open_file(inv.args[0].c_str());
  if (code != LYROBE_OK) return Failure(inv, s, code, "the shell could not open " + inv.args[0]);
  return Said("the shell opened " + inv.args[0]);
}

// The player's going away is what close asks for: the host library does not take it for a
// failure.
Reply RunClose(const Invocation& inv, Session& s) {
  // On a failing code the macro leaves the function with the failure's reply, so the line after it
  // is reached only on success. The other uses of it in these commands work the same way.
  LYROBE_CLI_TRY(inv, s, s.api.close(s.host));
  return Said("asked the player to close");
}

Reply RunAbout(const Invocation& inv, Session& s) {
  int32_t result = 0;
  // The call's return code decides between success and failure; result is only shown, whatever its
  // value.
  LYROBE_CLI_TRY(inv, s, s.api.about(&result));
  return Said("about box closed (" + Num(result) + ")");
}

// Needs no host: the milliseconds and the format come from inv.values, which must be filled before
// this runs. A format that gives the empty text is printed as such and is no failure.
Reply RunTime(const Invocation& inv, Session& s) {
  return Said(TimeText(s, inv.values.number, inv.values.byte));
}

Reply RunModifiers(const Invocation& inv, Session& s) {
  int32_t shift = 0, ctrl = 0, alt = 0, type = 0;
  LYROBE_CLI_TRY(inv, s, s.api.modifiers(&shift, &ctrl, &alt, &type));
  // Indexed by the key type, so the order matters: 0 plain, 1 ctrl, 2 shift.
  static const char* const kTypes[] = {"plain", "ctrl", "shift"};
  // With Shift alone down and key type 2 this reads "shift down, ctrl up, alt up; key type 2
  // (shift)". The range test comes before the lookup, so a type such as 3 or -1 shows its number
  // and "?" and does not read outside kTypes.
  return Said(std::string("shift ") + (shift ? "down" : "up") + ", ctrl " +
              (ctrl ? "down" : "up") + ", alt " + (alt ? "down" : "up") + "; key type " +
              Num(type) + " (" + (type >= 0 && type < 3 ? kTypes[type] : "?") + ")");
}

// The texts of a call go to the player as they are: each must reach it exactly.
Reply RefuseCallTexts(const Invocation& inv, Session& s) {
  // A negative callRow means that no row of the export table was chosen, so there are no
  // parameters to go through. The default Reply stands for "nothing refused", here and at the end.
  if (inv.values.callRow < 0) return Reply{};
  const ExportInfo& e = Exports()[static_cast<size_t>(inv.values.callRow)];
  // args[0] is the export's name, so the words for its parameters begin at 1.
  size_t word = 1;
  for (ParamKind k : e.kinds) {
    // A parameter that takes no word from the command line must not move the index. For kinds of
    // which the first takes no word and the second is Text, the text is args[1], not args[2]. The
    // words must already match the export's parameters in number, as args[word] is read without a
    // test here.
    if (!TakesWord(k)) continue;
    if ((k == ParamKind::Text || k == ParamKind::Counted) &&
        s.api.check_text(inv.args[word].c_str()) != LYROBE_OK)
      return RefusedWord(inv, s, word);
    // Reached for number words too: they need no text check, but they use up a word.
    ++word;
  }
  return Reply{};
}

// The raw export on lyrobeDLL.dll, which the Win32 side calls (call.cpp).
Reply RunCall(const Invocation& inv, Session& s) { return s.edges.call(inv, s); }

// Until a window of the player's class answers the version question, then the discovery;
// --timeout 0 looks once.
Reply RunWait(const Invocation& inv, Session& s) {
  LyrobeHost* found = nullptr;
  // Two separate limits: waitMs is how long to look for a window, HostTimeout() is the session's
  // limit for calls into the library.
  const int32_t code = s.api.wait(static_cast<uint32_t>(inv.values.waitMs), s.HostTimeout(), &found);
  if (code == LYROBE_TIMEOUT) return NoAnswer(s);
  if (code != LYROBE_OK) {
    const std::string detail = Detail(s);
    // rfind with position 0 tests for a prefix. A detail that begins with "the window " is about a
    // window that was there, so it is passed on alone; the advice to start a player is added only
    // to the other details.
    if (detail.rfind("the window ", 0) == 0) return Failed(kExitNoPlayer, detail);
    return Failed(kExitNoPlayer, detail + ": start the player, or `lyrobe launch`, or the stand-in "
                                          "(lyrobe-standin.exe), before `lyrobe wait`");
  }
  // As in RunLaunch, the old host is freed only once a new one is in hand, and RunFind then
  // reports on the new one.
  if (s.host) s.api.free(s.host);
  s.host = found;
  return RunFind(inv, s);
}

}  // namespace

// The designated initialisers must keep the order in which Act declares its fields, and a field
// left out keeps Act's default. close is the one record here that names no need; call asks for
// Lookup and the rest for Nothing.
std::vector<Act> OfflineActs() {
  return {
      {.name = "launch",
       .synopsis = "launch [--wait]",
       .summary = "start the player from its registered launch command",
       .details = "Without --wait the shell starts it and the command returns (StartWinamp); when the\n"
                  "shell refuses, the library's error box tells why; once it is closed, the exit is 3.\n"
                  "With --wait the player is started as a process and waited for until it is ready,\n"
                  "then looked for (StartWinampAndWait), its window waited for within --timeout; exit 1\n"
                  "when no player answers then, or when it could not be started (the message says why).\n"
                  "The library's wait until the started player is ready counts against --timeout: one\n"
                  "slower to start ends it with exit 4, so give a longer --timeout for one.",
       .need = Need::Nothing,
       .needWithArgs = Need::Nothing,
       .options = {{"--wait", nullptr, "wait until the player is ready, then find it"}},
       .run = RunLaunch},
      {.name = "open",
       .synopsis = "open FILE",
       .summary = "open a file through the shell (OpenWinampFile)",
       .details = "Works with or without a running player; the shell chooses the program. When the\n"
                  "shell refuses, the library's error box tells why; once it is closed, the exit is 3.",
       .need = Need::Nothing,
       .needWithArgs = Need::Nothing,
       .minArgs = 1,
       .maxArgs = 1,
       .words = Words::Names,
       .run = RunOpen},
      {.name = "close",
       .synopsis = "close",
       .summary = "ask the player to close",
       .run = RunClose,
       .playerMayGo = true},
      {.name = "about",
       .synopsis = "about",
       .summary = "show the library's about box",
       .need = Need::Nothing,
       .needWithArgs = Need::Nothing,
       .run = RunAbout},
      {.name = "time",
       .synopsis = "time MS [FORMAT]",
       .summary = "format milliseconds as the library does (IntToTimeStr)",
       .details = "FORMAT: 0 HH:MM:SS.mmm, 1 M:SS.mmm (default), 2 M:SS, 3 S.mmm; 4 to 255 give\n"
                  "the empty text.",
       .need = Need::Nothing,
       .needWithArgs = Need::Nothing,
       .minArgs = 1,
       .maxArgs = 2,
       .check = CheckTime,
       .run = RunTime},
      {.name = "modifiers",
       .synopsis = "modifiers",
       .summary = "the modifier keys as this program sees them",
       .details = "Shift, Ctrl and Alt as the library reads them (ShiftDown, CtrlDown, AltDown) and the\n"
                  "key type they give (ShiftToKeyType).",
       .need = Need::Nothing,
       .needWithArgs = Need::Nothing,
       .run = RunModifiers},
      {.name = "call",
       .synopsis = "call EXPORT [ARG...]",
       .summary = "call any export by name and print its raw result",
       .details = "Numbers are decimal or 0x hexadecimal, each in its parameter's range: uint32_t\n"
                  "0 to 4294967295 (a negative number is refused), int32_t -2147483648 to 2147483647;\n"
                  "0x gives the 32-bit pattern. Text arguments are taken as given (counted strings are\n"
                  "built for the four text exports). Buffers and pointer arguments are provided by\n"
                  "lyrobe and printed. FindWinamp runs first, but a missing player is no error.\n"
                  "`lyrobe call --list` lists the exports with their arguments.",
       .need = Need::Lookup,
       .needWithArgs = Need::Lookup,
       .maxArgs = -1,
       .options = {{"--list", nullptr, "list every export and its arguments"}},
       .check = CheckCall,
       .refuse = RefuseCallTexts,
       .run = RunCall,
       .playerMayGo = true},
      {.name = "wait",
       .synopsis = "wait [--timeout MS]",
       .summary = "wait until a player window answers",
       .details = "Looks for the player's window until one answers the version question, then prints\n"
                  "it as find does and exits 0; exit 1 when MS milliseconds (default 10000) pass first.\n"
                  "It asks one question at a time and waits for its answer as long as that takes.\n"
                  "--timeout 0 looks once: a window that answers now is found, else exit 1 at once.\n"
                  "For scripts that start a player: start it, then `lyrobe wait`. This --timeout is\n"
                  "how long to wait for a window; the global one (lyrobe --timeout MS wait) still\n"
                  "limits each call into the library once a window answers.",
       .need = Need::Nothing,
       .needWithArgs = Need::Nothing,
       .options = {{"--timeout", "MS", "give up after MS milliseconds (default 10000; 0 looks once)"}},
       .check = CheckWait,
       .run = RunWait},
  };
}

}  // namespace lyrobe_acts
