#include "watchdog.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "command_table.h"

namespace lyrobe_cli {

namespace {

LyrobeExports g_real;
// GetTickCount64() + 1 when the watched call in progress began; 0 while none runs.
std::atomic<ULONGLONG> g_callSince{0};

struct CallScope {
  CallScope() { g_callSince.store(GetTickCount64() + 1); }
  ~CallScope() { g_callSince.store(0); }
};

// One stdcall thunk per export, of the export's own type: marks the call, calls the real one.
template <auto Member>
struct Watched;
template <typename R, typename... A, R(LYROBE_CALL* LyrobeExports::*Member)(A...)>
struct Watched<Member> {
  static R LYROBE_CALL Call(A... a) {
    CallScope scope;
    return (g_real.*Member)(a...);
  }
};

struct WorkerJob {
  const std::function<int()>* body;
  int result;
};

DWORD WINAPI Worker(void* param) {
  auto* job = static_cast<WorkerJob*>(param);
  job->result = (*job->body)();
  return 0;
}

[[noreturn]] void NoAnswer(uint32_t timeoutMs) {
  std::fflush(stdout);
  std::fprintf(stderr, "lyrobe: the player does not answer (no reply in %u ms)\n",
               static_cast<unsigned>(timeoutMs));
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), kExitNoAnswer);
  ExitProcess(kExitNoAnswer);
}

}  // namespace

LyrobeExports WatchedExports(const LyrobeExports& real) {
  g_real = real;
  LyrobeExports watched;
#define LYROBE_X_WATCH(result, name, cname, ordinal, bytes, params) \
  watched.cname = real.cname ? &Watched<&LyrobeExports::cname>::Call : nullptr;
  LYROBE_EXPORTS(LYROBE_X_WATCH)
#undef LYROBE_X_WATCH
  watched.DllAbout = real.DllAbout;
  watched.StartWinamp = real.StartWinamp;
  watched.OpenWinampFile = real.OpenWinampFile;
  return watched;
}

int RunWatched(const std::function<int()>& body, uint32_t timeoutMs) {
  WorkerJob job{&body, 0};
  HANDLE worker = CreateThread(nullptr, 0, Worker, &job, 0, nullptr);
  if (!worker) return body();  // no thread to spare: run unwatched rather than not at all
  constexpr DWORD kLookMs = 10;
  while (WaitForSingleObject(worker, kLookMs) == WAIT_TIMEOUT) {
    const ULONGLONG since = g_callSince.load();
    if (timeoutMs && since && GetTickCount64() + 1 - since >= timeoutMs) NoAnswer(timeoutMs);
  }
  CloseHandle(worker);
  return job.result;
}

}  // namespace lyrobe_cli
