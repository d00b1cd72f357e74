// The transport buttons, toggle and seek.
#include "checks.h"
#include "format.h"
#include "runs.h"

namespace lyrobe_acts {

namespace {

// --ctrl / --shift as the host library's key type: Shift wins, as the library's own mapping.
int32_t KeyType(const Invocation& inv) {
  if (inv.has("--shift")) return LYROBE_KEY_SHIFT;
  if (inv.has("--ctrl")) return LYROBE_KEY_CTRL;
  return LYROBE_KEY_PLAIN;
}

// POST /api/NAME of a button: the plain press.
template <int32_t kButton>
int32_t PressOverHttp(const HostApi& api, LyrobeHost* host, const BodyValues&, std::string*) {
  // The button is a template argument because HttpCall is a plain function pointer with no room
  // for further data: each button gets a function of its own. The answer text is left alone, so a
  // success is answered with the default {"ok":true}.
  return api.button(host, kButton, LYROBE_KEY_PLAIN);
}

// Shared by the buttons: presses with the key type of the options, then lets then build the reply.
// The press comes first, so what then reads from the player is its condition afterwards.
Reply Press(const Invocation& inv, Session& s, int32_t button, Reply (*then)(const Invocation&, Session&)) {
  LYROBE_CLI_TRY(inv, s, s.api.button(s.host, button, KeyType(inv)));
  return then(inv, s);
}

Reply RunPlay(const Invocation& inv, Session& s) {
  // A posted command has not necessarily been carried out yet, so the reply is a fixed text and no
  // state is read. KeyType is not consulted either, since CheckPlay refuses --later together with
  // --ctrl or --shift.
  if (inv.has("--later")) {
    LYROBE_CLI_TRY(inv, s, s.api.play_later(s.host));
    return Said("play posted");
  }
  return Press(inv, s, LYROBE_BUTTON_PLAY, StateReply);
}

Reply RunPause(const Invocation& inv, Session& s) {
  return Press(inv, s, LYROBE_BUTTON_PAUSE, StateReply);
}

Reply RunStop(const Invocation& inv, Session& s) {
  return Press(inv, s, LYROBE_BUTTON_STOP, StateReply);
}

// Next and previous change the entry rather than the state, hence EntryReply where play, pause and
// stop use StateReply.
Reply RunNext(const Invocation& inv, Session& s) {
  return Press(inv, s, LYROBE_BUTTON_NEXT, EntryReply);
}

Reply RunPrev(const Invocation& inv, Session& s) {
  // The forced step goes through its own library call, which takes no key type; CheckPrev has
  // already refused --force with a modifier.
  if (!inv.has("--force")) return Press(inv, s, LYROBE_BUTTON_PREVIOUS, EntryReply);
  LYROBE_CLI_TRY(inv, s, s.api.force_previous(s.host));
  return EntryReply(inv, s);
}

// Stopped (or anything else): play. Playing: pause. Paused: pause again, which resumes.
Reply RunToggle(const Invocation& inv, Session& s) {
  // The choice between playing and pausing is left to this one call, not made here from a state
  // that was read earlier and may have changed.
  LYROBE_CLI_TRY(inv, s, s.api.toggle(s.host));
  return StateReply(inv, s);
}

// Handles three forms: the player's own step, a jump by a signed distance and an absolute time.
// All of them report the resulting position as minutes, seconds and milliseconds.
Reply RunSeek(const Invocation& inv, Session& s) {
  const std::string& a = inv.args[0];
  if (a == "forward" || a == "back") {
    int32_t position = 0;
    LYROBE_CLI_TRY(inv, s, s.api.step(s.host, a == "forward" ? 1 : 0));
    // The step itself gives no position back, so it is read in a second call.
    LYROBE_CLI_TRY(inv, s, s.api.song_position(s.host, &position));
    return Said("position " + TimeText(s, position, LYROBE_TIME_MIN_SEC_MS));
  }
  // A jump from the current position goes as far as an int32_t can: the host library holds
  // the sum to 0 and INT32_MAX, so a longer one lands where this one does.
  const int64_t ms = inv.values.sign ? inv.values.sign * inv.values.ms : inv.values.ms;
  // The limit is applied in 64 bits, before the cast could wrap the number: 3000000000 becomes
  // 2147483647, while sign -1 with 5000 simply gives -5000.
  const int32_t asked = static_cast<int32_t>(ms > INT32_MAX ? INT32_MAX : ms);
  // Starts as the time asked for, so the refusal message has a value to show even if the call
  // writes none.
  int32_t target = asked;
  const int32_t code = s.api.seek(s.host, asked, inv.values.sign ? 1 : 0, &target);
  // Tested before the other failures because this message names the time. The code is therefore
  // kept in a variable and not handed to LYROBE_CLI_TRY.
  if (code == LYROBE_REFUSED)
    return Failed(kExitRefused, "the player refused the time " +
                                    TimeText(s, target, LYROBE_TIME_MIN_SEC_MS));
  if (code != LYROBE_OK) return Failure(inv, s, code);
  // Shows target and not asked: for a jump, asked is only a distance. Asking -5000 at position
  // 3000 lands at 0.
  return Said("position " + TimeText(s, target, LYROBE_TIME_MIN_SEC_MS));
}

}  // namespace

// The order of the rows is their order in the help. Designated initializers must follow the order
// of the members in Act and HttpFace, or the row does not compile. A row that sets no need
// requires a player, and one that sets no counts takes no arguments. toggle has no HTTP action,
// and prev is called "previous" there.
std::vector<Act> ControlActs() {
  return {
      {.name = "play",
       .synopsis = "play [--ctrl|--shift] [--later]",
       .summary = "press play",
       .details = "--later posts the command and returns at once (PlayLater) instead of waiting;\n"
                  "exit 3 when the command could not be posted.",
       .options = {kCtrl, kShift, {"--later", nullptr, "post the play command, do not wait"}},
       .check = CheckPlay,
       .run = RunPlay,
       .http = {.action = "play", .call = PressOverHttp<LYROBE_BUTTON_PLAY>}},
      {.name = "pause",
       .synopsis = "pause [--ctrl|--shift]",
       .summary = "press pause (pauses, or resumes when paused)",
       .options = {kCtrl, kShift},
       .run = RunPause,
       .http = {.action = "pause", .call = PressOverHttp<LYROBE_BUTTON_PAUSE>}},
      {.name = "toggle",
       .synopsis = "toggle",
       .summary = "play when stopped, pause when playing, resume when paused",
       .run = RunToggle},
      {.name = "stop",
       .synopsis = "stop [--ctrl|--shift]",
       .summary = "press stop",
       .options = {kCtrl, kShift},
       .run = RunStop,
       .http = {.action = "stop", .call = PressOverHttp<LYROBE_BUTTON_STOP>}},
      {.name = "next",
       .synopsis = "next [--ctrl|--shift]",
       .summary = "press next",
       .options = {kCtrl, kShift},
       .run = RunNext,
       .http = {.action = "next", .call = PressOverHttp<LYROBE_BUTTON_NEXT>}},
      {.name = "prev",
       .synopsis = "prev [--ctrl|--shift] [--force]",
       .summary = "press previous",
       .details = "--force sends the player's forced step to the previous song (ForcePrevSong).",
       .options = {kCtrl, kShift, {"--force", nullptr, "forced step to the previous song"}},
       .check = CheckPrev,
       .run = RunPrev,
       .http = {.action = "previous", .call = PressOverHttp<LYROBE_BUTTON_PREVIOUS>}},
      {.name = "seek",
       .synopsis = "seek TIME|+TIME|-TIME|forward|back",
       .summary = "jump to a time in the current song",
       .details = "TIME is milliseconds (90000), M:SS (1:30) or H:MM:SS (0:01:30), the last two\n"
                  "optionally with .mmm (1:30.250). +TIME and -TIME jump that far from the current\n"
                  "position (not below 0). forward and back step by the player's own step (FFwd_Rew).\n"
                  "Exit 3 when the player refuses the time.",
       .minArgs = 1,
       .maxArgs = 1,
       .check = CheckSeek,
       .run = RunSeek,
       .http = {.action = "seek",
                .body = {{.key = "ms", .min = 0, .max = INT32_MAX, .unit = "ms"},
                         {.key = "relative", .min = INT32_MIN, .max = INT32_MAX, .unit = "ms"}},
                .rule = [](const BodyValues& v) -> std::string {
                  // Equal answers mean both or neither: {} gives false and false, a body with both
                  // keys true and true, and each is refused.
                  if (v.has("ms") == v.has("relative"))
                    return "seek takes one of \"ms\" (a time) or \"relative\" (a jump)";
                  return "";
                },
                .call = [](const HostApi& api, LyrobeHost* host, const BodyValues& v, std::string* json) {
                  const bool relative = v.has("relative");
                  int32_t target = 0;
                  // No limiting as in RunSeek is needed, since the member ranges already keep
                  // either number within int32_t. The rule lets exactly one key through, so the
                  // number read is one that was given.
                  const int32_t code = api.seek(host, v.number(relative ? "relative" : "ms"),
                                                relative ? 1 : 0, &target);
                  // The answer is written on success only; for other codes target may say nothing
                  // about the player.
                  if (code == LYROBE_OK)
                    *json = "{\"ok\":true,\"target_ms\":" + std::to_string(target) + "}";
                  return code;
                }}},
  };
}

}  // namespace lyrobe_acts
