// The lock that keeps one export's several messages to the player together across every
// thread and process using the library: a named mutex per player window (the name in
// core/player_lock_name.h), taken before the first message of the sequence and released,
// its handle closed, before the export returns. Nothing is kept between calls.
//
// Who takes it: the exports whose one change is several messages (a name a character per
// message; an equaliser set, which applies to the position of the query before it; the
// always-on-top switch, read and then toggled) and the equaliser queries, whose message moves
// the position the next set applies to. Every other export sends its one message without it.
//
// Waiting:
// - The thread waits as it would inside SendMessage: messages sent to its own windows are
//   handled meanwhile, so a host on the player's own thread (a plugin) cannot deadlock with
//   a holder that is waiting for that thread to answer.
// - A host killed while holding the lock frees it: an abandoned lock counts as taken.
// - A sequence of sent messages waits for the lock at most kSentLockBoundMs (10000 ms), then
//   goes on without it, as when the lock cannot be had. A holder stuck inside SendMessage to
//   this same player is waited for as the sequence's own first message would wait; but a
//   holder that is not waiting for the player at all (a stopped process, or any process that
//   holds the lock's name) would otherwise block every locked export for as long as it likes,
//   while the player answers every other message. After the bound, the sequence's messages
//   are exactly those it sends under the lock; only their keeping whole against another
//   host's is lost. The bound is twice the hosts' default time-out per answer: holders that
//   keep sending are waited for (eight hosts adding 120-character names at once to a player
//   that answers each message 1 ms late: the last waited about 3 s under Wine), a holder that
//   sends nothing is not waited for long. Hosts that must not wait that long take the lock themselves first with a
//   shorter wait (the host library does, with its time-out).
// - A sequence of posted messages never waited for the player before. It waits for the lock
//   only while the player is not hung by the platform's own measure (IsHungAppWindow: no
//   message taken for 5 seconds, checked every kPostedLockSliceMs); a player deemed hung holds
//   it no more, and the sequence goes on without the lock, as before.
// - When the lock cannot be had at all (the mutex cannot be made: no rights, or the name is
//   taken by another kind of object), the sequence goes on without it, as before.
#pragma once

#include <windows.h>

#include <stdint.h>

namespace lyrobe {

enum class Messages : uint8_t { Sent, Posted };

constexpr DWORD kPostedLockSliceMs = 100;
constexpr DWORD kSentLockBoundMs = 10000;

class PlayerSequence {
 public:
  // Takes the lock of `player` for a sequence of `messages` (see above).
  PlayerSequence(HWND player, Messages messages);
  ~PlayerSequence();
  PlayerSequence(const PlayerSequence&) = delete;
  PlayerSequence& operator=(const PlayerSequence&) = delete;

 private:
  HANDLE mutex_;
  bool held_;
};

}  // namespace lyrobe
