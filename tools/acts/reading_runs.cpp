// find, version, status, follow: what the player tells about itself.
#include "checks.h"
#include "format.h"
#include "host/pure/messages.h"
#include "runs.h"

namespace lyrobe_acts {

// The keys come from TemplateFields, so a new field shows up in the help by itself. This relies on
// position and length staying the last two names, as they are described apart from the JSON keys.
std::string TemplateHelp() {
  const std::vector<std::string>& fields = TemplateFields();
  std::string keys;
  // Written as i + 2 < size because size() - 2 would wrap for a list of fewer than two. With 20
  // names it joins the first 18.
  for (size_t i = 0; i + 2 < fields.size(); ++i) keys += (i ? ", " : "") + fields[i];
  const std::string text = "--format TEMPLATE prints TEMPLATE with each {field} replaced: the JSON keys (" +
                           keys + ") and " + fields[fields.size() - 2] + " and " + fields.back() +
                           " as M:SS; {{ and }} are braces. An unknown field is a usage error "
                           "(exit 2).";
  std::string out, line;
  size_t start = 0;
  // After the last word start becomes size + 1, which ends the loop; a start equal to size still
  // gives a valid, empty substr.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the joining space: a line of 80 takes a word of 7 to reach 88, while a word of 8
    // goes to the next line. The test for an empty line keeps a word longer than 88 from putting a
    // blank line before itself.
    if (!line.empty() && line.size() + 1 + word.size() > 88) {
      out += line + "\n";
      line = word;
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
    start = end + 1;
  }
  // The loop writes a line out only when the next one begins, so the last is still in line and is
  // added here.
  return out + line + "\nExample: --format \"{state} {position}/{length} {caption}\"";
}

// The 64-bit parameter takes int32_t and uint32_t values alike without changing them, so a large
// unsigned number does not turn negative.
std::string Num(int64_t v) { return std::to_string(v); }

// The call's result is not looked at. The buffer starts zeroed, so when nothing is written to it
// the text is empty.
std::string TimeText(const Session& s, int32_t ms, uint32_t format) {
  char text[LYROBE_HOST_TEXT_SIZE] = {0};
  s.api.time_text(ms, format, text, sizeof text);
  return text;
}

Reply EntryReply(const Invocation& inv, Session& s) {
  int32_t position = 0, length = 0;
  LYROBE_CLI_TRY(inv, s, s.api.list(s.host, &position, &length));
  // Tested before the position is used, as a position in an empty list names nothing.
  if (length == 0) return Said("playlist: empty");  // as status says it: no entry to name
  return Said("entry " + Num(position) + " of " + Num(length));
}

Reply StateReply(const Invocation& inv, Session& s) {
  int32_t state = 0;
  LYROBE_CLI_TRY(inv, s, s.api.state(s.host, &state));
  return Said(lyrobe_host::PlayStateName(state));
}

namespace {

// StatusFields leaves the time texts empty, and this adds them for the text forms. A position of
// 65000 ms gives "1:05.000" for the full text and "1:05" for the one-line form and the templates.
Status ToStatus(const Session& s, const LyrobeHostStatus& h) {
  Status st = StatusFields(h);
  st.positionText = TimeText(s, h.position_ms, LYROBE_TIME_MIN_SEC_MS);
  st.lengthText = TimeText(s, h.length_ms, LYROBE_TIME_MIN_SEC_MS);
  st.positionSeconds = TimeText(s, h.position_ms, LYROBE_TIME_MIN_SEC);
  st.lengthSeconds = TimeText(s, h.length_ms, LYROBE_TIME_MIN_SEC);
  return st;
}

std::string StatusOutput(const Invocation& inv, const Status& st) {
  // --json is looked at before --format. The JSON and the filled-in template get their line end
  // here, while FormatStatusText's result is passed on as it is.
  if (inv.has("--json")) return FormatStatusJson(st) + "\n";
  if (inv.has("--format")) return FillTemplate(inv.options.at("--format"), st) + "\n";
  return FormatStatusText(st);
}

}  // namespace

// Outside the unnamed namespace because launch and wait finish with it. It uses s.host, so they
// must have put the new host there first. The null and 0 leave out the name: only the number is
// wanted.
Reply RunFind(const Invocation& inv, Session& s) {
  int32_t number = 0;
  LYROBE_CLI_TRY(inv, s, s.api.version(s.host, &number, nullptr, 0));
  return Said("found player window " + HexHandle(static_cast<uint32_t>(s.api.window(s.host))) +
              " (version " + Num(number) + ")");
}

namespace {

Reply RunVersion(const Invocation& inv, Session& s) {
  char name[LYROBE_HOST_NAME_SIZE] = {0};
  // This branch never touches s.host, which is what allows the record's needWithArgs to be
  // Need::Nothing.
  if (!inv.args.empty()) {
    const uint32_t number = static_cast<uint32_t>(inv.values.number);
    LYROBE_CLI_TRY(inv, s, s.api.version_name(number, name, sizeof name));
    // Only the low 16 bits are shown: 73873 (0x12091) is printed as 8337 (0x2091), although
    // version_name was given the whole number.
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
  // A count of 0 means no limit. With 3 it falls to 0 just after the third printed line and the
  // loop ends there, without a further sleep; polls that print nothing do not count.
  int32_t count = inv.values.count;
  const bool json = inv.has("--json"), templated = inv.has("--format");
  LyrobeHostStatus last;
  last.state = -1;  // differs from every status: the first is printed
  std::string lastLine;
  for (bool first = true;; first = false) {
    LyrobeHostStatus now;
    LYROBE_CLI_TRY(inv, s, s.api.status(s.host, &now));
    const Status st = ToStatus(s, now);
    // Here a template goes before --json, the reverse of StatusOutput's order.
    const std::string line = templated ? FillTemplate(inv.options.at("--format"), st)
                             : json    ? FormatStatusJson(st)
                                       : FormatStatusLine(st);
    // first is needed for a template that fills in to the empty text: it would equal the initial
    // lastLine and the first line would never be printed. Without a template the statuses are
    // compared, not the lines, so a JSON line that differs only in milliseconds within the same
    // second is not printed.
    const bool changed = templated ? first || line != lastLine : s.api.differs(&last, &now) != 0;
    if (changed) {
      if (!s.stream(line + "\n")) return OutputFailed();
      // Moved on only when a line was printed, so each poll is compared with what the reader last
      // saw and not with the poll before.
      last = now;
      lastLine = line;
      if (count > 0 && --count == 0) return Reply{};
    }
    // Sleeps after the work, so the time between two questions is the interval plus the time the
    // player took to answer.
    s.edges.sleep(static_cast<uint32_t>(inv.values.intervalMs));
  }
}

}  // namespace

std::vector<Act> ReadingActs() {
  return {
      {.name = "find",
       .synopsis = "find",
       .summary = "look for the player and show its window handle",
       .details = "Runs the discovery (FindWinamp): looks for a window of class \"Winamp v1.x\" and asks it\n"
                  "for its version. Prints the window handle and the player's version number.",
       .run = RunFind},
      {.name = "version",
       .synopsis = "version [NUMBER]",
       .summary = "the player's version number and name",
       .details = "Without NUMBER asks the player (GetVersion, then ConvVersion of its answer). With NUMBER\n"
                  "converts that version number to its name without asking any player (ConvVersion).",
       .needWithArgs = Need::Nothing,
       .maxArgs = 1,
       .check = CheckVersion,
       .run = RunVersion},
      {.name = "status",
       .synopsis = "status [--json|--format TEMPLATE]",
       .summary = "everything the player tells about itself",
       .details = "Play state, position and length, bit rate, sample rate, stereo, playlist position and\n"
                  "length, the equaliser switches, the caption, window state, position and on-top.\n"
                  "Times are the player's replies in milliseconds.\n"
                  "\n" + TemplateHelp(),
       .options = {kJson, kFormat},
       .check = CheckStatus,
       .run = RunStatus,
       .http = {.reading = "status",
                .read = [](const HostApi& api, LyrobeHost* host, const BodyValues&, std::string* json) {
                  // Filled only by a successful call, so *json is written on LYROBE_OK alone and
                  // the code goes back to the caller either way. StatusFields is enough here
                  // because the JSON does not show the time texts.
                  LyrobeHostStatus s;
                  const int32_t code = api.status(host, &s);
                  if (code == LYROBE_OK) *json = FormatStatusJson(StatusFields(s));
                  return code;
                },
                .sharedRead = true}},
      {.name = "follow",
       .synopsis = "follow [--json|--format TEMPLATE] [--interval MS] [--count N]",
       .summary = "print the status each time it changes",
       .details = "Asks the player every MS milliseconds (default 500) and prints one line, or one JSON\n"
                  "object, whenever the status differs from the last one printed (the position counts\n"
                  "in whole seconds); with --format, whenever the filled-in template differs. Runs until\n"
                  "interrupted, until N lines are printed, until the player goes away (then exit 1)\n"
                  "or stops answering (exit 4 after --timeout), or until a line cannot be written\n"
                  "because the reader of the output has gone (exit 5).\n"
                  "\n" + TemplateHelp(),
       .options = {kJson, kFormat,
                   {"--interval", "MS", "time between two questions, 10 to 60000 (default 500)"},
                   {"--count", "N", "stop after N lines"}},
       .check = CheckFollow,
       .run = RunFollow},
  };
}

}  // namespace lyrobe_acts
