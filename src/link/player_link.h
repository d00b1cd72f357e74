// The link to the player: its main window handle, the found flag, and the two message forms
// every export uses (command messages and user messages to the player's main window).
#pragma once

#include <windows.h>

#include <stdint.h>

namespace lyrobe {

// The player's main window, 0 until a discovery finds one. Written only by FindWinamp.
extern HWND PlayerHandle;
// True when the last discovery or version check got a real player's answer.
extern volatile uint8_t PlayerFound;

// The class the player's main window is found by.
constexpr char kPlayerWindowClass[] = "Winamp v1.x";

// A user message (WM_USER, argument in wParam, selector in lParam), sent and waited for.
inline LRESULT SendUser(uint32_t argument, uint32_t selector) {
  return SendMessageA(PlayerHandle, WM_USER, static_cast<WPARAM>(argument),
                      static_cast<LPARAM>(selector));
}

// The same, posted: returns at once; nonzero when the platform queued it.
inline BOOL PostUser(uint32_t argument, uint32_t selector) {
  return PostMessageA(PlayerHandle, WM_USER, static_cast<WPARAM>(argument),
                      static_cast<LPARAM>(selector));
}

// A command message (WM_COMMAND, command id in wParam, 0 in lParam), sent; the reply unread.
inline int32_t SendCommand(uint32_t id) {
  return static_cast<int32_t>(SendMessageA(PlayerHandle, WM_COMMAND, id, 0));
}

}  // namespace lyrobe

// Exports that other exports call. GetVersion's export name is also a kernel32 function, so
// it is defined under this name and renamed in the export table.
extern "C" int32_t WINAPI LyrobeGetVersion();
extern "C" int WINAPI GetIsWinamp();
extern "C" int WINAPI FindWinamp();
