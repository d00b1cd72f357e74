// Finding the player's main window and confirming that a real player answers there.
#include "abi/arg_forms.h"
#include "link/player_link.h"
#include "player/selectors.h"

namespace lyrobe {

HWND PlayerHandle = nullptr;
volatile uint8_t PlayerFound = 0;

}  // namespace lyrobe

using namespace lyrobe;

// The player's whole reply to the version query; 0 when no window answers.
extern "C" int32_t WINAPI LyrobeGetVersion() {
  return static_cast<int32_t>(SendUser(0, kSelVersion));
}

// Only the low 16 bits of the version reply say whether a player answered.
extern "C" int WINAPI GetIsWinamp() {
  const bool found = (static_cast<uint32_t>(LyrobeGetVersion()) & 0xFFFFu) != 0;
  PlayerFound = found ? 1 : 0;
  return FlagResult(found);
}

extern "C" int WINAPI FindWinamp() {
  PlayerHandle = nullptr;
  PlayerHandle = FindWindowA(kPlayerWindowClass, nullptr);
  if (!PlayerHandle) {
    PlayerFound = 0;
    return FlagResult(false);
  }
  return GetIsWinamp();
}

// The stored flag is tested first: once it is false, nothing is sent until a discovery or a
// version check sets it again.
extern "C" int WINAPI AmpFound() {
  if (!PlayerFound) return FlagResult(false);
  return GetIsWinamp();
}

extern "C" HWND WINAPI WinampWindow() { return PlayerHandle; }
