#include "watchdog.h"

#include <atomic>
#include <string>

#include "command_table.h"
#include "output.h"

namespace lyrobe_cli {

namespace {

LyrobeExports g_real;
uint32_t g_timeoutMs = 0;
// GetTickCount64() + 1 when the watched call in progress began; 0 while none runs.
std::atomic<ULONGLONG> g_callSince{0};
// GetTickCount64() + 1 when the player last answered the watchdog's null message.
std::atomic<ULONGLONG> g_lastAnswer{0};
// The ordinal of the export in progress.
std::atomic<int> g_callOrdinal{0};
std::atomic<bool> g_vanished{false};
std::atomic<unsigned long> g_lastError{0};
std::function<void(const std::string&)> g_cutReport;

struct CallScope {
  explicit CallScope(int ordinal) {
    g_callOrdinal.store(ordinal);
    g_callSince.store(GetTickCount64() + 1);
    SetLastError(0);
  }
  ~CallScope() {
    const DWORD error = GetLastError();
    g_lastError.store(error);
    if (error == ERROR_INVALID_WINDOW_HANDLE) g_vanished.store(true);
    g_callSince.store(0);
    SetLastError(error);
  }
};

// One stdcall thunk per export, of the export's own type: marks the call, calls the real one.
template <auto Member, int Ordinal>
struct Watched;
template <typename R, typename... A, R(LYROBE_CALL* LyrobeExports::*Member)(A...), int Ordinal>
struct Watched<Member, Ordinal> {
  static R LYROBE_CALL Call(A... a) {
    CallScope scope(Ordinal);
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

// While a call is in progress, the player's window is asked the null message, one at a time;
// each answer is the time from which the player has another MS milliseconds.
DWORD WINAPI Prober(void*) {
  for (;;) {
    Sleep(20);
    // Only a call that takes a while is asked about: quick ones need no null messages.
    const ULONGLONG since = g_callSince.load();
    const ULONGLONG soon = g_timeoutMs / 2 < 100 ? g_timeoutMs / 2 : 100;
    if (!since || GetTickCount64() + 1 - since < soon) continue;
    HWND window = g_real.WinampWindow ? g_real.WinampWindow() : nullptr;
    if (!window || !IsWindow(window)) continue;
    DWORD_PTR reply = 0;
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, g_timeoutMs, &reply))
      g_lastAnswer.store(GetTickCount64() + 1);
  }
}

// The ordinal of each export, by its C name.
enum Ordinal : int {
#define LYROBE_X_ORDINAL(result, name, cname, ordinal, bytes, params) k##cname = ordinal,
  LYROBE_EXPORTS(LYROBE_X_ORDINAL)
#undef LYROBE_X_ORDINAL
};

// The exports that hand a name to the player one character per message.
bool SendsName(int ordinal) {
  return ordinal == kAddFileToListNow || ordinal == kAddFileToList || ordinal == kChangeDirectory;
}

[[noreturn]] void NoAnswer(uint32_t timeoutMs) {
  std::string error = "lyrobe: the player does not answer (no reply in " +
                      std::to_string(timeoutMs) + " ms)";
  if (SendsName(g_callOrdinal.load()))
    error += "; part of the name reached the player, which keeps it: the next name it receives "
             "begins with it";
  error += "\n";
  if (g_cutReport)
    g_cutReport(error);
  else
    WriteErr(error);
  TerminateProcess(GetCurrentProcess(), kExitNoAnswer);
  ExitProcess(kExitNoAnswer);
}

}  // namespace

LyrobeExports WatchedExports(const LyrobeExports& real) {
  g_real = real;
  LyrobeExports watched;
#define LYROBE_X_WATCH(result, name, cname, ordinal, bytes, params) \
  watched.cname = real.cname ? &Watched<&LyrobeExports::cname, ordinal>::Call : nullptr;
  LYROBE_EXPORTS(LYROBE_X_WATCH)
#undef LYROBE_X_WATCH
  watched.DllAbout = real.DllAbout;
  watched.StartWinamp = real.StartWinamp;
  watched.OpenWinampFile = real.OpenWinampFile;
  return watched;
}

void SetCutReport(std::function<void(const std::string&)> report) {
  g_cutReport = std::move(report);
}

bool PlayerVanished() { return g_vanished.load(); }
void ClearVanished() { g_vanished.store(false); }
unsigned long LastCallError() { return g_lastError.load(); }

int RunWatched(const std::function<int()>& body, uint32_t timeoutMs) {
  g_timeoutMs = timeoutMs;
  WorkerJob job{&body, 0};
  HANDLE worker = CreateThread(nullptr, 0, Worker, &job, 0, nullptr);
  if (!worker) return body();  // no thread to spare: run unwatched rather than not at all
  if (timeoutMs) {
    HANDLE prober = CreateThread(nullptr, 0, Prober, nullptr, 0, nullptr);
    if (prober) CloseHandle(prober);
  }
  constexpr DWORD kLookMs = 10;
  while (WaitForSingleObject(worker, kLookMs) == WAIT_TIMEOUT) {
    const ULONGLONG since = g_callSince.load();
    if (!timeoutMs || !since) continue;
    const ULONGLONG answer = g_lastAnswer.load();
    const ULONGLONG from = answer > since ? answer : since;
    if (GetTickCount64() + 1 - from >= timeoutMs) NoAnswer(timeoutMs);
  }
  CloseHandle(worker);
  return job.result;
}

}  // namespace lyrobe_cli
