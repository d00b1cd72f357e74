// Win32 pieces shared by the fixture and the standalone stand-in: telling a message from outside
// the window's thread from the window's own traffic, handing protocol messages to the model, and
// naming messages for the record and the journal.
#pragma once

#include <windows.h>

#include <string>

#include "player_model.h"

namespace standin {

constexpr const char* kPlayerClass = "Winamp v1.x";

enum class Source { Inside, Sent, Posted };

// Knows where the message in the window procedure came from. A message sent from another thread
// is seen by InSendMessage(); but InSendMessage() stays true for the window's own nested messages
// while such a message is handled (SetWindowPos sends WM_WINDOWPOSCHANGING, DefWindowProc sends
// WM_DESTROY), so only the outermost frame of a sent message counts. A posted message is one that
// the loop took from the queue for this window and hands to DispatchMessage.
class SourceTracker {
 public:
  struct Frame {
    Source source;
    bool wasInSent;
  };
  void dispatching(bool on) { dispatchingPosted_ = on; }  // the loop, around DispatchMessage
  Frame enter();
  void leave(const Frame& f);

 private:
  int depth_ = 0;
  bool inSent_ = false;
  bool dispatchingPosted_ = false;
};

// The model's kind for a protocol message; false for every other message.
bool ModelKind(UINT msg, PlayerModel::Kind* kind);

// Carries out what the model asked of the window (the always-on-top switch).
void ApplyOutcome(HWND hwnd, const PlayerModel::Outcome& out);

// "WM_USER", "WM_COMMAND", ... or "0x1234".
std::string MessageName(UINT msg);

// True for the messages that the library sends or posts to the player.
bool IsProtocolMessage(UINT msg);

// Messages that the system makes up for the window itself and that never come from outside,
// even though the loop takes them from the queue.
bool IsSynthesized(UINT msg);

}  // namespace standin
