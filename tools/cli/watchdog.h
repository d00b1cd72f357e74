// The time-out of lyrobe.exe, per answer: the player has MS milliseconds to answer each
// message. Every call into the library that waits for the player runs under a watchdog. The
// command runs on a worker thread; while a call is in progress, a second thread asks the
// player's window the null message, which a player that is working through a long call
// (AddFileToListNow sends a message per character) answers between two of them. The main
// thread ends the process with exit 4 once MS milliseconds have passed since the later of the
// call's start and the player's last answer (the blocked call is never waited for: a hung
// player would hold it for ever).
//
// The watched calls also note what the library's rule says about a vanished player: the
// platform's "invalid window handle" (1400) after a call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lyrobe.h"

namespace lyrobe_cli {

// A table whose every export runs under the watchdog and then calls the one of real; the
// exports that show a box for the user (DllAbout, StartWinamp, OpenWinampFile) are left
// unwatched: they wait for a person, not for the player. real must outlive the table's use.
LyrobeExports WatchedExports(const LyrobeExports& real);

// Runs body on a worker thread and returns its result. When the player has not answered for
// timeoutMs milliseconds (0: no time-out) during a watched call, writes "lyrobe: the player
// does not answer (no reply in MS ms)" on stderr (through the cut report, when one is set)
// and ends the process with exit 4.
int RunWatched(const std::function<int()>& body, uint32_t timeoutMs);

// What the process prints when the watchdog cuts it: given the error line, the whole output.
// A batch with --json sets it to write the record of the line that was cut. Empty: the error
// line on stderr.
void SetCutReport(std::function<void(const std::string& error)> report);

// Since the last ClearVanished: whether a watched call ended with the platform's "invalid
// window handle" (the player's window had gone).
bool PlayerVanished();
void ClearVanished();
// The platform's error code after the most recent watched call.
unsigned long LastCallError();

}  // namespace lyrobe_cli
