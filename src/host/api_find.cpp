// Finding the player: the discovery, waiting for a window, the launch; the handle.
#include "host/host_handle.h"
#include "host/lyrobe_link.h"
#include "host/pure/messages.h"
#include "host/wide_text.h"
#include "host/worker_pool.h"

using namespace lyrobe_host;

namespace {

// The work of Open's job. The window goes into foundWindow whatever FindWinamp answered, so that
// Open can tell a window that is not a player from no window at all. When Begin refuses, no result
// is written.
void FindWork(Job& j, const LyrobeExports& x) {
  if (!j.Begin(x)) return;
  j.out[0] = x.FindWinamp() != 0;
  j.End();
  j.foundWindow = x.WinampWindow();
}

// The discovery (serialized with every other of the host library) and a new handle.
int32_t Open(uint32_t timeoutMs, LyrobeHost** host) {
  std::string error;
  if (!Lyrobe(&error)) return Result(nullptr, LYROBE_NO_PLAYER, error);
  DiscoveryScope scope;
  // Looked up before the job runs, so that a timeout message can still name the window.
  HWND window = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr);
  Job* job = NewJob(FindWork);
  job->window = window;
  job->timeoutMs = timeoutMs;
  job->checksWindow = false;
  job->fixedDeadline = window == nullptr;
  const JobEnd end = RunJob(job);
  const uint64_t shown = reinterpret_cast<uintptr_t>(window);
  if (end == JobEnd::TimedOut || end == JobEnd::StillBlocked)
    return Result(nullptr, LYROBE_TIMEOUT, NoAnswerDetail(shown, timeoutMs));
  if (end == JobEnd::NoThread) return Result(nullptr, LYROBE_TIMEOUT, NoThreadDetail());
  const bool found = job->out[0] != 0;
  // Copied out before DropJob, since the job is not used after it.
  HWND stored = job->foundWindow;
  DropJob(job);
  if (!found) {
    if (stored)
      return Result(nullptr, LYROBE_NO_PLAYER,
                    NotAPlayerDetail(reinterpret_cast<uintptr_t>(stored)));
    return Result(nullptr, LYROBE_NO_PLAYER, NoWindowDetail());
  }
  // The caller owns the handle and gives it back through lyrobe_host_free. *host is written on
  // this path alone, so a failed call leaves the caller's pointer as it was.
  LyrobeHost* h = new LyrobeHost();
  h->window = stored;
  h->timeoutMs = timeoutMs;
  h->detailLock = SRWLOCK_INIT;
  h->lastCode = LYROBE_OK;
  *host = h;
  return Ok();
}

// One version question on a pool thread, so that it waits as long as the window takes
// without a second one being sent behind it. Counted: the waiter may give up on it.
struct Question {
  HWND window = nullptr;
  // One reference for the waiter and one for the pool thread. If the waiter gives up first the
  // count goes from 2 to 1, and Ask's own release brings it to 0 and frees the question.
  volatile LONG refs = 2;
  // Set after answered, so a waiter that sees 1 here can read answered.
  volatile LONG done = 0;
  volatile LONG answered = 0;
};

void ReleaseQuestion(Question* q) {
  if (InterlockedDecrement(&q->refs) == 0) delete q;
}

// Runs on the pool thread and holds one of the two references. What the window replied is not
// looked at: that it replied at all counts as the answer.
void Ask(void* argument) {
  Question* q = static_cast<Question*>(argument);
  DWORD_PTR reply = 0;
  const bool answered =
      SendMessageTimeoutA(q->window, WM_USER, 0, 0, SMTO_BLOCK, 0x7FFFFFFF, &reply) != 0;
  InterlockedExchange(&q->answered, answered ? 1 : 0);
  InterlockedExchange(&q->done, 1);
  ReleaseQuestion(q);
}

// Until a window of the player's class answers the version question, then the discovery; at
// most limitMs. *last: the last window seen, or NULL when none was there at the end.
int32_t WaitForPlayer(uint32_t limitMs, uint32_t timeoutMs, LyrobeHost** host, HWND* last) {
  const ULONGLONG end = GetTickCount64() + limitMs;
  Question* q = nullptr;
  *last = nullptr;
  for (;;) {
    HWND window = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr);
    if (window) *last = window;
    // The exchange of 0 for 0 changes nothing and serves as an atomic read of done. An answer
    // counts only if the window now found is the one that was asked.
    if (q && InterlockedCompareExchange(&q->done, 0, 0)) {
      const bool answered = q->answered && q->window == window;
      ReleaseQuestion(q);
      q = nullptr;
      // When the discovery fails although the window answered, q is null again, so the code below
      // sends a fresh question and the wait goes on until the deadline.
      if (answered && Open(timeoutMs, host) == LYROBE_OK) return LYROBE_OK;
    }
    if (q && q->window != window) {  // that window is gone: ask the new one
      ReleaseQuestion(q);
      q = nullptr;
    }
    if (window && !q) {
      q = new Question();
      q->window = window;
      // No thread took the question, so both references are still here and it is deleted outright;
      // the next round tries again.
      if (!RunOnPool(Ask, q)) {
        delete q;
        q = nullptr;
      }
    }
    // Checked after the look, so a limit of 0 still looks once. The waiter's reference is released
    // even while Ask waits for its reply; Ask then frees the question.
    if (GetTickCount64() >= end) {
      if (q) ReleaseQuestion(q);
      if (!window) *last = nullptr;
      return LYROBE_NO_PLAYER;
    }
    Sleep(q ? 10 : 50);
  }
}

std::string Num(uint64_t v) { return std::to_string(v); }

int32_t WaitFailed(HWND window, uint32_t limitMs) {
  if (window)
    return Result(nullptr, LYROBE_NO_PLAYER,
                  "the window " + WindowText(reinterpret_cast<uintptr_t>(window)) +
                      " of class \"" LYROBE_PLAYER_WINDOW_CLASS
                      "\" did not answer as a player within " +
                      Num(limitMs) + " ms");
  return Result(nullptr, LYROBE_NO_PLAYER,
                "no player window appeared within " + Num(limitMs) + " ms");
}

// The launch command as the library reads it: the default value of the key, or "".
std::wstring RegisteredLaunchCommand() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Winamp.file\\shell\\Open\\command", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return L"";
  wchar_t value[1024] = {0};
  // 2048 bytes less one wide character: 2046 are offered, so the last character stays 0 and the
  // value ends even if the registry holds it without a terminator.
  DWORD type = 0, size = sizeof value - sizeof(wchar_t);
  const LONG r = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value),
                                  &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return L"";
  return value;
}

std::string SystemMessage(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in text, hence the
  // cast; LocalFree releases it. A code without a message leaves text null and gives "".
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = text ? WideToUtf8(text) : "";
  if (text) LocalFree(text);
  // The text goes inside parentheses: "Access is denied." with its line end becomes "Access is
  // denied".
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' ||
                          out.back() == '.'))
    out.pop_back();
  return out;
}

void LaunchWork(Job& j, const LyrobeExports& x) {
  // Cleared first so that an older error is not taken for this call's. The last error belongs to
  // the thread, so it is read here, right after the call, and travels back in j.error.
  SetLastError(0);
  j.out[0] = x.StartWinampAndWait() != 0;
  j.error = GetLastError();
}

}  // namespace

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_open(uint32_t timeout_ms, LyrobeHost** host) {
  if (!host) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("host"));
  if (timeout_ms == 0) return Result(nullptr, LYROBE_BAD_ARGUMENT, TimeoutZeroDetail());
  return Open(timeout_ms, host);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_wait(uint32_t wait_ms, uint32_t timeout_ms,
                                                     LyrobeHost** host) {
  if (!host) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("host"));
  if (timeout_ms == 0) return Result(nullptr, LYROBE_BAD_ARGUMENT, TimeoutZeroDetail());
  std::string error;
  if (!Lyrobe(&error)) return Result(nullptr, LYROBE_NO_PLAYER, error);
  if (wait_ms == 0) return Open(timeout_ms, host);  // looks once
  HWND window = nullptr;
  if (WaitForPlayer(wait_ms, timeout_ms, host, &window) == LYROBE_OK) return Ok();
  return WaitFailed(window, wait_ms);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_launch(uint32_t wait_ms, uint32_t timeout_ms,
                                                       LyrobeHost** host) {
  if (!host) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("host"));
  if (timeout_ms == 0) return Result(nullptr, LYROBE_BAD_ARGUMENT, TimeoutZeroDetail());
  std::string error;
  if (!Lyrobe(&error)) return Result(nullptr, LYROBE_NO_PLAYER, error);
  const ULONGLONG start = GetTickCount64();
  unsigned long launchError = 0;
  bool started = false;
  {
    DiscoveryScope scope;
    Job* job = NewJob(LaunchWork);
    job->timeoutMs = wait_ms ? wait_ms : 1;
    job->checksWindow = false;
    job->fixedDeadline = true;
    // Any other end leaves started false and launchError 0, and the code goes on to look for a
    // window.
    if (RunJob(job) == JobEnd::Finished) {
      started = job->out[0] != 0;
      launchError = job->error;
      DropJob(job);
    }
  }
  // StartWinampAndWait's own discovery found it: a handle bound to that window.
  if (started && Open(timeout_ms, host) == LYROBE_OK) return Ok();
  if (RegisteredLaunchCommand().empty())
    return Result(nullptr, LYROBE_NO_PLAYER,
                  "the player could not be started: no launch command is registered "
                  "(HKEY_CLASSES_ROOT\\Winamp.file\\shell\\Open\\command)");
  // The library's wait for input idle can return before the started player has made its
  // window: wait for it, within what is left of wait_ms.
  const ULONGLONG spent = GetTickCount64() - start;
  // With wait_ms 5000 and 1200 spent, 3800 are left. The comparison keeps the unsigned subtraction
  // from wrapping when the launch used up all of it.
  const uint32_t left = spent >= wait_ms ? 0 : static_cast<uint32_t>(wait_ms - spent);
  HWND window = nullptr;
  if (WaitForPlayer(left, timeout_ms, host, &window) == LYROBE_OK) return Ok();
  // The system error is reported if no window was there at the end; with a window, the message
  // below names that window instead.
  if (!window && launchError != 0 && launchError != ERROR_INVALID_WINDOW_HANDLE)
    return Result(nullptr, LYROBE_NO_PLAYER,
                  "the player could not be started from its launch command (error " +
                      Num(launchError) + ": " + SystemMessage(launchError) + ")");
  return Result(nullptr, LYROBE_NO_PLAYER,
                "no player answered after the launch (" +
                    (window ? NotAPlayerDetail(reinterpret_cast<uintptr_t>(window))
                            : std::string("no window of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                          "\" appeared")) +
                    ")");
}

// A null host is fine: delete does nothing with it.
extern "C" void LYROBE_HOST_CALL lyrobe_host_free(LyrobeHost* host) { delete host; }

extern "C" uintptr_t LYROBE_HOST_CALL lyrobe_host_window(const LyrobeHost* host) {
  return host ? reinterpret_cast<uintptr_t>(host->window) : 0;
}

extern "C" uint32_t LYROBE_HOST_CALL lyrobe_host_timeout(const LyrobeHost* host) {
  return host ? host->timeoutMs : 0;
}
