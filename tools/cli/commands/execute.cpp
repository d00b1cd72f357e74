// How every command runs: its words checked, the player looked for as its record says, its run.
#include "execute.h"

#include "help.h"

namespace lyrobe_cli {

using namespace lyrobe_acts;

namespace {

// The words a command hands to the player, checked by the host library's own rules before the
// player is looked for: nothing is sent when one of them cannot reach it.
Reply CheckWords(const Invocation& inv, const Session& s) {
  const Words kind = inv.command->words;
  if (kind == Words::Plain) return Reply{};
  for (size_t i = 0; i < inv.args.size(); ++i) {
    const int32_t code = kind == Words::Names
                             ? s.api.check_name(inv.args[i].c_str(), nullptr, 0)
                             : s.api.check_text(inv.args[i].c_str());
    if (code != LYROBE_OK) return RefusedWord(inv, s, i);
  }
  return Reply{};
}

// When no player is found: what to do next, or the window that does not answer as one.
std::string NoPlayerMessage(const Session& s) {
  const std::string detail = Detail(s);
  if (detail.rfind("the window ", 0) == 0) return detail;
  return detail + ": start the player, or `lyrobe launch --wait`, or the stand-in "
                  "(lyrobe-standin.exe), then try again";
}

}  // namespace

Reply Execute(const Invocation& inv, Session& s) {
  if (inv.help) return Reply{inv.command ? CommandHelp(*inv.command) : OverallHelp(), "", kExitOk};
  const Act& c = *inv.command;
  Reply refused = CheckWords(inv, s);
  if (refused.status == kExitOk && c.refuse) refused = c.refuse(inv, s);
  if (refused.status != kExitOk) return refused;
  const Need need = inv.need();
  if (need != Need::Nothing) {
    // A batch keeps the player it found; when its window has gone since, the player is
    // looked for again (no message is sent for the check), so that a command fails as it
    // would on its own.
    if (s.host && !s.edges.windowExists(s.api.window(s.host))) {
      s.api.free(s.host);
      s.host = nullptr;
    }
    if (!s.host) {
      const int32_t code = s.api.open(s.HostTimeout(), &s.host);
      if (code == LYROBE_TIMEOUT) return NoAnswer(s);
      if (code != LYROBE_OK) {
        s.host = nullptr;
        if (need == Need::Player) return Failed(kExitNoPlayer, NoPlayerMessage(s));
      }
    }
  }
  Reply reply = c.run(inv, s);
  // Nothing read from a player that went away during the command is printed: a window gone
  // when the run ends fails it (no message is sent for the check).
  if (need != Need::Nothing && s.host && reply.status != kExitUsage && reply.status != kExitNoAnswer && !c.playerMayGo &&
      !s.edges.windowExists(s.api.window(s.host)))
    return Failed(kExitNoPlayer, "the player went away");
  return reply;
}

}  // namespace lyrobe_cli
