// The player's dialogs and windows, and its volume and position steps.
#include "abi/arg_forms.h"
#include "exports/player_link.h"
#include "protocol/command_ids.h"

using namespace lyrobe;

extern "C" int32_t LYROBE_CALL LoadFileBox() { return SendCommand(kCmdLoadFileBox); }
extern "C" int32_t LYROBE_CALL PrefBox() { return SendCommand(kCmdPrefBox); }
extern "C" int32_t LYROBE_CALL EQWindow() { return SendCommand(kCmdEQWindow); }
extern "C" int32_t LYROBE_CALL PlayListWindow() { return SendCommand(kCmdPlayListWindow); }
extern "C" int32_t LYROBE_CALL AboutBox() { return SendCommand(kCmdAboutBox); }
extern "C" int32_t LYROBE_CALL ForcePrevSong() { return SendCommand(kCmdForcePrevSong); }

// Any nonzero low byte chooses the first command of the pair.
extern "C" int32_t LYROBE_CALL Volume(uint32_t up) {
  return SendCommand(ArgFlag(up) ? kCmdVolumeUp : kCmdVolumeDown);
}
extern "C" int32_t LYROBE_CALL FFwd_Rew(uint32_t forward) {
  return SendCommand(ArgFlag(forward) ? kCmdForward : kCmdRewind);
}
