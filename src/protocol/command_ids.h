// The player's command ids (sent as WM_COMMAND) and the transport button table.
#pragma once

#include <stdint.h>

#include "lyrobe_table.h"

namespace lyrobe {

// Transport buttons, plain press.
constexpr uint32_t kCmdPrevious = 40044;
constexpr uint32_t kCmdPlay = 40045;
constexpr uint32_t kCmdPause = 40046;
constexpr uint32_t kCmdStop = 40047;
constexpr uint32_t kCmdNext = 40048;
// First ids of the Shift and Ctrl runs (button 1); buttons 2..5 follow in order.
constexpr uint32_t kCmdShiftRun = 40144;
constexpr uint32_t kCmdCtrlRun = 40154;

// Dialogs, windows and steps.
constexpr uint32_t kCmdPrefBox = 40012;
constexpr uint32_t kCmdAlwaysOnTop = 40019;
constexpr uint32_t kCmdLoadFileBox = 40029;
constexpr uint32_t kCmdEQWindow = 40036;
constexpr uint32_t kCmdPlayListWindow = 40040;
constexpr uint32_t kCmdAboutBox = 40041;
constexpr uint32_t kCmdVolumeUp = 40058;
constexpr uint32_t kCmdVolumeDown = 40059;
constexpr uint32_t kCmdForward = 40060;
constexpr uint32_t kCmdRewind = 40061;
constexpr uint32_t kCmdForcePrevSong = 40198;

// KeyType: which variant of a button is pressed.
enum KeyType : uint32_t { KeyPlain = LYROBE_KEY_PLAIN, KeyCtrl = LYROBE_KEY_CTRL, KeyShift = LYROBE_KEY_SHIFT };

// Button numbers 1..5: previous, play, pause, stop, next.
constexpr uint32_t kButtonFirst = LYROBE_BUTTON_PREVIOUS;
constexpr uint32_t kButtonLast = LYROBE_BUTTON_NEXT;

// The command id of a button press, or 0 when the button or key type names none. Both
// arguments are already reduced to their low 8 bits.
constexpr uint32_t ButtonCommand(uint32_t button, uint32_t keyType) {
  if (button < kButtonFirst || button > kButtonLast) return 0;
  switch (keyType) {
    case KeyPlain: return kCmdPrevious + (button - 1);
    case KeyCtrl: return kCmdCtrlRun + (button - 1);
    case KeyShift: return kCmdShiftRun + (button - 1);
    default: return 0;
  }
}

// Modifier bits of ShiftToKeyType's argument.
constexpr uint32_t kModifierShift = LYROBE_MODIFIER_SHIFT;
constexpr uint32_t kModifierCtrl = LYROBE_MODIFIER_CTRL;

// Modifier flags to KeyType: bit 0 Shift, bit 2 Ctrl; Shift wins.
inline uint32_t KeyTypeOfModifiers(uint32_t modifiers) {
  if (modifiers & kModifierShift) return KeyShift;
  if (modifiers & kModifierCtrl) return KeyCtrl;
  return KeyPlain;
}

}  // namespace lyrobe
