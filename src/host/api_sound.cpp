// Volume, panning and the equaliser (the equaliser under the player lock).
#include "host/job_steps.h"
#include "host/pure/messages.h"
#include "host/pure/ranges.h"
#include "host/simple_calls.h"

using namespace lyrobe_host;

namespace {

// Builds the refusal for volume, panning and equaliser values; the test itself is the caller's,
// with IsByteValue, so the limits here must match that one.
int32_t ByteRefused(LyrobeHost* host, const char* what, int32_t value) {
  return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail(what, value, 0, 255));
}

int32_t SwitchRefused(LyrobeHost* host, const char* what, int32_t value) {
  return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail(what, value, 0, 1));
}

}  // namespace

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_volume(LyrobeHost* host, int32_t volume) {
  if (!host) return NullHost();
  if (!IsByteValue(volume)) return ByteRefused(host, "the volume", volume);
  // The value travels in in[0]. The range test comes first because the cast would turn -1 into
  // 4294967295.
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetVolume(static_cast<uint32_t>(j.in[0])));
  }, volume);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_step_volume(LyrobeHost* host, int32_t up) {
  if (!host) return NullHost();
  // up is a switch, 0 or 1, not an amount, and is handed to Volume as it is.
  if (!IsSwitch(up)) return SwitchRefused(host, "up", up);
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.Volume(static_cast<uint32_t>(j.in[0])));
  }, up);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_panning(LyrobeHost* host, int32_t panning) {
  if (!host) return NullHost();
  if (!IsByteValue(panning)) return ByteRefused(host, "the panning", panning);
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetPanning(static_cast<uint32_t>(j.in[0])));
  }, panning);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_eq(LyrobeHost* host, int32_t position,
                                                       int32_t value) {
  if (!host) return NullHost();
  // Both values are tested before anything is sent, and the first bad one is named: position 300
  // with value 300 reports the position.
  if (!IsByteValue(position)) return ByteRefused(host, "the equaliser position", position);
  if (!IsByteValue(value)) return ByteRefused(host, "the equaliser value", value);
  // The position goes to in[0] and the value to in[1]; the final true takes the player lock.
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetEQ(static_cast<uint32_t>(j.in[0]), static_cast<uint32_t>(j.in[1])));
  }, position, value, true);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_eq_on(LyrobeHost* host, int32_t on) {
  if (!host) return NullHost();
  if (!IsSwitch(on)) return SwitchRefused(host, "on", on);
  // The 0 fills the unused second value so that the lock flag can follow it.
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetEQOn(static_cast<uint32_t>(j.in[0])));
  }, on, 0, true);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_eq_autoload(LyrobeHost* host, int32_t on) {
  if (!host) return NullHost();
  if (!IsSwitch(on)) return SwitchRefused(host, "on", on);
  // Also under the lock, which the volume and panning calls above do without.
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetEQAutoLoad(static_cast<uint32_t>(j.in[0])));
  }, on, 0, true);
}
