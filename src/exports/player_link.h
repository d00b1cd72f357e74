// The link to the player: its main window handle, the found flag, and the message forms every
// export uses (command messages and user messages to the player's main window). Every export
// file includes this header or lyrobe.h, so each definition is compiled against its public
// declaration (the build defines LYROBE_BUILDING_DLL); exports that call each other use those
// declarations too.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "lyrobe.h"

namespace lyrobe {

// The library's only state. Threads: the exports run on whatever host thread calls them; only
// those whose one change is several messages take a lock, the player's (player_lock.h), which
// guards the player's side, not these variables. Each variable is one aligned value that is read or written whole, by a single
// instruction, so another thread sees either the old or the new value, never a mix; nothing
// orders the two against each other, and a host that calls FindWinamp on one thread while
// another thread uses the player keeps the two apart itself.
// The player's main window, 0 until a discovery finds one. Written only by FindWinamp, which
// sets it to 0 before the new handle is stored (a call on another thread in that moment
// addresses no window).
extern HWND PlayerHandle;
// True when the last discovery or version check got a real player's answer.
// Why volatile here and not above: for the promise above it makes no difference, since every
// access of either variable stands between calls into the platform that the compiler cannot
// see through, so none is cached or dropped. volatile only keeps the compiler from folding
// GetIsWinamp's two stores of the flag into one; it stays because removing it changes the
// built library's code (and every export address after it) for no change in behaviour.
extern volatile uint8_t PlayerFound;

// A user message (WM_USER, argument in wParam, selector in lParam), sent and waited for;
// returns the player's 32-bit reply (0 when no window answers).
inline int32_t SendUser(uint32_t argument, uint32_t selector) {
  return static_cast<int32_t>(SendMessageA(PlayerHandle, WM_USER, static_cast<WPARAM>(argument),
                                           static_cast<LPARAM>(selector)));
}

// The same, posted: returns at once; nonzero when the platform queued it.
inline BOOL PostUser(uint32_t argument, uint32_t selector) {
  return PostMessageA(PlayerHandle, WM_USER, static_cast<WPARAM>(argument),
                      static_cast<LPARAM>(selector));
}

// A command message (WM_COMMAND, command id in wParam, 0 in lParam), sent and waited for;
// returns the player's reply.
inline int32_t SendCommand(uint32_t id) {
  return static_cast<int32_t>(SendMessageA(PlayerHandle, WM_COMMAND, id, 0));
}

}  // namespace lyrobe
