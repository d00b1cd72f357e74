// The named mutex of a player window: made, waited for as player_lock.h says, released and
// closed by the same call.
#include "exports/player_lock.h"

#include "core/player_lock_name.h"

namespace lyrobe {

namespace {

// Handles the messages sent to this thread's windows, as SendMessage does while it waits.
void HandleSentMessages() {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

bool Acquire(HANDLE mutex, HWND player, Messages messages) {
  const bool sent = messages == Messages::Sent;
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD slice = kPostedLockSliceMs;
    if (sent) {
      const DWORD waited = GetTickCount() - start;  // wraps correctly in 32 bits
      if (waited >= kSentLockBoundMs) return false;
      slice = kSentLockBoundMs - waited;
    }
    switch (MsgWaitForMultipleObjects(1, &mutex, FALSE, slice, QS_SENDMESSAGE)) {
      case WAIT_OBJECT_0:
      case WAIT_ABANDONED_0:  // its holder ended without releasing it: it is ours now
        return true;
      case WAIT_OBJECT_0 + 1:
        HandleSentMessages();
        break;
      case WAIT_TIMEOUT:
        if (!sent && IsHungAppWindow(player)) return false;
        break;
      default:
        return false;
    }
  }
}

}  // namespace

PlayerSequence::PlayerSequence(HWND player, Messages messages) : mutex_(nullptr), held_(false) {
  char name[kPlayerLockNameSize];
  PlayerLockName(reinterpret_cast<uintptr_t>(player), name);
  // Asked for at once: a mutex that no other host has open is made already ours (the usual
  // case, one call fewer); one that exists is waited for.
  mutex_ = CreateMutexA(nullptr, TRUE, name);
  if (!mutex_) return;
  held_ = GetLastError() != ERROR_ALREADY_EXISTS || Acquire(mutex_, player, messages);
}

PlayerSequence::~PlayerSequence() {
  if (held_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}

}  // namespace lyrobe
