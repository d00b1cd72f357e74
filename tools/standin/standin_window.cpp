// Win32 pieces shared by the fixture and the standalone stand-in.
#include "standin_window.h"

#include <cstdio>

namespace standin {

// Classifies one window procedure call and saves the previous inSent_ in the frame. Posted needs
// the outermost call with the loop's flag set; Sent needs InSendMessage() with no sent message
// already in progress. Everything else is Inside.
SourceTracker::Frame SourceTracker::enter() {
  Frame f{Source::Inside, inSent_};
  if (depth_ == 0 && dispatchingPosted_) {
    f.source = Source::Posted;
  } else if (!inSent_ && InSendMessage()) {
    f.source = Source::Sent;
    inSent_ = true;
  }
  dispatchingPosted_ = false;  // nested frames of a posted message are the window's own
  ++depth_;
  return f;
}

// Must be paired with enter(), innermost frame first. Restoring the saved flag means a nested call
// leaves inSent_ set, and only the outermost sent frame clears it.
void SourceTracker::leave(const Frame& f) {
  --depth_;
  inSent_ = f.wasInSent;
}

// On false, *kind is left unwritten. Key messages and WM_SETTEXT are protocol messages, yet they
// get false here and so go to default handling.
bool ModelKind(UINT msg, PlayerModel::Kind* kind) {
  switch (msg) {
    case WM_COMMAND: *kind = PlayerModel::Kind::Command; return true;
    case WM_USER: *kind = PlayerModel::Kind::User; return true;
    case WM_CLOSE: *kind = PlayerModel::Kind::Close; return true;
    default: return false;
  }
}

void ApplyOutcome(HWND hwnd, const PlayerModel::Outcome& out) {
  if (!out.toggleOnTop) return;
  bool onTop = (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  // SetWindowPos re-enters the window procedure before it returns.
  SetWindowPos(hwnd, onTop ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::string MessageName(UINT msg) {
  switch (msg) {
    case WM_COMMAND: return "WM_COMMAND";
    case WM_USER: return "WM_USER";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SETTEXT: return "WM_SETTEXT";
    case WM_GETTEXT: return "WM_GETTEXT";
    case WM_GETTEXTLENGTH: return "WM_GETTEXTLENGTH";
    default: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%04X", msg);
      return buf;
    }
  }
}

// Narrower than the names above: WM_CHAR and WM_GETTEXT have names but are journalled only with
// --journal-all.
bool IsProtocolMessage(UINT msg) {
  switch (msg) {
    case WM_COMMAND: case WM_USER: case WM_CLOSE:
    case WM_KEYDOWN: case WM_KEYUP: case WM_SETTEXT:
      return true;
    default:
      return false;
  }
}

bool IsSynthesized(UINT msg) {
  return msg == WM_PAINT || msg == WM_TIMER || msg == 0x0118 /* WM_SYSTIMER: caret blink */;
}

}  // namespace standin
