// The host library's checks of numbers before anything is sent, and the values it computes
// from them. Pure.
#pragma once

#include <stdint.h>

namespace lyrobe_host {

// 0 to 255: volume, panning, equaliser positions and values, time text formats.
bool IsByteValue(int64_t value);
// 0 or 1: switches.
bool IsSwitch(int32_t value);

// A playlist position against the list's length: LYROBE_OK (1 to length), LYROBE_BAD_ARGUMENT
// (0 or below), LYROBE_OUT_OF_RANGE (beyond the length).
int32_t CheckListPosition(int32_t position, int32_t length);

// A seek's target: relative 0: ms itself, which must be 0 or more; relative 1: now + ms held
// to 0 and INT32_MAX. False for a negative absolute time or relative not 0 or 1.
bool SeekTarget(int32_t ms, int32_t relative, int32_t now, int32_t* target);

// The transport buttons 1 previous .. 5 next with key types 0 plain, 1 Ctrl, 2 Shift.
bool IsButton(int32_t button);
bool IsKeyType(int32_t keyType);

// lyrobe_host_next_change's interval, 10 to 60000 ms.
bool IsPollInterval(uint32_t intervalMs);

// The button to press for a toggle in play state `state`: 3 (pause) while playing or paused
// (pause again resumes), else 2 (play).
int32_t ToggleButton(int32_t state);

}  // namespace lyrobe_host
