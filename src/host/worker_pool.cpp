#include "host/worker_pool.h"

#include <windows.h>

#include <deque>

#include "host/lyrobe_link.h"

namespace lyrobe_host {

namespace {

// How long an idle thread waits for a task before it ends.
constexpr DWORD kIdleMs = 5000;
// How long a thread that has just run a task looks for the next one before it sleeps: a host
// that makes its calls one after another finds it awake (a wake costs about a message).
constexpr DWORD kSpinMs = 1;

struct Entry {
  Task task;
  void* argument;
};

SRWLOCK g_lock = SRWLOCK_INIT;
CONDITION_VARIABLE g_work = CONDITION_VARIABLE_INIT;
std::deque<Entry>* g_queue = nullptr;  // made on first use, never freed: no work at unload
unsigned g_idle = 0;

volatile LONG g_queued = 0;  // tasks in the queue, readable without the lock

// Spins until a task is queued or kSpinMs have passed.
void LookForWork() {
  if (!SeveralProcessors()) return;
  const ULONGLONG until = GetTickCount64() + kSpinMs;
  for (unsigned round = 1;; ++round) {
    for (int k = 0; k < 64; ++k) {
      if (InterlockedCompareExchange(&g_queued, 0, 0)) return;
      YieldProcessor();
    }
    if (round % 16 == 0 && GetTickCount64() >= until) return;
  }
}

DWORD WINAPI PoolThread(void*) {
  AcquireSRWLockExclusive(&g_lock);
  for (;;) {
    while (g_queue->empty()) {
      ++g_idle;
      const BOOL woke = SleepConditionVariableSRW(&g_work, &g_lock, kIdleMs, 0);
      --g_idle;
      if (!woke && g_queue->empty()) {
        ReleaseSRWLockExclusive(&g_lock);
        FreeLibraryAndExitThread(ThisModule(), 0);
      }
    }
    const Entry entry = g_queue->front();
    g_queue->pop_front();
    InterlockedDecrement(&g_queued);
    ReleaseSRWLockExclusive(&g_lock);
    entry.task(entry.argument);
    // Awake for a moment: counted as idle, so that a task queued now is left to it.
    AcquireSRWLockExclusive(&g_lock);
    ++g_idle;
    ReleaseSRWLockExclusive(&g_lock);
    LookForWork();
    AcquireSRWLockExclusive(&g_lock);
    --g_idle;
  }
}

bool StartThread() {
  // The thread's own reference on this module, let go of by FreeLibraryAndExitThread.
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&PoolThread), &self))
    return false;
  HANDLE thread = CreateThread(nullptr, 64 * 1024, PoolThread, nullptr,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) {
    FreeLibrary(self);
    return false;
  }
  CloseHandle(thread);
  return true;
}

}  // namespace

bool SeveralProcessors() {
  static const bool several = [] {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 1;
  }();
  return several;
}

bool RunOnPool(Task task, void* argument) {
  AcquireSRWLockExclusive(&g_lock);
  if (!g_queue) g_queue = new std::deque<Entry>();
  g_queue->push_back(Entry{task, argument});
  InterlockedIncrement(&g_queued);
  // Every queued task needs a thread of its own: a task may block for as long as the player.
  const bool enough = g_idle >= g_queue->size();
  if (!enough && !StartThread()) {
    g_queue->pop_back();
    InterlockedDecrement(&g_queued);
    ReleaseSRWLockExclusive(&g_lock);
    return false;
  }
  ReleaseSRWLockExclusive(&g_lock);
  WakeConditionVariable(&g_work);
  return true;
}

}  // namespace lyrobe_host
