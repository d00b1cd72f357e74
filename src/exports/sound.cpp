// Volume, panning and the equaliser. An equaliser set names no position: it applies to the
// position of the query sent right before it, so every set is preceded by that query, and
// every equaliser export holds the player lock (player_lock.h): no other host's query can come
// between a query and its set.
#include "abi/arg_forms.h"
#include "exports/player_link.h"
#include "exports/player_lock.h"
#include "protocol/selectors.h"

using namespace lyrobe;

namespace {

int32_t QueryEQ(uint32_t position) { return SendUser(position, kSelGetEQ); }

// A query on its own, under the lock: it moves the position the next set applies to.
int32_t LockedQueryEQ(uint32_t position) {
  PlayerSequence whole(PlayerHandle, Messages::Sent);
  return QueryEQ(position);
}

void SetSwitch(uint32_t position, uint32_t wanted) {
  PlayerSequence whole(PlayerHandle, Messages::Sent);
  const uint32_t state = SwitchStateOfReply(QueryEQ(position)) ? 1u : 0u;
  const uint32_t low = ArgByte(wanted);
  if (low == state) return;
  SendUser(low != 0 ? 1u : 0u, kSelSetEQ);
}

}  // namespace

extern "C" int32_t LYROBE_CALL SetVolume(uint32_t volume) {
  return SendUser(ArgByte(volume), kSelSetVolume);
}

extern "C" int32_t LYROBE_CALL SetPanning(uint32_t panning) {
  return SendUser(static_cast<uint32_t>(PanningToPlayer(ArgByte(panning))), kSelSetPanning);
}

extern "C" int32_t LYROBE_CALL GetEQ(uint32_t position) {
  return LockedQueryEQ(ArgByte(position));
}

// The result is the reply to the last message sent: the query's when no set was needed.
extern "C" int32_t LYROBE_CALL SetEQ(uint32_t position, uint32_t value) {
  const uint32_t wanted = ArgByte(value);
  PlayerSequence whole(PlayerHandle, Messages::Sent);
  const int32_t current = QueryEQ(ArgByte(position));
  if (static_cast<uint32_t>(current) == wanted) return current;
  return SendUser(wanted, kSelSetEQ);
}

extern "C" LyrobeFlag LYROBE_CALL GetEQOn() {
  return FlagResult(SwitchStateOfReply(LockedQueryEQ(kEQPosOn)));
}
extern "C" void LYROBE_CALL SetEQOn(uint32_t on) { SetSwitch(kEQPosOn, on); }

extern "C" LyrobeFlag LYROBE_CALL GetEQAutoLoad() {
  return FlagResult(SwitchStateOfReply(LockedQueryEQ(kEQPosAutoLoad)));
}
extern "C" void LYROBE_CALL SetEQAutoLoad(uint32_t on) { SetSwitch(kEQPosAutoLoad, on); }
