// The name of the lock that every process using the library shares for one player window: the
// session's namespace, a fixed prefix, and the window handle's low 32 bits as 8 uppercase hex
// digits. Window handles are 32-bit values in every process of a session (a 64-bit process's
// handle is the 32-bit one, sign-extended), so a 32-bit and a 64-bit host of the same player
// name the same lock.
#pragma once

#include <stdint.h>

namespace lyrobe {

constexpr char kPlayerLockPrefix[] = "Local\\lyrobe-player-";

// The prefix, 8 digits and the NUL.
constexpr unsigned kPlayerLockNameSize = sizeof kPlayerLockPrefix - 1 + 8 + 1;

// Writes the NUL-terminated name of the lock for the window handle `window` (its bits as an
// unsigned number; only the low 32 count) into `name`.
void PlayerLockName(uint64_t window, char (&name)[kPlayerLockNameSize]);

// True for the exports that hold the lock (their row in docs/reference.md says "under the
// player's lock"): AddFileToList, AddFileToListNow, ChangeDirectory, GetEQ, SetEQ, GetEQOn,
// SetEQOn, GetEQAutoLoad, SetEQAutoLoad, SetOnTop. A host that must not wait for the lock
// longer than its own time-out takes it first itself.
bool HoldsPlayerLock(const char* exportName);

}  // namespace lyrobe
