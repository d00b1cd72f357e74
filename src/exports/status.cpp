// Play state, position, song length, seeking and stream information.
#include "abi/arg_forms.h"
#include "exports/player_link.h"
#include "protocol/selectors.h"

using namespace lyrobe;

extern "C" LyrobeByte LYROBE_CALL GetAmpState() {
  return AmpStateOfReply(SendUser(0, kSelPlayState));
}

extern "C" int32_t LYROBE_CALL GetSongPos() {
  return SendUser(kOutputPosition, kSelOutputTime);
}

extern "C" int32_t LYROBE_CALL GetSongLength() {
  return SendUser(kOutputLength, kSelOutputTime);
}

// The time goes to the player unchanged; true exactly when the player replies 0.
extern "C" LyrobeFlag LYROBE_CALL JumpToTime(int32_t time) {
  return FlagResult(SendUser(static_cast<uint32_t>(time), kSelJumpToTime) == 0);
}

extern "C" LyrobeFlag LYROBE_CALL SetSongPos(int32_t time) { return JumpToTime(time); }

extern "C" LyrobeFlag LYROBE_CALL GetStereo() {
  return FlagResult(SendUser(kInfoChannels, kSelStreamInfo) == 2);
}

extern "C" int32_t LYROBE_CALL GetBitRate() {
  return SendUser(kInfoBitRate, kSelStreamInfo);
}

extern "C" int32_t LYROBE_CALL GetSampleRate() {
  return SendUser(kInfoSampleRate, kSelStreamInfo);
}
