// Buttons and playback.
#include "host/job_steps.h"
#include "host/pure/messages.h"
#include "host/pure/ranges.h"
#include "host/simple_calls.h"

using namespace lyrobe_host;

namespace {

// Runs as a job's work: `in[0]` is the button and `in[1]` the key type, both already range-checked
// by lyrobe_host_button. Key type 0 goes to the plain transport exports, any other to PressButton,
// which sends nothing and returns 0 while there is no player handle.
void ButtonWork(Job& j, const LyrobeExports& x) {
  const int32_t button = j.in[0], keyType = j.in[1];
  if (keyType != 0) {
    LYROBE_STEP(j, x, x.PressButton(static_cast<uint32_t>(button), static_cast<uint32_t>(keyType)));
    return;
  }
  switch (button) {
    case LYROBE_BUTTON_PREVIOUS: LYROBE_STEP(j, x, x.Previous()); break;
    case LYROBE_BUTTON_PLAY: LYROBE_STEP(j, x, x.Play()); break;
    case LYROBE_BUTTON_PAUSE: LYROBE_STEP(j, x, x.Pause()); break;
    case LYROBE_BUTTON_STOP: LYROBE_STEP(j, x, x.Stop()); break;
    // Only the fifth button can get here, because the caller admits 1 to 5 and the other four have
    // their cases.
    default: LYROBE_STEP(j, x, x.Next()); break;
  }
}

}  // namespace

// The ranges are checked on the full integers because PressButton keeps just the low byte: with
// key type 1, button 257 would otherwise act as button 1. When both arguments are wrong, the
// button is the one reported.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_button(LyrobeHost* host, int32_t button,
                                                       int32_t key_type) {
  if (!host) return NullHost();
  if (!IsButton(button))
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the button", button, 1, 5));
  if (!IsKeyType(key_type))
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the key type", key_type, 0, 2));
  return Simple(host, ButtonWork, button, key_type);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_play_later(LyrobeHost* host) {
  if (!host) return NullHost();
  int32_t posted = 0;
  const int32_t code = Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.PlayLater());
  }, 0, 0, false, &posted);
  if (code != LYROBE_OK) return code;
  // Two results are kept apart: `code` tells how the job went, `posted` whether the platform
  // queued the message. A zero from PlayLater thus becomes LYROBE_REFUSED.
  if (!posted) return Result(host, LYROBE_REFUSED, "the play command could not be posted");
  return Ok();
}

// The state is read in the same job that sends the button, which keeps the gap between them short.
// Whatever ToggleButton does not answer with pause leads to Play.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_toggle(LyrobeHost* host) {
  if (!host) return NullHost();
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    int32_t state = 0;
    LYROBE_STEP(j, x, state = x.GetAmpState());
    if (ToggleButton(state) == LYROBE_BUTTON_PAUSE)
      LYROBE_STEP(j, x, x.Pause());
    else
      LYROBE_STEP(j, x, x.Play());
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_force_previous(LyrobeHost* host) {
  if (!host) return NullHost();
  return Simple(host, [](Job& j, const LyrobeExports& x) { LYROBE_STEP(j, x, x.ForcePrevSong()); });
}

// Differs from the play button: StartPlay sends a user message with its own selector, while Play
// sends a command message.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_start_play(LyrobeHost* host) {
  if (!host) return NullHost();
  return Simple(host, [](Job& j, const LyrobeExports& x) { LYROBE_STEP(j, x, x.StartPlay()); });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_seek(LyrobeHost* host, int32_t ms,
                                                     int32_t relative, int32_t* target_ms) {
  if (!host) return NullHost();
  int32_t target = 0;
  if (relative != 0 && relative != 1)
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("relative", relative, 0, 1));
  // This target is discarded; the call with position 0 only rejects a bad time before a job is
  // made.
  if (!SeekTarget(ms, relative, 0, &target))
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the time", ms, 0, INT32_MAX));
  // The work captures nothing: its inputs and results travel in the job's `in` and `out`, and the
  // caller's pointer is touched only by the reader below.
  Job* job = NewJob([](Job& j, const LyrobeExports& x) {
    int32_t now = 0;
    // An absolute seek skips this query and leaves `now` at 0.
    if (j.in[1]) LYROBE_STEP(j, x, now = x.GetSongPos());
    SeekTarget(j.in[0], j.in[1], now, &j.out[1]);
    // JumpToTime is true exactly when the player replies 0, so a reply of 0 stores 1 here and any
    // other reply stores 0, read below as a refusal.
    LYROBE_STEP(j, x, j.out[0] = x.JumpToTime(j.out[1]) != 0);
  });
  job->in[0] = ms;
  job->in[1] = relative;
  return CallAndRead(host, job, [&](Job& j) {
    if (target_ms) *target_ms = j.out[1];  // also when refused: the time that was asked for
    if (!j.out[0])
      return Result(host, LYROBE_REFUSED,
                    "the player refused the time " + std::to_string(j.out[1]) + " ms");
    return Ok();
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_step(LyrobeHost* host, int32_t forward) {
  if (!host) return NullHost();
  // FFwd_Rew looks at the low byte alone, so an unchecked 256 would rewind instead of going
  // forward.
  if (!IsSwitch(forward))
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("forward", forward, 0, 1));
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.FFwd_Rew(static_cast<uint32_t>(j.in[0])));
  }, forward);
}
