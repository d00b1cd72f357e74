#include "host/host_handle.h"

#include "host/lyrobe_link.h"
#include "host/pure/messages.h"

namespace lyrobe_host {

namespace {

struct ThreadDetailRecord {
  int32_t code = LYROBE_OK;
  std::string text;
};

DWORD g_tls = TLS_OUT_OF_INDEXES;

// Gives null when there is no slot, or when the thread has no record and make is false, so a
// success on a fresh thread allocates nothing.
ThreadDetailRecord* Mine(bool make) {
  if (g_tls == TLS_OUT_OF_INDEXES) return nullptr;
  auto* record = static_cast<ThreadDetailRecord*>(TlsGetValue(g_tls));
  if (!record && make) {
    record = new ThreadDetailRecord();
    TlsSetValue(g_tls, record);
  }
  return record;
}

SRWLOCK g_processLock = SRWLOCK_INIT;
int32_t g_processCode = LYROBE_OK;
std::string* g_processDetail = nullptr;

SRWLOCK g_discovery = SRWLOCK_INIT;

}  // namespace

bool InitDetails() {
  g_tls = TlsAlloc();
  return g_tls != TLS_OUT_OF_INDEXES;
}

// TlsFree gives back the index, not the records stored under it, so the calling thread's record
// must go through ForgetThreadDetail first.
void FreeDetails() {
  if (g_tls != TLS_OUT_OF_INDEXES) TlsFree(g_tls);
  g_tls = TLS_OUT_OF_INDEXES;
}

void ForgetThreadDetail() {
  if (g_tls == TLS_OUT_OF_INDEXES) return;
  delete static_cast<ThreadDetailRecord*>(TlsGetValue(g_tls));
  // Cleared so that a later failure on this thread makes a new record instead of using the deleted
  // one.
  TlsSetValue(g_tls, nullptr);
}

int32_t Result(const LyrobeHost* host, int32_t code, const std::string& detail) {
  // Saved first because a successful TlsGetValue resets the last error; the caller gets it back
  // unchanged at the end.
  const DWORD error = GetLastError();
  if (ThreadDetailRecord* record = Mine(code != LYROBE_OK)) {
    record->code = code;
    if (code == LYROBE_OK)
      record->text.clear();
    else
      record->text = detail;
  }
  // A success clears the thread's detail only: the last failure of the handle or the process stays
  // readable.
  if (code != LYROBE_OK) {
    if (host) {
      LyrobeHost* h = const_cast<LyrobeHost*>(host);
      AcquireSRWLockExclusive(&h->detailLock);
      h->lastCode = code;
      h->lastDetail = detail;
      ReleaseSRWLockExclusive(&h->detailLock);
    } else {
      AcquireSRWLockExclusive(&g_processLock);
      if (!g_processDetail) g_processDetail = new std::string();
      g_processCode = code;
      *g_processDetail = detail;
      ReleaseSRWLockExclusive(&g_processLock);
    }
  }
  SetLastError(error);
  return code;
}

int32_t Ok() { return Result(nullptr, LYROBE_OK); }

int32_t LastDetail(const LyrobeHost* host, std::string* detail) {
  int32_t code;
  if (host) {
    LyrobeHost* h = const_cast<LyrobeHost*>(host);
    // Code and text are copied under one lock, so they belong to the same failure even when
    // another thread reports one meanwhile.
    AcquireSRWLockShared(&h->detailLock);
    code = h->lastCode;
    *detail = h->lastDetail;
    ReleaseSRWLockShared(&h->detailLock);
  } else {
    AcquireSRWLockShared(&g_processLock);
    code = g_processCode;
    *detail = g_processDetail ? *g_processDetail : std::string();
    ReleaseSRWLockShared(&g_processLock);
  }
  return code;
}

int32_t ThreadDetail(std::string* detail) {
  ThreadDetailRecord* record = Mine(false);
  if (!record) {
    detail->clear();
    return LYROBE_OK;
  }
  *detail = record->text;
  return record->code;
}

// SRW locks are not recursive: a thread that opens a DiscoveryScope inside its own CallScope waits
// for itself.
CallScope::CallScope() { AcquireSRWLockShared(&g_discovery); }
CallScope::~CallScope() { ReleaseSRWLockShared(&g_discovery); }
DiscoveryScope::DiscoveryScope() { AcquireSRWLockExclusive(&g_discovery); }
DiscoveryScope::~DiscoveryScope() { ReleaseSRWLockExclusive(&g_discovery); }

int32_t NullHost() { return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("the handle")); }

int32_t NullArgument(const LyrobeHost* host, const char* what) {
  return Result(host, LYROBE_BAD_ARGUMENT, NullArgumentDetail(what));
}

int32_t Call(LyrobeHost* host, Job* job, Job** finished) {
  std::string error;
  const LyrobeExports* x = Lyrobe(&error);
  if (!x) {
    DropJob(job);
    DropJob(job);
    return Result(host, LYROBE_NO_PLAYER, error);
  }
  const uint64_t bound = reinterpret_cast<uintptr_t>(host->window);
  CallScope scope;
  // Bound to its window: once a later discovery has moved the library, nothing is sent.
  HWND now = x->WinampWindow();
  if (now != host->window) {
    DropJob(job);
    DropJob(job);
    return Result(host, LYROBE_NO_PLAYER, MovedDetail(bound, reinterpret_cast<uintptr_t>(now)));
  }
  job->window = host->window;
  job->timeoutMs = host->timeoutMs;
  const bool mayVanish = job->mayVanish;
  switch (RunJob(job)) {
    case JobEnd::TimedOut:
      return Result(host, LYROBE_TIMEOUT, NoAnswerDetail(bound, host->timeoutMs));
    case JobEnd::StillBlocked:
      return Result(host, LYROBE_TIMEOUT, StillBlockedDetail(bound, host->timeoutMs));
    case JobEnd::NoThread:
      return Result(host, LYROBE_TIMEOUT, NoThreadDetail());
    case JobEnd::Finished:
      break;
  }
  int32_t code = LYROBE_OK;
  std::string detail;
  if (job->moved) {
    code = LYROBE_NO_PLAYER;
    detail = MovedDetail(bound, reinterpret_cast<uintptr_t>(job->movedTo));
  } else if (job->lockBusy) {
    code = LYROBE_TIMEOUT;
    detail = LockDetail(LockName(host->window).c_str(), host->timeoutMs, job->lockHeldHere);
  } else if (!mayVanish && (job->vanished || !IsWindow(host->window))) {
    // The platform's "invalid window handle" after an export: also when the window went away
    // while its message was being handled (SendMessage then fails with it too). A window that
    // answered its last message and then went (the reply came, the error did not) is gone as
    // well: nothing read or done through it counts as a success.
    code = LYROBE_NO_PLAYER;
    detail = GoneDetail(bound);
  }
  if (code != LYROBE_OK) {
    DropJob(job);
    return Result(host, code, detail);
  }
  *finished = job;
  return LYROBE_OK;
}

}  // namespace lyrobe_host
