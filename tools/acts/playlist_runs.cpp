// The playlist: add, chdir, clear, start, write, pos.
#include "checks.h"
#include "format.h"
#include "runs.h"

namespace lyrobe_acts {

namespace {

// "1 entry", "3 entries".
std::string Entries(int32_t n) { return Num(n) + (n == 1 ? " entry" : " entries"); }

// The library gives position and length in one call; the position is dropped. Returning the code,
// not the length, lets callers hand it to LYROBE_CLI_TRY.
int32_t ListLength(Session& s, int32_t* length) {
  int32_t position = 0;
  return s.api.list(s.host, &position, length);
}

// A name cut by the time-out: the player keeps the characters it received.
Reply NameCut(const Session& s) {
  // Whether part of the name arrived is read from the wording of the library's message, by its
  // ending. If that wording changes, this test must change with it, or the reply will warn of a
  // partial name where none was sent.
  const std::string detail = Detail(s);
  const std::string nothing = "nothing was sent";
  // The size test must come first: with a shorter detail the unsigned subtraction would wrap and
  // compare would throw std::out_of_range. For a detail of 40 characters the last 16, from offset
  // 24, are compared.
  if (detail.size() >= nothing.size() &&
      detail.compare(detail.size() - nothing.size(), nothing.size(), nothing) == 0)
    return NoAnswer(s);
  return NoAnswer(s, "; part of the name reached the player, which keeps it: the next name it "
                     "receives begins with it");
}

// Every name was checked before the player was looked for (the record's Words::Names), so
// none of them is refused now for its characters.
Reply RunAdd(const Invocation& inv, Session& s) {
  // Only --later is looked at; --now changes nothing here, since sending is what happens without
  // --later.
  const bool now = !inv.has("--later");
  for (const auto& name : inv.args) {
    // Names go in the order given and the first failure ends the command. If the second of three
    // fails, the first stays handed over, the third is never tried, and the reply does not say how
    // many went through.
    const int32_t code = now ? s.api.add(s.host, name.c_str()) : s.api.add_later(s.host, name.c_str());
    // Must precede the general failure test, because only a time-out can leave the beginning of a
    // name with the player, and NameCut tells of that.
    if (code == LYROBE_TIMEOUT) return NameCut(s);
    if (code != LYROBE_OK) return Failure(inv, s, code);
  }
  const std::string files = Num(static_cast<int64_t>(inv.args.size())) +
                            (inv.args.size() == 1 ? " file" : " files");
  // Returns before the length is asked for: posted messages may not have been handled yet, so a
  // count taken now could miss the new entries.
  if (!now) return Said("queued " + files + " for the playlist");
  int32_t length = 0;
  // Asked after the last name, so it is the whole list and not the number added: one file added to
  // a list of two gives "added 1 file; the playlist has 3 entries".
  LYROBE_CLI_TRY(inv, s, ListLength(s, &length));
  return Said("added " + files + "; the playlist has " + Entries(length));
}

Reply RunChdir(const Invocation& inv, Session& s) {
  char full[LYROBE_HOST_CAPTION_SIZE * 4] = {0};
  // Comes before the posting, so a name that fails the check never reaches the player. full is
  // used for the reply alone; change_directory gets the word as it was typed.
  LYROBE_CLI_TRY(inv, s, s.api.check_name(inv.args[0].c_str(), full, sizeof full));
  const int32_t code = s.api.change_directory(s.host, inv.args[0].c_str());
  if (code == LYROBE_TIMEOUT) return NameCut(s);
  if (code != LYROBE_OK) return Failure(inv, s, code);
  return Said("queued directory " + QuotedText(full));
}

Reply RunClear(const Invocation& inv, Session& s) {
  int32_t length = 0;
  LYROBE_CLI_TRY(inv, s, s.api.clear(s.host));
  // The length is asked for afresh and not taken to be 0, so the reply shows what the player says
  // after the clearing.
  LYROBE_CLI_TRY(inv, s, ListLength(s, &length));
  return Said("playlist cleared (" + Entries(length) + ")");
}

Reply RunStart(const Invocation& inv, Session& s) {
  LYROBE_CLI_TRY(inv, s, s.api.start_play(s.host));
  // Prints the state that the player reports after the call, which need not be "playing" just
  // because start_play succeeded.
  return StateReply(inv, s);
}


Reply RunWrite(const Invocation& inv, Session& s) {
  int32_t reply = 0;
  LYROBE_CLI_TRY(inv, s, s.api.write_list(s.host, &reply));
  // The number is shown as received and is not judged; only the call's code decides whether the
  // command failed.
  return Said("the player wrote its playlist (reply " + Num(reply) + ")");
}

// An entry beyond the list's length is refused by the host library before anything is set.
Reply RunPos(const Invocation& inv, Session& s) {
  // Without N nothing is set and the command only reads. In both cases EntryReply asks the player
  // again, so the entry printed is the player's own answer and not an echo of N.
  if (!inv.args.empty()) LYROBE_CLI_TRY(inv, s, s.api.set_position(s.host, inv.values.number));
  return EntryReply(inv, s);
}

}  // namespace

// A record with an http part serves the server as well as the command line. Its call lambda goes
// straight to the HostApi, past the Run function, so a check made only in a Run function does not
// cover the server.
std::vector<Act> PlaylistActs() {
  return {
      {.name = "add",
       .synopsis = "add [--later] FILE...",
       .summary = "add files to the playlist",
       .details = "A relative name is made absolute against the current folder first (the player's own\n"
                  "folder is another); URLs and absolute names go as they are. Each name goes to the\n"
                  "player one character per message, sent and waited for (AddFileToListNow): the player\n"
                  "lock keeps a sent name whole against the adds of other hosts. With --later the\n"
                  "messages are posted and the command returns at once (AddFileToList). A posted name\n"
                  "is not kept whole: another host's sent add can come between its characters (sent\n"
                  "messages overtake posted ones once the lock is let go), and posted messages can be\n"
                  "lost when the player's queue is full.",
       .minArgs = 1,
       .maxArgs = -1,
       .options = {{"--later", nullptr, "post the characters, do not wait (not kept whole)"},
                   {"--now", nullptr, "send and wait (the default; kept for older scripts)"}},
       .words = Words::Names,
       .check = CheckAdd,
       .run = RunAdd,
       .http = {.action = "add",
                .body = {{.key = "name", .kind = BodyMember::Name}},
                .rule = [](const BodyValues& v) -> std::string {
                  // The returned text is the refusal, and an empty one lets the request through.
                  // Presence is tested before the value is read.
                  if (!v.has("name")) return "add takes \"name\": a file name or URL";
                  if (v.text("name").empty()) return "\"name\" is empty";
                  // call passes the name on through c_str(), which ends at the first NUL: "a",
                  // NUL, "b" would be added as "a". Refusing it keeps a shortened name from the
                  // playlist.
                  if (v.text("name").find('\0') != std::string::npos)
                    return "\"name\" holds a NUL character";
                  return "";
                },
                .call = [](const HostApi& api, LyrobeHost* host, const BodyValues& v, std::string*) {
                  // The same sent add as the command without --later. The code is returned
                  // untouched and the last parameter, the string pointer, is not used.
                  return api.add(host, v.text("name").c_str());
                },
                .oneAtATime = true}},
      {.name = "chdir",
       .synopsis = "chdir DIRECTORY",
       .summary = "hand a directory to the player (ChangeDirectory)",
       .details = "A relative name is made absolute against the current folder first. The directory\n"
                  "goes as posted characters (ChangeDirectory).",
       .minArgs = 1,
       .maxArgs = 1,
       .words = Words::Names,
       .check = CheckChdir,
       .run = RunChdir},
      {.name = "clear", .synopsis = "clear", .summary = "delete the playlist", .run = RunClear},
      {.name = "start", .synopsis = "start", .summary = "start play (StartPlay)", .run = RunStart},
      {.name = "write",
       .synopsis = "write",
       .summary = "have the player write its playlist",
       .run = RunWrite},
      {.name = "pos",
       .synopsis = "pos [N]",
       .summary = "show or set the current playlist entry (from 1)",
       .details = "N counts from 1 to the playlist's length; beyond the length the exit is 3 and nothing\n"
                  "is set.",
       .maxArgs = 1,
       .check = CheckPos,
       .run = RunPos,
       .http = {.action = "position",
                .body = {{.key = "position", .min = 1, .max = INT32_MAX, .required = true}},
                .call = [](const HostApi& api, LyrobeHost* host, const BodyValues& v, std::string*) {
                  // The body member's limits keep out 0 and negative numbers; its upper limit is
                  // only that of the type, so the list's length is left to set_position.
                  return api.set_position(host, v.number("position"));
                }}},
  };
}

}  // namespace lyrobe_acts
