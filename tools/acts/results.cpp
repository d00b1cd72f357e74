// How the host library's results become lyrobe's messages and exit statuses: the failures of
// the acts' runs as lyrobe reports them.
#include "session.h"

namespace lyrobe_acts {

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

}  // namespace

Reply RefusedWord(const Invocation& inv, const Session& s, size_t arg) {
  return Failed(kExitUsage, std::string(inv.command->name) + ": " +
                                WordRefused(Detail(s), inv.positions[arg]));
}

}  // namespace lyrobe_acts
