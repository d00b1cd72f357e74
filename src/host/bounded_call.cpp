#include "host/bounded_call.h"

#include <map>

#include "core/player_lock_name.h"
#include "host/lyrobe_link.h"
#include "host/worker_pool.h"

namespace lyrobe_host {

namespace {

// The windows with a job abandoned in them, and how many: later calls ask first.
SRWLOCK g_blockedLock = SRWLOCK_INIT;
std::map<HWND, unsigned>* g_blocked = nullptr;
volatile LONG g_blockedCount = 0;

void NoteBlocked(HWND window, int change) {
  AcquireSRWLockExclusive(&g_blockedLock);
  if (!g_blocked) g_blocked = new std::map<HWND, unsigned>();
  unsigned& n = (*g_blocked)[window];
  n = static_cast<unsigned>(static_cast<int>(n) + change);
  if (n == 0) g_blocked->erase(window);
  InterlockedExchangeAdd(&g_blockedCount, change);
  ReleaseSRWLockExclusive(&g_blockedLock);
}

bool HasBlocked(HWND window) {
  if (InterlockedCompareExchange(&g_blockedCount, 0, 0) == 0) return false;
  AcquireSRWLockShared(&g_blockedLock);
  const bool blocked = g_blocked && g_blocked->count(window) != 0;
  ReleaseSRWLockShared(&g_blockedLock);
  return blocked;
}

void Release(Job* job) {
  if (InterlockedDecrement(&job->refs) == 0) delete job;
}

// The player lock, taken by the worker itself with a wait of at most the time-out: a mutex is
// owned by a thread, and the export that takes it again on this thread finds it its own.
// Handles are kept, one per window, for the process's life: no call pays for opening it.
SRWLOCK g_mutexLock = SRWLOCK_INIT;
std::map<HWND, HANDLE>* g_mutexes = nullptr;
// The job of this library that holds each window's lock now (a mutex has one owner, and a
// worker runs one job at a time), with a reference of its own: a lock that could not be had
// while one did was held by this process, not by another host, and a call of this process
// that holds it while the player answers it is waited for (see LockWait).
std::map<HWND, Job*>* g_holders = nullptr;

void NoteHolder(HWND window, Job* job) {
  AcquireSRWLockExclusive(&g_mutexLock);
  if (!g_holders) g_holders = new std::map<HWND, Job*>();
  Job* before = nullptr;
  if (job) {
    InterlockedIncrement(&job->refs);
    (*g_holders)[window] = job;
  } else {
    auto it = g_holders->find(window);
    if (it != g_holders->end()) {
      before = it->second;
      g_holders->erase(it);
    }
  }
  ReleaseSRWLockExclusive(&g_mutexLock);
  if (before) Release(before);
}

// Whether a job of this library holds the window's lock, and whether it is at work: not given
// up by its caller, and its player answered it within the last timeoutMs.
bool HeldHere(HWND window, ULONGLONG now, uint32_t timeoutMs, bool* atWork) {
  AcquireSRWLockShared(&g_mutexLock);
  Job* holder = nullptr;
  if (g_holders) {
    auto it = g_holders->find(window);
    if (it != g_holders->end()) holder = it->second;
  }
  bool working = false;
  if (holder) {
    ULONGLONG last = holder->started;
    const ULONGLONG answer = static_cast<ULONGLONG>(InterlockedCompareExchange64(&holder->lastAnswer, 0, 0));
    if (answer > last) last = answer;
    working = InterlockedCompareExchange(&holder->state, 0, 0) != 2 && now - last < timeoutMs;
  }
  ReleaseSRWLockShared(&g_mutexLock);
  *atWork = working;
  return holder != nullptr;
}

HANDLE LockOf(HWND window) {
  AcquireSRWLockExclusive(&g_mutexLock);
  if (!g_mutexes) g_mutexes = new std::map<HWND, HANDLE>();
  HANDLE& mutex = (*g_mutexes)[window];
  if (!mutex) {
    char name[lyrobe::kPlayerLockNameSize];
    lyrobe::PlayerLockName(reinterpret_cast<uintptr_t>(window), name);
    mutex = CreateMutexA(nullptr, FALSE, name);
  }
  HANDLE result = mutex;
  ReleaseSRWLockExclusive(&g_mutexLock);
  return result;
}

// The wait for the player lock: at most the time-out, unless the holder is a call of this
// process that its player keeps answering (a long name being added by another thread of this
// host): that one ends within the time-out of the player's last answer, so it is waited for
// as long as the player answers it, and no call of a host fails for its own other call at work.
// Another host's hold, or a holder of this process whose player has stopped answering, ends the
// wait at the time-out (lockBusy). The holder is looked at every slice of the wait; one seen
// at work within the last kGraceMs counts, since a lock passes between two calls of this
// process through a moment when neither is noted as its holder.
DWORD LockWait(HANDLE mutex, Job& job) {
  constexpr DWORD kSliceMs = 50;
  constexpr ULONGLONG kGraceMs = 500;
  const ULONGLONG begin = GetTickCount64();
  ULONGLONG seenAtWork = 0;  // when a holder of this process was last seen at work
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    bool atWork = false;
    if (HeldHere(job.window, now, job.timeoutMs, &atWork)) job.lockHeldHere = true;
    if (atWork) seenAtWork = now;
    if (now - begin >= job.timeoutMs && (seenAtWork == 0 || now - seenAtWork >= kGraceMs)) {
      job.lockBusy = true;
      return WAIT_TIMEOUT;
    }
    DWORD slice = kSliceMs;
    if (now - begin < job.timeoutMs && job.timeoutMs - (now - begin) < slice)
      slice = static_cast<DWORD>(job.timeoutMs - (now - begin));
    const DWORD r = WaitForSingleObject(mutex, slice);
    if (r != WAIT_TIMEOUT) {
      job.lockHeldHere = false;
      return r;
    }
  }
}

void Work(void* argument) {
  Job* job = static_cast<Job*>(argument);
  const LyrobeExports* x = Lyrobe();
  HANDLE mutex = nullptr;
  bool run = true;
  if (job->takesLock) {
    // A mutex that cannot be made (no rights, the name taken by another kind of object) is
    // gone without, as the library's exports do.
    mutex = LockOf(job->window);
    if (mutex) {
      const DWORD r = LockWait(mutex, *job);
      if (r == WAIT_TIMEOUT) run = false;
      if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) mutex = nullptr;
      if (mutex) NoteHolder(job->window, job);
    }
  }
  if (run && x) job->work(*job, *x);
  if (mutex) {
    NoteHolder(job->window, nullptr);
    ReleaseMutex(mutex);
  }
  // Finished, unless the caller gave up meanwhile.
  if (InterlockedCompareExchange(&job->state, 1, 0) == 2 && job->window)
    NoteBlocked(job->window, -1);
  AcquireSRWLockExclusive(&job->lock);
  job->done = true;
  InterlockedExchange(&job->finishedFlag, 1);  // with done, under the lock: no wake is lost
  ReleaseSRWLockExclusive(&job->lock);
  WakeAllConditionVariable(&job->finished);
  Release(job);
}

void Probe(void* argument) {
  Job* job = static_cast<Job*>(argument);
  DWORD_PTR reply = 0;
  if (SendMessageTimeoutA(job->window, WM_NULL, 0, 0, SMTO_BLOCK, job->timeoutMs, &reply))
    InterlockedExchange64(&job->lastAnswer, static_cast<LONGLONG>(GetTickCount64()));
  InterlockedExchange(&job->probing, 0);
  Release(job);
}

// A call's first milliseconds are waited for by spinning (no sleep): under Wine a sleeping
// thread's wake costs about as much as one message to the player, and the status read is
// fourteen of them. Only with more than one processor; the spin yields now and then.
constexpr DWORD kCallerSpinMs = 20;

void SpinUntil(volatile LONG* flag, DWORD ms) {
  if (!SeveralProcessors()) return;
  const ULONGLONG until = GetTickCount64() + ms;
  for (unsigned round = 1;; ++round) {
    for (int k = 0; k < 64; ++k) {
      if (InterlockedCompareExchange(flag, 0, 0)) return;
      YieldProcessor();
    }
    if (round % 16 == 0) {
      if (GetTickCount64() >= until) return;
      SwitchToThread();
    }
  }
}

bool Answers(HWND window, uint32_t timeoutMs) {
  DWORD_PTR reply = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, timeoutMs, &reply) != 0;
}

}  // namespace

bool Job::Begin(const LyrobeExports& x) {
  if (InterlockedCompareExchange(&state, 0, 0) == 2) return false;
  if (checksWindow) {
    HWND now = x.WinampWindow();
    if (now != window) {
      movedTo = now;
      InterlockedExchange(&moved, 1);
      return false;
    }
  }
  SetLastError(0);
  return true;
}

void Job::End() {
  if (GetLastError() == ERROR_INVALID_WINDOW_HANDLE) InterlockedExchange(&vanished, 1);
}

Job* NewJob(JobWork work) {
  Job* job = new Job();
  job->work = work;
  return job;
}

void DropJob(Job* job) { Release(job); }

std::string LockName(HWND window) {
  char name[lyrobe::kPlayerLockNameSize];
  lyrobe::PlayerLockName(reinterpret_cast<uintptr_t>(window), name);
  return name;
}

JobEnd RunJob(Job* job) {
  const uint32_t timeoutMs = job->timeoutMs;
  // A window that still holds a job of an earlier call is asked first.
  if (job->window && HasBlocked(job->window) && !Answers(job->window, timeoutMs)) {
    job->refs = 0;
    delete job;
    return JobEnd::StillBlocked;
  }
  job->started = GetTickCount64();
  if (!RunOnPool(Work, job)) {
    job->refs = 0;
    delete job;
    return JobEnd::NoThread;
  }
  // Quick calls are not probed: the first question goes out once the call has taken this long.
  const ULONGLONG soon = timeoutMs / 2 < 50 ? timeoutMs / 2 : 50;
  constexpr DWORD kSliceMs = 10;
  SpinUntil(&job->finishedFlag, kCallerSpinMs);
  if (InterlockedCompareExchange(&job->finishedFlag, 0, 0)) return JobEnd::Finished;
  AcquireSRWLockExclusive(&job->lock);
  for (;;) {
    if (job->done) break;
    SleepConditionVariableSRW(&job->finished, &job->lock, kSliceMs, 0);
    if (job->done) break;
    const ULONGLONG now = GetTickCount64();
    ULONGLONG from = job->started;
    const ULONGLONG answer = static_cast<ULONGLONG>(InterlockedCompareExchange64(&job->lastAnswer, 0, 0));
    if (!job->fixedDeadline && answer > from) from = answer;
    if (now - from >= timeoutMs) {
      // Noted as left in its window before it is marked abandoned, so that the worker's
      // "no longer" always comes after it.
      if (job->window) NoteBlocked(job->window, +1);
      if (InterlockedCompareExchange(&job->state, 2, 0) == 0) {
        ReleaseSRWLockExclusive(&job->lock);
        Release(job);
        return JobEnd::TimedOut;
      }
      if (job->window) NoteBlocked(job->window, -1);
      continue;  // it finished meanwhile
    }
    if (!job->fixedDeadline && job->window && now - job->started >= soon &&
        InterlockedCompareExchange(&job->probing, 1, 0) == 0) {
      InterlockedIncrement(&job->refs);
      if (!RunOnPool(Probe, job)) {
        InterlockedDecrement(&job->refs);
        InterlockedExchange(&job->probing, 0);
      }
    }
  }
  ReleaseSRWLockExclusive(&job->lock);
  return JobEnd::Finished;
}

}  // namespace lyrobe_host
