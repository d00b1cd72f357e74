// Ends the test program when the guarded scope has not finished within `seconds`: a call that
// hangs cannot be interrupted, so a failure report and a nonzero exit are all that is left.
#pragma once

#include <windows.h>

#include <cstdio>
#include <thread>

namespace lyrobe_test {

class Watchdog {
 public:
  Watchdog(const char* what, DWORD seconds) : what_(what) {
    done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, seconds] {
      if (WaitForSingleObject(done_, seconds * 1000) != WAIT_OBJECT_0) {
        fprintf(stderr, "FAILED: %s did not finish within %lu s (a call hangs)\n", what_,
                static_cast<unsigned long>(seconds));
        fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
      }
    });
  }
  ~Watchdog() {
    SetEvent(done_);
    thread_.join();
    CloseHandle(done_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  const char* what_;
  HANDLE done_;
  std::thread thread_;
};

}  // namespace lyrobe_test
