// What needs no player (launch, open, about, time, modifiers), and the raw call.
#include "export_rows.h"
#include "runs.h"

namespace lyrobe_cli {

Reply RunLaunch(const Invocation& inv, Session& s) {
  if (!inv.has("--wait")) {
    const int32_t code = s.api.start();
    if (code != LYROBE_OK) return Failure(inv, s, code, "the shell could not start the player");
    return Said("the shell started the player");
  }
  // The library's wait until the started player is ready, then its window, within the
  // time-out (5000 ms when it is 0).
  LyrobeHost* found = nullptr;
  const int32_t code =
      s.api.launch(s.timeoutMs ? s.timeoutMs : kDefaultTimeoutMs, s.HostTimeout(), &found);
  if (code == LYROBE_TIMEOUT) return NoAnswer(s);
  if (code != LYROBE_OK) return Failed(kExitNoPlayer, Detail(s));
  if (s.host) s.api.free(s.host);
  s.host = found;
  return RunFind(inv, s);
}

Reply RunOpen(const Invocation& inv, Session& s) {
  const int32_t code = s.api.open_file(inv.args[0].c_str());
  if (code != LYROBE_OK) return Failure(inv, s, code, "the shell could not open " + inv.args[0]);
  return Said("the shell opened " + inv.args[0]);
}

Reply RunAbout(const Invocation& inv, Session& s) {
  int32_t result = 0;
  LYROBE_CLI_TRY(inv, s, s.api.about(&result));
  return Said("about box closed (" + Num(result) + ")");
}

Reply RunTime(const Invocation& inv, Session& s) {
  return Said(TimeText(s, inv.values.number, inv.values.byte));
}

Reply RunModifiers(const Invocation& inv, Session& s) {
  int32_t shift = 0, ctrl = 0, alt = 0, type = 0;
  LYROBE_CLI_TRY(inv, s, s.api.modifiers(&shift, &ctrl, &alt, &type));
  static const char* const kTypes[] = {"plain", "ctrl", "shift"};
  return Said(std::string("shift ") + (shift ? "down" : "up") + ", ctrl " +
              (ctrl ? "down" : "up") + ", alt " + (alt ? "down" : "up") + "; key type " +
              Num(type) + " (" + (type >= 0 && type < 3 ? kTypes[type] : "?") + ")");
}

// The texts of a call go to the player as they are: each must reach it exactly.
Reply RefuseCallTexts(const Invocation& inv, Session& s) {
  if (inv.values.callRow < 0) return Reply{};
  const ExportInfo& e = Exports()[static_cast<size_t>(inv.values.callRow)];
  size_t word = 1;
  for (ParamKind k : e.kinds) {
    if (!TakesWord(k)) continue;
    if ((k == ParamKind::Text || k == ParamKind::Counted) &&
        s.api.check_text(inv.args[word].c_str()) != LYROBE_OK)
      return RefusedWord(inv, s, word);
    ++word;
  }
  return Reply{};
}

// The raw export on lyrobeDLL.dll, which the Win32 side calls (call.cpp).
Reply RunCall(const Invocation& inv, Session& s) { return s.edges.call(inv, s); }

}  // namespace lyrobe_cli
