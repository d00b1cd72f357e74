// The playlist: adding names, clearing, starting, writing, length and current entry.
#include "abi/arg_forms.h"
#include "abi/counted_string.h"
#include "exports/player_link.h"
#include "exports/player_lock.h"
#include "protocol/selectors.h"

using namespace lyrobe;

namespace {

// A text goes to the player one character per message on the add selector, in order, each
// character's code unsigned; a message with argument 0 ends it. The header's length counts,
// so a NUL inside the text is sent in its turn.
template <class Deliver>
void TransferText(CountedString text, Deliver deliver) {
  const uint32_t length = text.length();
  for (uint32_t i = 0; i < length; ++i) deliver(text.code(i));
  deliver(0);
}

}  // namespace

// Posted: returns before the player has seen any character. Refused posts are lost. The
// player lock keeps the name whole against every other host's text (player_lock.h).
extern "C" void LYROBE_CALL AddFileToList(LyrobeCountedString fileName) {
  PlayerSequence whole(PlayerHandle, Messages::Posted);
  TransferText(HostText(fileName), [](uint32_t code) { PostUser(code, kSelAddChar); });
}

// Sent, each message waited for: returns after the player has taken the whole name.
extern "C" void LYROBE_CALL AddFileToListNow(LyrobeCountedString fileName) {
  PlayerSequence whole(PlayerHandle, Messages::Sent);
  TransferText(HostText(fileName), [](uint32_t code) { SendUser(code, kSelAddChar); });
}

extern "C" void LYROBE_CALL ChangeDirectory(LyrobeCountedString directory) {
  AddFileToList(directory);
}

extern "C" int32_t LYROBE_CALL DeleteList() { return SendUser(0, kSelDeleteList); }

extern "C" int32_t LYROBE_CALL StartPlay() { return SendUser(0, kSelStartPlay); }

extern "C" int32_t LYROBE_CALL WriteList() { return SendUser(0, kSelWriteList); }

extern "C" int32_t LYROBE_CALL GetListLength() { return SendUser(0, kSelListLength); }

extern "C" int32_t LYROBE_CALL GetPlayListPos() {
  return ListPosToHost(SendUser(0, kSelListPos));
}

extern "C" int32_t LYROBE_CALL SetPlayListPos(int32_t position) {
  return SendUser(static_cast<uint32_t>(ListPosToPlayer(position)), kSelSetListPos);
}
