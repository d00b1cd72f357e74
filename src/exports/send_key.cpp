// Key injection: one typed character as a posted key-down and key-up.
#include "abi/arg_forms.h"
#include "exports/player_link.h"

using namespace lyrobe;

// The virtual-key code is the low byte of VkKeyScanA's answer: the modifier state the character
// needs is dropped, so 'A' arrives as the key of 'a'. The scan code is the whole lParam.
extern "C" int32_t LYROBE_CALL SendKey(uint32_t character) {
  const char ch = static_cast<char>(ArgByte(character));
  const UINT virtualKey = static_cast<UINT>(VkKeyScanA(ch)) & 0xFFu;
  PostMessageA(PlayerHandle, WM_KEYDOWN, virtualKey, MapVirtualKeyA(virtualKey, 0));
  return PostMessageA(PlayerHandle, WM_KEYUP, virtualKey, MapVirtualKeyA(virtualKey, 0));
}
