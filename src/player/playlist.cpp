// The playlist: adding names, clearing, starting, writing, length and current entry.
#include "abi/arg_forms.h"
#include "abi/counted_string.h"
#include "link/player_link.h"
#include "player/selectors.h"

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

// Posted: returns before the player has seen any character. Refused posts are lost.
extern "C" void WINAPI AddFileToList(const char* fileName) {
  TransferText(CountedString{fileName}, [](uint32_t code) { PostUser(code, kSelAddChar); });
}

// Sent, each message waited for: returns after the player has taken the whole name.
extern "C" void WINAPI AddFileToListNow(const char* fileName) {
  TransferText(CountedString{fileName}, [](uint32_t code) { SendUser(code, kSelAddChar); });
}

extern "C" void WINAPI ChangeDirectory(const char* directory) { AddFileToList(directory); }

extern "C" int32_t WINAPI DeleteList() {
  return static_cast<int32_t>(SendUser(0, kSelDeleteList));
}

extern "C" int32_t WINAPI StartPlay() { return static_cast<int32_t>(SendUser(0, kSelStartPlay)); }

extern "C" int32_t WINAPI WriteList() { return static_cast<int32_t>(SendUser(0, kSelWriteList)); }

extern "C" int32_t WINAPI GetListLength() {
  return static_cast<int32_t>(SendUser(0, kSelListLength));
}

extern "C" int32_t WINAPI GetPlayListPos() {
  return ListPosToHost(static_cast<int32_t>(SendUser(0, kSelListPos)));
}

extern "C" int32_t WINAPI SetPlayListPos(int32_t position) {
  return static_cast<int32_t>(
      SendUser(static_cast<uint32_t>(ListPosToPlayer(position)), kSelSetListPos));
}
