// A bounded call: the exports of one host call run as a job on a thread of the library's own
// (worker_pool.h) while the calling thread watches the player. A call that takes a while is
// probed: the player's window is asked WM_NULL (SendMessageTimeoutA, SMTO_BLOCK, the time-out),
// one question at a time, on another pool thread; each answer moves the deadline. The calling
// thread gives up once timeout_ms have passed since the later of the job's start and the
// player's last answer: the job is left to its thread (abandoned), the caller gets
// LYROBE_TIMEOUT. The job owns everything it reads and writes (it is on the heap, counted by
// references), so an abandoned job never touches the caller's memory; it runs no further
// export after the one it is blocked in. Every later call on that window first asks it, with
// the time-out, whether it answers now.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "lyrobe.h"

namespace lyrobe_host {

struct Job;
using JobWork = void (*)(Job& job, const LyrobeExports& x);

struct Job {
  // Set by the caller before the job runs.
  JobWork work = nullptr;
  HWND window = nullptr;      // the window the job's exports go to, and the one probed
  uint32_t timeoutMs = 0;
  bool takesLock = false;     // the worker holds the player lock around the work
  bool checksWindow = true;   // the library must still address window before each export
  bool mayVanish = false;     // the window going away is the expected outcome (close)
  bool fixedDeadline = false; // no window to probe: timeoutMs from the start, at most

  // The job's data: arguments in, results out, owned by the job.
  int32_t in[4] = {0, 0, 0, 0};
  int32_t out[16] = {0};
  std::string text;                    // text in (bytes for the player) or out
  std::vector<unsigned char> counted;  // storage of a counted string
  char buffer[LYROBE_CAPTION_SIZE + 1] = {0};
  HWND foundWindow = nullptr;          // a discovery's window
  DWORD error = 0;                     // the platform's error after the work, when asked

  // Called by the work before each export: false when it must stop (the call was abandoned,
  // or the library no longer addresses the job's window). Clears the thread's last error.
  bool Begin(const LyrobeExports& x);
  // Called after each export: notes a window that has gone (ERROR_INVALID_WINDOW_HANDLE).
  void End();

  // The outcome, read by the caller once the job is finished.
  volatile LONG vanished = 0;
  volatile LONG moved = 0;
  HWND movedTo = nullptr;
  bool lockBusy = false;
  bool lockHeldHere = false;  // lockBusy while another job of this library held it

  // Bookkeeping of the machinery.
  volatile LONG refs = 2;   // the caller's and the worker's
  volatile LONG state = 0;  // 0 running, 1 finished, 2 abandoned
  volatile LONG probing = 0;
  volatile LONGLONG lastAnswer = 0;  // GetTickCount64 of the player's last answer to a probe
  ULONGLONG started = 0;
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE finished = CONDITION_VARIABLE_INIT;
  bool done = false;
  volatile LONG finishedFlag = 0;  // done, readable without the lock (for the spin)
};

// A new job, to be given to RunJob (which takes it over).
Job* NewJob(JobWork work);

// What RunJob found.
enum class JobEnd { Finished, TimedOut, NoThread, StillBlocked };

// Runs the job and waits for it within the bound. Finished: *job stays valid (the caller
// reads it and calls DropJob). Otherwise the job is the library's (DropJob must not be
// called).
JobEnd RunJob(Job* job);
void DropJob(Job* job);

// The player lock's name for window (for details).
std::string LockName(HWND window);

}  // namespace lyrobe_host
