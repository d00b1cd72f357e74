// Play state, position, song length, seeking and stream information.
#include "abi/arg_forms.h"
#include "link/player_link.h"
#include "player/selectors.h"

using namespace lyrobe;

extern "C" uint32_t WINAPI GetAmpState() {
  return AmpStateOfReply(static_cast<int32_t>(SendUser(0, kSelPlayState)));
}

extern "C" int32_t WINAPI GetSongPos() {
  return static_cast<int32_t>(SendUser(kOutputPosition, kSelOutputTime));
}

extern "C" int32_t WINAPI GetSongLength() {
  return static_cast<int32_t>(SendUser(kOutputLength, kSelOutputTime));
}

// The time goes to the player unchanged; true exactly when the player replies 0.
extern "C" int WINAPI JumpToTime(int32_t time) {
  return FlagResult(SendUser(static_cast<uint32_t>(time), kSelJumpToTime) == 0);
}

extern "C" int WINAPI SetSongPos(int32_t time) { return JumpToTime(time); }

extern "C" int WINAPI GetStereo() {
  return FlagResult(static_cast<int32_t>(SendUser(kInfoChannels, kSelStreamInfo)) == 2);
}

extern "C" int32_t WINAPI GetBitRate() {
  return static_cast<int32_t>(SendUser(kInfoBitRate, kSelStreamInfo));
}

extern "C" int32_t WINAPI GetSampleRate() {
  return static_cast<int32_t>(SendUser(kInfoSampleRate, kSelStreamInfo));
}
