// The transport buttons, toggle, start and seek.
#include "format.h"
#include "runs.h"

namespace lyrobe_cli {

namespace {

// --ctrl / --shift as the host library's key type: Shift wins, as the library's own mapping.
int32_t KeyType(const Invocation& inv) {
  if (inv.has("--shift")) return 2;
  if (inv.has("--ctrl")) return 1;
  return 0;
}

Reply Press(const Invocation& inv, Session& s, int32_t button, Reply (*then)(const Invocation&, Session&)) {
  LYROBE_CLI_TRY(inv, s, s.api.button(s.host, button, KeyType(inv)));
  return then(inv, s);
}

}  // namespace

Reply RunPlay(const Invocation& inv, Session& s) {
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

Reply RunNext(const Invocation& inv, Session& s) {
  return Press(inv, s, LYROBE_BUTTON_NEXT, EntryReply);
}

Reply RunPrev(const Invocation& inv, Session& s) {
  if (!inv.has("--force")) return Press(inv, s, LYROBE_BUTTON_PREVIOUS, EntryReply);
  LYROBE_CLI_TRY(inv, s, s.api.force_previous(s.host));
  return EntryReply(inv, s);
}

// Stopped (or anything else): play. Playing: pause. Paused: pause again, which resumes.
Reply RunToggle(const Invocation& inv, Session& s) {
  LYROBE_CLI_TRY(inv, s, s.api.toggle(s.host));
  return StateReply(inv, s);
}

Reply RunStart(const Invocation& inv, Session& s) {
  LYROBE_CLI_TRY(inv, s, s.api.start_play(s.host));
  return StateReply(inv, s);
}

Reply RunSeek(const Invocation& inv, Session& s) {
  const std::string& a = inv.args[0];
  if (a == "forward" || a == "back") {
    int32_t position = 0;
    LYROBE_CLI_TRY(inv, s, s.api.step(s.host, a == "forward" ? 1 : 0));
    LYROBE_CLI_TRY(inv, s, s.api.song_position(s.host, &position));
    return Said("position " + TimeText(s, position, LYROBE_TIME_MIN_SEC_MS));
  }
  // A jump from the current position goes as far as an int32_t can: the host library holds
  // the sum to 0 and INT32_MAX, so a longer one lands where this one does.
  const int64_t ms = inv.values.sign ? inv.values.sign * inv.values.ms : inv.values.ms;
  const int32_t asked = static_cast<int32_t>(ms > INT32_MAX ? INT32_MAX : ms);
  int32_t target = asked;
  const int32_t code = s.api.seek(s.host, asked, inv.values.sign ? 1 : 0, &target);
  if (code == LYROBE_REFUSED)
    return Failed(kExitRefused, "the player refused the time " +
                                    TimeText(s, target, LYROBE_TIME_MIN_SEC_MS));
  if (code != LYROBE_OK) return Failure(inv, s, code);
  return Said("position " + TimeText(s, target, LYROBE_TIME_MIN_SEC_MS));
}

}  // namespace lyrobe_cli
