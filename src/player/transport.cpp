// Transport buttons and the modifier key queries.
#include "player/command_ids.h"
#include "abi/arg_forms.h"
#include "link/player_link.h"

using namespace lyrobe;

extern "C" int32_t WINAPI Play() { return SendCommand(kCmdPlay); }
extern "C" int32_t WINAPI Pause() { return SendCommand(kCmdPause); }
extern "C" int32_t WINAPI Stop() { return SendCommand(kCmdStop); }
extern "C" int32_t WINAPI Next() { return SendCommand(kCmdNext); }
extern "C" int32_t WINAPI Previous() { return SendCommand(kCmdPrevious); }

// The form of Play that never waits: nonzero when the command was queued.
extern "C" int32_t WINAPI PlayLater() {
  return PostMessageA(PlayerHandle, WM_COMMAND, kCmdPlay, 0);
}

// Sends nothing, and returns 0, without a player handle or for a button or key type that
// names no command.
extern "C" int32_t WINAPI PressButton(uint32_t button, uint32_t keyType) {
  if (!PlayerHandle) return 0;
  const uint32_t id = ButtonCommand(ArgByte(button), ArgByte(keyType));
  if (id == 0) return 0;
  return SendCommand(id);
}

extern "C" uint32_t WINAPI ShiftToKeyType(uint32_t modifiers) {
  return KeyTypeOfModifiers(ArgByte(modifiers));
}

namespace {
// The key-down bit is the high bit of the 16-bit key state; the toggle bit does not count.
int KeyDown(int virtualKey) { return FlagResult(GetKeyState(virtualKey) < 0); }
}  // namespace

extern "C" int WINAPI ShiftDown() { return KeyDown(VK_SHIFT); }
extern "C" int WINAPI CtrlDown() { return KeyDown(VK_CONTROL); }
extern "C" int WINAPI AltDown() { return KeyDown(VK_MENU); }
