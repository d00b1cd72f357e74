// The handle (LyrobeHost), the details of failures, and the frame of every call: the handle's
// checks, its window binding, the job's bound, the outcome as a result code.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>

#include "host/bounded_call.h"
#include "lyrobe_host.h"

struct LyrobeHost {
  HWND window;
  uint32_t timeoutMs;
  SRWLOCK detailLock;
  int32_t lastCode;
  std::string lastDetail;
};

namespace lyrobe_host {

// The result of a call: sets the calling thread's detail ("" for LYROBE_OK) and, on a
// failure, the handle's (host may be NULL: then the process's, for the discoveries).
int32_t Result(const LyrobeHost* host, int32_t code, const std::string& detail = std::string());
int32_t Ok();
// The process's last failed discovery (host NULL) or the handle's last failure.
int32_t LastDetail(const LyrobeHost* host, std::string* detail);
int32_t ThreadDetail(std::string* detail);
// Frees the calling thread's detail (DLL_THREAD_DETACH).
void ForgetThreadDetail();
bool InitDetails();
void FreeDetails();

// Calls hold this shared, discoveries of the host library exclusive: a discovery never moves
// the library to another window in the middle of a call through the host library.
struct CallScope {
  CallScope();
  ~CallScope();
};
struct DiscoveryScope {
  DiscoveryScope();
  ~DiscoveryScope();
};

// Runs a job on host's window (the handle's checks, the binding, the bound, the lock for
// takesLock). On LYROBE_OK the job is handed back in *finished for the caller to read and
// DropJob; otherwise it has been dealt with and the detail set.
int32_t Call(LyrobeHost* host, Job* job, Job** finished);

// The common form: a job, run, its results copied by read(job) on success.
template <class Read>
int32_t CallAndRead(LyrobeHost* host, Job* job, Read read) {
  Job* done = nullptr;
  const int32_t code = Call(host, job, &done);
  if (code != LYROBE_OK) return code;
  const int32_t result = read(*done);
  DropJob(done);
  return result;
}

int32_t NullHost();
int32_t NullArgument(const LyrobeHost* host, const char* what);

}  // namespace lyrobe_host
