// Reading: the status in one job, and the single reads.
#include <string.h>

#include "host/host_handle.h"
#include "host/job_steps.h"
#include "host/pure/messages.h"
#include "host/pure/ranges.h"
#include "host/pure/status_rule.h"
#include "host/pure/utf8_text.h"
#include "host/wide_text.h"

using namespace lyrobe_host;

namespace {

// The 14 exports of the status, in the header's order; out[] in LyrobeHostStatus's order.
void StatusWork(Job& j, const LyrobeExports& x) {
  // The index alone ties a value to its field, so a change here needs the same change in
  // ReadStatus: o[7] is its list_length.
  int32_t* o = j.out;
  LYROBE_STEP(j, x, o[0] = x.GetAmpState());
  LYROBE_STEP(j, x, o[1] = x.GetSongPos());
  LYROBE_STEP(j, x, o[2] = x.GetSongLength());
  LYROBE_STEP(j, x, o[3] = x.GetBitRate());
  LYROBE_STEP(j, x, o[4] = x.GetSampleRate());
  LYROBE_STEP(j, x, o[5] = x.GetStereo() != 0);
  LYROBE_STEP(j, x, o[6] = x.GetPlayListPos());
  LYROBE_STEP(j, x, o[7] = x.GetListLength());
  LYROBE_STEP(j, x, o[8] = x.GetEQOn() != 0);
  LYROBE_STEP(j, x, o[9] = x.GetEQAutoLoad() != 0);
  // The caption's text goes to j.buffer and the return value to slot 14, past the 0 to 13 that
  // ReadStatus copies. The call stands between slots 9 and 10 because the calls and the slots
  // follow different orders.
  LYROBE_STEP(j, x, o[14] = x.GetAmpCaption(j.buffer, LYROBE_CAPTION_SIZE));
  LYROBE_STEP(j, x, o[10] = x.GetAmpWindowState());
  LYROBE_STEP(j, x, x.GetAmpPos(&o[11], &o[12]));
  LYROBE_STEP(j, x, o[13] = x.GetOnTop() != 0);
}

// The caption bytes of a job as UTF-8 in buffer (cut to size).
void CaptionOut(const Job& j, char* buffer, uint32_t size) {
  // Bounded, so a caption that fills the buffer with no terminator is not read past its end.
  const size_t n = strnlen(j.buffer, LYROBE_CAPTION_SIZE);
  const std::string utf8 = FromPlayerText(j.buffer, n);
  CopyUtf8Cut(utf8.data(), utf8.size(), buffer, size);
}

int32_t ReadStatus(LyrobeHost* host, LyrobeHostStatus* status) {
  Job* job = NewJob(StatusWork);
  // The work reads the equaliser, which lyrobe_host_get_eq also does under the lock.
  job->takesLock = true;
  return CallAndRead(host, job, [&](Job& j) {
    LyrobeHostStatus s;
    s.state = j.out[0];
    s.position_ms = j.out[1];
    s.length_ms = j.out[2];
    s.bit_rate_kbps = j.out[3];
    s.sample_rate_khz = j.out[4];
    s.stereo = j.out[5];
    s.list_position = j.out[6];
    s.list_length = j.out[7];
    s.eq_on = j.out[8];
    s.eq_autoload = j.out[9];
    s.window_state = j.out[10];
    s.x = j.out[11];
    s.y = j.out[12];
    s.on_top = j.out[13];
    // The caption is converted here, in the reading step, not in the work; the field's own size
    // limits the cut.
    CaptionOut(j, s.caption, sizeof s.caption);
    *status = s;
    return Ok();
  });
}

// A read of one value: work puts it in out[0].
int32_t ReadOne(LyrobeHost* host, JobWork work, int32_t* value, bool locked = false,
                int32_t argument = 0) {
  Job* job = NewJob(work);
  // For reads that need the player lock. The argument goes to in[0], where works without an
  // argument ignore it.
  job->takesLock = locked;
  job->in[0] = argument;
  return CallAndRead(host, job, [&](Job& j) {
    *value = j.out[0];
    return Ok();
  });
}

}  // namespace

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_status(LyrobeHost* host,
                                                       LyrobeHostStatus* status) {
  if (!host) return NullHost();
  if (!status) return NullArgument(host, "status");
  return ReadStatus(host, status);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_state(LyrobeHost* host, int32_t* state) {
  if (!host) return NullHost();
  if (!state) return NullArgument(host, "state");
  // The work has no captures, so it cannot see state: it leaves the value in out[0] and ReadOne
  // stores it.
  return ReadOne(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.GetAmpState());
  }, state);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_song_position(LyrobeHost* host,
                                                              int32_t* position_ms) {
  if (!host) return NullHost();
  if (!position_ms) return NullArgument(host, "position_ms");
  return ReadOne(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.GetSongPos());
  }, position_ms);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_list(LyrobeHost* host, int32_t* position,
                                                     int32_t* length) {
  if (!host) return NullHost();
  if (!position) return NullArgument(host, "position");
  if (!length) return NullArgument(host, "length");
  // Both values come from one job instead of two calls, which keeps the readings close together;
  // they are still two separate questions.
  Job* job = NewJob([](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.GetPlayListPos());
    LYROBE_STEP(j, x, j.out[1] = x.GetListLength());
  });
  return CallAndRead(host, job, [&](Job& j) {
    *position = j.out[0];
    *length = j.out[1];
    return Ok();
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_version(LyrobeHost* host, int32_t* number,
                                                        char* name, uint32_t size) {
  if (!host) return NullHost();
  if (!number) return NullArgument(host, "number");
  Job* job = NewJob([](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.LyrobeGetVersion());
    // A version of 0 means no answer, so there is nothing to name. The size passed leaves room for
    // a terminator.
    if (j.out[0] != 0)
      x.ConvVersion(static_cast<uint32_t>(j.out[0]), j.buffer, LYROBE_VERSION_TEXT_SIZE - 1);
  });
  return CallAndRead(host, job, [&](Job& j) {
    // A player that answers no version has gone.
    if (j.out[0] == 0)
      return Result(host, LYROBE_NO_PLAYER,
                    NoVersionDetail(reinterpret_cast<uintptr_t>(host->window)));
    *number = j.out[0];
    // The name is optional: with name null or size 0 the number alone is given back.
    if (name && size) {
      const std::string utf8 = FromPlayerText(j.buffer, strnlen(j.buffer, LYROBE_VERSION_TEXT_SIZE));
      CopyUtf8Cut(utf8.data(), utf8.size(), name, size);
    }
    return Ok();
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_caption(LyrobeHost* host, char* caption,
                                                        uint32_t size) {
  if (!host) return NullHost();
  if (!caption) return NullArgument(host, "caption");
  // There would be no room even for a terminator, so this is refused before a job is made.
  if (size == 0)
    return Result(host, LYROBE_BAD_ARGUMENT, "the caption's size is 0; nothing was sent");
  Job* job = NewJob([](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.GetAmpCaption(j.buffer, LYROBE_CAPTION_SIZE));
  });
  return CallAndRead(host, job, [&](Job& j) {
    CaptionOut(j, caption, size);
    return Ok();
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_get_eq(LyrobeHost* host, int32_t position,
                                                       int32_t* value) {
  if (!host) return NullHost();
  if (!value) return NullArgument(host, "value");
  // Checked while still signed: the work casts in[0] to unsigned, and -1 would become 4294967295.
  if (!IsByteValue(position))
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the equaliser position", position, 0, 255));
  // The true asks for the player lock, as the equaliser's setters do.
  return ReadOne(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.GetEQ(static_cast<uint32_t>(j.in[0])));
  }, value, true, position);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_window_position(LyrobeHost* host, int32_t* x,
                                                                int32_t* y) {
  if (!host) return NullHost();
  if (!x) return NullArgument(host, "x");
  if (!y) return NullArgument(host, "y");
  // The exports are named e because x is the coordinate here. GetAmpPos fills both slots in one
  // step.
  Job* job = NewJob([](Job& j, const LyrobeExports& e) {
    LYROBE_STEP(j, e, e.GetAmpPos(&j.out[0], &j.out[1]));
  });
  return CallAndRead(host, job, [&](Job& j) {
    *x = j.out[0];
    *y = j.out[1];
    return Ok();
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_next_change(LyrobeHost* host,
                                                            LyrobeHostStatus* status,
                                                            uint32_t interval_ms,
                                                            uint32_t wait_ms, int32_t* changed) {
  if (!host) return NullHost();
  if (!status) return NullArgument(host, "status");
  if (!changed) return NullArgument(host, "changed");
  if (!IsPollInterval(interval_ms))
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the interval", interval_ms, 10, 60000));
  // The status is read at least once, whatever wait_ms is: the deadline is looked at after the
  // read.
  const ULONGLONG end = GetTickCount64() + wait_ms;
  for (;;) {
    LyrobeHostStatus now;
    const int32_t code = ReadStatus(host, &now);
    // A failed read ends the wait at once; *status and *changed keep their values.
    if (code != LYROBE_OK) return code;
    // The caller's *status is what the new reading is compared with. It is replaced when they
    // differ, so passing it back in the next call goes on from there.
    if (StatusDiffers(*status, now)) {
      *status = now;
      *changed = 1;
      return Ok();
    }
    const ULONGLONG t = GetTickCount64();
    // Gives up rather than sleep past the deadline. With wait_ms 1000, interval_ms 300 and quick
    // reads, the reads come at about 0, 300, 600 and 900; then 100 ms are left, less than 300, and
    // *changed is 0. The first test also keeps end - t from wrapping.
    if (t >= end || end - t < interval_ms) {
      *changed = 0;
      return Ok();
    }
    Sleep(interval_ms);
  }
}
