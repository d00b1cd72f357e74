// Finding the player's main window and confirming that a real player answers there.
#include "abi/arg_forms.h"
#include "exports/player_link.h"
#include "protocol/selectors.h"

namespace lyrobe {

HWND PlayerHandle = nullptr;
volatile uint8_t PlayerFound = 0;

}  // namespace lyrobe

using namespace lyrobe;

// The player's whole reply to the version query; 0 when no window answers. Its export name is
// also a kernel32 function, so it is defined under this name and renamed in the export table.
extern "C" int32_t LYROBE_CALL LyrobeGetVersion() { return SendUser(0, kSelVersion); }

// Only the low 16 bits of the version reply say whether a player answered.
extern "C" LyrobeFlag LYROBE_CALL GetIsWinamp() {
  const bool found = (static_cast<uint32_t>(LyrobeGetVersion()) & 0xFFFFu) != 0;
  PlayerFound = found ? 1 : 0;
  return FlagResult(found);
}

extern "C" LyrobeFlag LYROBE_CALL FindWinamp() {
  PlayerHandle = nullptr;
  PlayerHandle = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr);
  if (!PlayerHandle) {
    PlayerFound = 0;
    return FlagResult(false);
  }
  return GetIsWinamp();
}

// The stored flag is tested first: once it is false, nothing is sent until a discovery or a
// version check sets it again.
extern "C" LyrobeFlag LYROBE_CALL AmpFound() {
  if (!PlayerFound) return FlagResult(false);
  return GetIsWinamp();
}

extern "C" HWND LYROBE_CALL WinampWindow() { return PlayerHandle; }
