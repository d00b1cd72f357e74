// The player's main window as a window: caption, position, show state and stacking.
#include "abi/arg_forms.h"
#include "abi/counted_string.h"
#include "exports/player_link.h"
#include "exports/player_lock.h"
#include "protocol/command_ids.h"

using namespace lyrobe;

namespace {

constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;  // 0x15

}  // namespace

extern "C" void LYROBE_CALL SetAmpCaption(LyrobeCountedString caption) {
  SetWindowTextA(PlayerHandle, HostText(caption).text());
}

// The second argument is never read. For a handle that is not a window's (null or stale) the
// caption is empty and the result 0; the platform's own answer cannot be trusted there (Wine
// hands back leftover text of another window's caption).
extern "C" int32_t LYROBE_CALL GetAmpCaption(char* buffer, int32_t /*unused*/) {
  if (!buffer) return 0;
  if (!IsWindow(PlayerHandle)) {
    buffer[0] = '\0';
    return 0;
  }
  return GetWindowTextA(PlayerHandle, buffer, LYROBE_CAPTION_SIZE);
}

extern "C" int32_t LYROBE_CALL SetAmpPos(int32_t x, int32_t y) {
  return SetWindowPos(PlayerHandle, nullptr, x, y, 0, 0, kMoveOnly);
}

// Both variables are written in every case: 0 and 0 when the rectangle cannot be read.
// A null pointer receives nothing.
extern "C" void LYROBE_CALL GetAmpPos(int32_t* x, int32_t* y) {
  RECT rect;
  if (!GetWindowRect(PlayerHandle, &rect)) rect.left = rect.top = 0;
  if (x) *x = rect.left;
  if (y) *y = rect.top;
}

// States 3..255 call nothing and return 0.
extern "C" int32_t LYROBE_CALL SetAmpWindowState(uint32_t state) {
  switch (ArgByte(state)) {
    case LYROBE_WINDOW_NORMAL: return ShowWindow(PlayerHandle, SW_SHOWNORMAL);
    case LYROBE_WINDOW_MAXIMIZED: return ShowWindow(PlayerHandle, SW_SHOWMAXIMIZED);
    case LYROBE_WINDOW_MINIMIZED: return ShowWindow(PlayerHandle, SW_SHOWMINIMIZED);
    default: return 0;
  }
}

// Minimised wins when both style bits are set; visibility plays no part.
extern "C" LyrobeByte LYROBE_CALL GetAmpWindowState() {
  if (GetWindowLongA(PlayerHandle, GWL_STYLE) & WS_MINIMIZE) return LYROBE_WINDOW_MINIMIZED;
  if (GetWindowLongA(PlayerHandle, GWL_STYLE) & WS_MAXIMIZE) return LYROBE_WINDOW_MAXIMIZED;
  return LYROBE_WINDOW_NORMAL;
}

extern "C" LyrobeFlag LYROBE_CALL GetOnTop() {
  return FlagResult((GetWindowLongA(PlayerHandle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
}

extern "C" int32_t LYROBE_CALL ChangeAlwaysOnTop() { return SendCommand(kCmdAlwaysOnTop); }

// Compares the wanted state's low byte with the current state exactly, so a value other than
// 0 or 1 switches on every call. The command toggles, so the read and the toggle hold the player
// lock (player_lock.h): two hosts asking for the same state at once would otherwise both
// toggle, and cancel out.
extern "C" void LYROBE_CALL SetOnTop(uint32_t onTop) {
  PlayerSequence whole(PlayerHandle, Messages::Sent);
  if (static_cast<uint32_t>(GetOnTop()) != ArgByte(onTop)) ChangeAlwaysOnTop();
}
