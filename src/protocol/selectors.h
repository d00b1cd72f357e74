// User message selectors (lParam of WM_USER) and the mappings of the player's replies.
#pragma once

#include <stdint.h>

#include "lyrobe_table.h"

namespace lyrobe {

constexpr uint32_t kSelVersion = 0;
constexpr uint32_t kSelAddChar = 100;      // one character of a text; 0 ends it
constexpr uint32_t kSelDeleteList = 101;
constexpr uint32_t kSelStartPlay = 102;
constexpr uint32_t kSelPlayState = 104;
constexpr uint32_t kSelOutputTime = 105;   // argument 0 position, 1 length
constexpr uint32_t kSelJumpToTime = 106;
constexpr uint32_t kSelWriteList = 120;
constexpr uint32_t kSelSetListPos = 121;
constexpr uint32_t kSelSetVolume = 122;
constexpr uint32_t kSelSetPanning = 123;
constexpr uint32_t kSelListLength = 124;
constexpr uint32_t kSelListPos = 125;
constexpr uint32_t kSelStreamInfo = 126;   // argument 0 sample rate, 1 bit rate, 2 channels
constexpr uint32_t kSelGetEQ = 127;        // also names the position for the next kSelSetEQ
constexpr uint32_t kSelSetEQ = 128;

constexpr uint32_t kOutputPosition = 0;
constexpr uint32_t kOutputLength = 1;
constexpr uint32_t kInfoSampleRate = 0;
constexpr uint32_t kInfoBitRate = 1;
constexpr uint32_t kInfoChannels = 2;
constexpr uint32_t kEQPosOn = LYROBE_EQ_POS_ON;
constexpr uint32_t kEQPosAutoLoad = LYROBE_EQ_POS_AUTOLOAD;

// AmpState: 0 playing, 1 paused, 2 stopped, 3 anything else, from the reply's low 8 bits.
enum AmpState : uint32_t {
  AmpPlaying = LYROBE_AMP_PLAYING,
  AmpPaused = LYROBE_AMP_PAUSED,
  AmpStopped = LYROBE_AMP_STOPPED,
  AmpOther = LYROBE_AMP_OTHER
};

inline uint32_t AmpStateOfReply(int32_t reply) {
  switch (static_cast<uint32_t>(reply) & 0xFFu) {
    case 1: return AmpPlaying;
    case 3: return AmpPaused;
    case 0: return AmpStopped;
    default: return AmpOther;
  }
}

// An equaliser switch is on when its reply is positive as a signed number.
inline bool SwitchStateOfReply(int32_t reply) { return reply > 0; }

// The player counts playlist entries from 0, the host from 1; plain wrapping arithmetic.
inline int32_t ListPosToHost(int32_t reply) {
  return static_cast<int32_t>(static_cast<uint32_t>(reply) + 1u);
}
inline int32_t ListPosToPlayer(int32_t position) {
  return static_cast<int32_t>(static_cast<uint32_t>(position) - 1u);
}

// Panning byte 0..255 to the player's -127..128.
inline int32_t PanningToPlayer(uint32_t panning) { return static_cast<int32_t>(panning) - 127; }

}  // namespace lyrobe
