// find, version, status, follow, wait: what the player tells about itself.
#include "format.h"
#include "runs.h"

namespace lyrobe_cli {

std::string Num(int64_t v) { return std::to_string(v); }

std::string TimeText(const Session& s, int32_t ms, uint32_t format) {
  char text[LYROBE_HOST_TEXT_SIZE] = {0};
  s.api.time_text(ms, format, text, sizeof text);
  return text;
}

Reply EntryReply(const Invocation& inv, Session& s) {
  int32_t position = 0, length = 0;
  LYROBE_CLI_TRY(inv, s, s.api.list(s.host, &position, &length));
  if (length == 0) return Said("playlist: empty");  // as status says it: no entry to name
  return Said("entry " + Num(position) + " of " + Num(length));
}

Reply StateReply(const Invocation& inv, Session& s) {
  int32_t state = 0;
  LYROBE_CLI_TRY(inv, s, s.api.state(s.host, &state));
  return Said(AmpStateName(state));
}

namespace {

Status ToStatus(const Session& s, const LyrobeHostStatus& h) {
  Status st = StatusFields(h);
  st.positionText = TimeText(s, h.position_ms, LYROBE_TIME_MIN_SEC_MS);
  st.lengthText = TimeText(s, h.length_ms, LYROBE_TIME_MIN_SEC_MS);
  st.positionSeconds = TimeText(s, h.position_ms, LYROBE_TIME_MIN_SEC);
  st.lengthSeconds = TimeText(s, h.length_ms, LYROBE_TIME_MIN_SEC);
  return st;
}

std::string StatusOutput(const Invocation& inv, const Status& st) {
  if (inv.has("--json")) return FormatStatusJson(st) + "\n";
  if (inv.has("--format")) return FillTemplate(inv.options.at("--format"), st) + "\n";
  return FormatStatusText(st);
}

}  // namespace

Reply RunFind(const Invocation& inv, Session& s) {
  int32_t number = 0;
  LYROBE_CLI_TRY(inv, s, s.api.version(s.host, &number, nullptr, 0));
  return Said("found player window " + HexHandle(static_cast<uint32_t>(s.api.window(s.host))) +
              " (version " + Num(number) + ")");
}

Reply RunVersion(const Invocation& inv, Session& s) {
  char name[LYROBE_HOST_NAME_SIZE] = {0};
  if (!inv.args.empty()) {
    const uint32_t number = static_cast<uint32_t>(inv.values.number);
    LYROBE_CLI_TRY(inv, s, s.api.version_name(number, name, sizeof name));
    return Said(std::string(name) + " (" + Num(number & 0xFFFFu) + ")");
  }
  int32_t number = 0;
  LYROBE_CLI_TRY(inv, s, s.api.version(s.host, &number, name, sizeof name));
  return Said(std::string(name) + " (" + Num(number) + ")");
}

Reply RunStatus(const Invocation& inv, Session& s) {
  LyrobeHostStatus h;
  LYROBE_CLI_TRY(inv, s, s.api.status(s.host, &h));
  return Reply{StatusOutput(inv, ToStatus(s, h)), "", kExitOk};
}

// A line whenever the status changes as the host library tells changes apart (the position in
// whole seconds), or, with --format, whenever the filled-in template changes.
Reply RunFollow(const Invocation& inv, Session& s) {
  int32_t count = inv.values.count;
  const bool json = inv.has("--json"), templated = inv.has("--format");
  LyrobeHostStatus last;
  last.state = -1;  // differs from every status: the first is printed
  std::string lastLine;
  for (bool first = true;; first = false) {
    LyrobeHostStatus now;
    LYROBE_CLI_TRY(inv, s, s.api.status(s.host, &now));
    const Status st = ToStatus(s, now);
    const std::string line = templated ? FillTemplate(inv.options.at("--format"), st)
                             : json    ? FormatStatusJson(st)
                                       : FormatStatusLine(st);
    const bool changed = templated ? first || line != lastLine : s.api.differs(&last, &now) != 0;
    if (changed) {
      if (!s.stream(line + "\n")) return OutputFailed();
      last = now;
      lastLine = line;
      if (count > 0 && --count == 0) return Reply{};
    }
    s.edges.sleep(static_cast<uint32_t>(inv.values.intervalMs));
  }
}

// Until a window of the player's class answers the version question, then the discovery;
// --timeout 0 looks once.
Reply RunWait(const Invocation& inv, Session& s) {
  LyrobeHost* found = nullptr;
  const int32_t code = s.api.wait(static_cast<uint32_t>(inv.values.waitMs), s.HostTimeout(), &found);
  if (code == LYROBE_TIMEOUT) return NoAnswer(s);
  if (code != LYROBE_OK) {
    const std::string detail = Detail(s);
    if (detail.rfind("the window ", 0) == 0) return Failed(kExitNoPlayer, detail);
    return Failed(kExitNoPlayer, detail + ": start the player, or `lyrobe launch`, or the stand-in "
                                          "(lyrobe-standin.exe), before `lyrobe wait`");
  }
  if (s.host) s.api.free(s.host);
  s.host = found;
  return RunFind(inv, s);
}

}  // namespace lyrobe_cli
