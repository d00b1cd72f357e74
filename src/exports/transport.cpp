// Transport buttons and the modifier key queries.
#include "abi/arg_forms.h"
#include "exports/player_link.h"
#include "protocol/command_ids.h"

using namespace lyrobe;

extern "C" int32_t LYROBE_CALL Play() { return SendCommand(kCmdPlay); }
extern "C" int32_t LYROBE_CALL Pause() { return SendCommand(kCmdPause); }
extern "C" int32_t LYROBE_CALL Stop() { return SendCommand(kCmdStop); }
extern "C" int32_t LYROBE_CALL Next() { return SendCommand(kCmdNext); }
extern "C" int32_t LYROBE_CALL Previous() { return SendCommand(kCmdPrevious); }

// The form of Play that never waits: nonzero when the command was queued.
extern "C" int32_t LYROBE_CALL PlayLater() {
  return PostMessageA(PlayerHandle, WM_COMMAND, kCmdPlay, 0);
}

// Sends nothing, and returns 0, without a player handle or for a button or key type that
// names no command.
extern "C" int32_t LYROBE_CALL PressButton(uint32_t button, uint32_t keyType) {
  if (!PlayerHandle) return 0;
  const uint32_t id = ButtonCommand(ArgByte(button), ArgByte(keyType));
  if (id == 0) return 0;
  return SendCommand(id);
}

extern "C" LyrobeByte LYROBE_CALL ShiftToKeyType(uint32_t modifiers) {
  return KeyTypeOfModifiers(ArgByte(modifiers));
}

namespace {
// The key-down bit is the high bit of the 16-bit key state; the toggle bit does not count.
int KeyDown(int virtualKey) { return FlagResult(GetKeyState(virtualKey) < 0); }
}  // namespace

extern "C" LyrobeFlag LYROBE_CALL ShiftDown() { return KeyDown(VK_SHIFT); }
extern "C" LyrobeFlag LYROBE_CALL CtrlDown() { return KeyDown(VK_CONTROL); }
extern "C" LyrobeFlag LYROBE_CALL AltDown() { return KeyDown(VK_MENU); }
