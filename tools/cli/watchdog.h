// The time-out of lyrobe.exe: every call into the library that waits for the player runs under
// a watchdog. The command runs on a worker thread; the main thread watches the call in progress
// and, when it has waited longer than the time-out, says so and ends the process with exit 4 at
// once (the blocked call is never waited for: a hung player would hold it for ever).
#pragma once

#include <cstdint>
#include <functional>

#include "lyrobe.h"

namespace lyrobe_cli {

// A table whose every export runs under the watchdog and then calls the one of real; the
// exports that show a box for the user (DllAbout, StartWinamp, OpenWinampFile) are left
// unwatched: they wait for a person, not for the player. real must outlive the table's use.
LyrobeExports WatchedExports(const LyrobeExports& real);

// Runs body on a worker thread and returns its result. While a watched call has waited
// timeoutMs milliseconds (0: no time-out), writes "lyrobe: the player does not answer (no reply
// in MS ms)" on stderr and ends the process with exit 4.
int RunWatched(const std::function<int()>& body, uint32_t timeoutMs);

}  // namespace lyrobe_cli
