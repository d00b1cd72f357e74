// The playlist: add, chdir, clear, write, pos.
#include "format.h"
#include "runs.h"

namespace lyrobe_cli {

namespace {

// "1 entry", "3 entries".
std::string Entries(int32_t n) { return Num(n) + (n == 1 ? " entry" : " entries"); }

int32_t ListLength(Session& s, int32_t* length) {
  int32_t position = 0;
  return s.api.list(s.host, &position, length);
}

// A name cut by the time-out: the player keeps the characters it received.
Reply NameCut(const Session& s) {
  const std::string detail = Detail(s);
  const std::string nothing = "nothing was sent";
  if (detail.size() >= nothing.size() &&
      detail.compare(detail.size() - nothing.size(), nothing.size(), nothing) == 0)
    return NoAnswer(s);
  return NoAnswer(s, "; part of the name reached the player, which keeps it: the next name it "
                     "receives begins with it");
}

}  // namespace

// Every name was checked before the player was looked for (the record's Words::Names), so
// none of them is refused now for its characters.
Reply RunAdd(const Invocation& inv, Session& s) {
  const bool now = !inv.has("--later");
  for (const auto& name : inv.args) {
    const int32_t code = now ? s.api.add(s.host, name.c_str()) : s.api.add_later(s.host, name.c_str());
    if (code == LYROBE_TIMEOUT) return NameCut(s);
    if (code != LYROBE_OK) return Failure(inv, s, code);
  }
  const std::string files = Num(static_cast<int64_t>(inv.args.size())) +
                            (inv.args.size() == 1 ? " file" : " files");
  if (!now) return Said("queued " + files + " for the playlist");
  int32_t length = 0;
  LYROBE_CLI_TRY(inv, s, ListLength(s, &length));
  return Said("added " + files + "; the playlist has " + Entries(length));
}

Reply RunChdir(const Invocation& inv, Session& s) {
  char full[LYROBE_HOST_CAPTION_SIZE * 4] = {0};
  LYROBE_CLI_TRY(inv, s, s.api.check_name(inv.args[0].c_str(), full, sizeof full));
  const int32_t code = s.api.change_directory(s.host, inv.args[0].c_str());
  if (code == LYROBE_TIMEOUT) return NameCut(s);
  if (code != LYROBE_OK) return Failure(inv, s, code);
  return Said("queued directory " + QuotedText(full));
}

Reply RunClear(const Invocation& inv, Session& s) {
  int32_t length = 0;
  LYROBE_CLI_TRY(inv, s, s.api.clear(s.host));
  LYROBE_CLI_TRY(inv, s, ListLength(s, &length));
  return Said("playlist cleared (" + Entries(length) + ")");
}

Reply RunWrite(const Invocation& inv, Session& s) {
  int32_t reply = 0;
  LYROBE_CLI_TRY(inv, s, s.api.write_list(s.host, &reply));
  return Said("the player wrote its playlist (reply " + Num(reply) + ")");
}

// An entry beyond the list's length is refused by the host library before anything is set.
Reply RunPos(const Invocation& inv, Session& s) {
  if (!inv.args.empty()) LYROBE_CLI_TRY(inv, s, s.api.set_position(s.host, inv.values.number));
  return EntryReply(inv, s);
}

}  // namespace lyrobe_cli
