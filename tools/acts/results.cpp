// How every command runs: its words checked, the player looked for as its record says, its run;
// and how the host library's results become lyrobe's messages and exit statuses.
#include "help.h"
#include "session.h"

namespace lyrobe_cli {

std::string Detail(const Session& s) {
  char buffer[LYROBE_HOST_DETAIL_SIZE] = {0};
  s.api.detail(buffer, sizeof buffer);
  return buffer;
}

Reply NoAnswer(const Session& s, const std::string& more) {
  // The player may answer while another host holds its lock: the host library's detail
  // says so, and so does lyrobe.
  const std::string detail = Detail(s);
  if (detail.rfind("the player lock ", 0) == 0) return Failed(kExitNoAnswer, detail + more);
  return Failed(kExitNoAnswer, "the player does not answer (no reply in " +
                                   std::to_string(s.timeoutMs) + " ms)" + more);
}

Reply UsageError(const Invocation& inv, const std::string& message) {
  return Failed(kExitUsage, std::string(inv.command->name) + ": " + message +
                                " (usage: lyrobe " + inv.command->synopsis + ")");
}

Reply Failure(const Invocation& inv, const Session& s, int32_t code, const std::string& refused) {
  switch (code) {
    case LYROBE_TIMEOUT: return NoAnswer(s);
    case LYROBE_NO_PLAYER: return Failed(kExitNoPlayer, "the player went away");
    case LYROBE_BAD_ARGUMENT: return UsageError(inv, Detail(s));
    default: return Failed(kExitRefused, refused.empty() ? Detail(s) : refused);
  }
}

Reply OutputFailed() { return Reply{"", "", kExitNoOutput}; }

namespace {

// The detail names what the host library checked ("the text", "the name", "the full name"):
// the word's place on the command line takes its place.
std::string WordRefused(const std::string& detail, size_t position) {
  const std::string place = "argument " + std::to_string(position);
  struct Lead { const char* text; std::string said; };
  const Lead leads[] = {{"the full name", "the full name of " + place},
                        {"the name", place},
                        {"the text", place}};
  for (const auto& l : leads) {
    const std::string lead = l.text;
    if (detail.compare(0, lead.size(), lead) == 0) return l.said + detail.substr(lead.size());
  }
  return place + ": " + detail;
}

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

Reply RefusedWord(const Invocation& inv, const Session& s, size_t arg) {
  return Failed(kExitUsage, std::string(inv.command->name) + ": " +
                                WordRefused(Detail(s), inv.positions[arg]));
}

Reply Execute(const Invocation& inv, Session& s) {
  if (inv.help) return Reply{inv.command ? CommandHelp(*inv.command) : OverallHelp(), "", kExitOk};
  const Command& c = *inv.command;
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
