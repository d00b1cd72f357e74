// The stand-in player's behaviour: see player_model.h for units and defaults.
#include "player_model.h"

#include <algorithm>

namespace standin {

namespace {

// Command ids and selectors as the player knows them.
enum : std::uint32_t {
  kCmdPrevious = 40044, kCmdPlay = 40045, kCmdPause = 40046, kCmdStop = 40047, kCmdNext = 40048,
  kCmdShiftFirst = 40144, kCmdShiftLast = 40148,  // Shift variants of the five buttons
  kCmdCtrlFirst = 40154, kCmdCtrlLast = 40158,    // Ctrl variants
  kCmdPrefs = 40012, kCmdOnTop = 40019, kCmdLoadFile = 40029, kCmdEqWindow = 40036,
  kCmdPlaylistWindow = 40040, kCmdAbout = 40041,
  kCmdVolumeUp = 40058, kCmdVolumeDown = 40059, kCmdForward = 40060, kCmdBack = 40061,
  kCmdForcePrevious = 40198,
};

enum : std::int32_t {
  kSelVersion = 0, kSelAddChar = 100, kSelClearList = 101, kSelStartPlay = 102,
  kSelState = 104, kSelPosLength = 105, kSelSeek = 106, kSelWriteList = 120,
  kSelSetListPos = 121, kSelVolume = 122, kSelPanning = 123, kSelListLength = 124,
  kSelListPos = 125, kSelStream = 126, kSelEqQuery = 127, kSelEqSet = 128,
};

constexpr std::int32_t kEqFlat = 32;

// The Ctrl and Shift variants act as their plain button.
std::uint32_t PlainButton(std::uint32_t id) {
  // Each variant range keeps the plain buttons' order, so the offset from its first id carries
  // over: 40146 - 40144 + 40044 gives 40046, pause.
  if (id >= kCmdShiftFirst && id <= kCmdShiftLast) return id - kCmdShiftFirst + kCmdPrevious;
  if (id >= kCmdCtrlFirst && id <= kCmdCtrlLast) return id - kCmdCtrlFirst + kCmdPrevious;
  return id;
}

}  // namespace

PlayerModel::PlayerModel(Clock clock, std::int32_t version)
    : clock_(std::move(clock)), version_(version) {
  // The fill covers all 13 values; the two switches must be reset after it, since they hold 0 or 1
  // and not a level.
  std::fill(eq_, eq_ + kEqCount, kEqFlat);
  eq_[kEqOn] = 0;
  eq_[kEqAutoLoad] = 0;
}

PlayerModel::Outcome PlayerModel::handle(Kind kind, std::uint32_t wParam, std::int32_t lParam) {
  // Settling comes first, so the handlers start from the entry and state that the clock has
  // reached. Without it, a "next" sent after a song ran out would step from the entry that had
  // already ended.
  settle();
  Outcome out;
  switch (kind) {
    case Kind::Command:
      out.reply = onCommand(wParam, &out);
      break;
    case Kind::User:
      // The cast back to signed restores negative arguments, such as a panning of -127, that
      // travelled through the unsigned wParam.
      out.reply = onUser(static_cast<std::int32_t>(wParam), lParam);
      break;
    case Kind::Close:
      // Only records the request; the model goes on answering messages afterwards.
      closed_ = true;
      lastAction_ = "close";
      break;
  }
  return out;
}

// Works out where the clock has brought the player at time t without storing it, so the const
// getters stay right between messages. Only a playing state moves; stopped and paused return the
// stored values.
PlayerModel::Settled PlayerModel::settledAt(std::int64_t t) const {
  Settled s{state_, current_, posAtMark_};
  if (state_ != kPlaying) return s;
  const std::int64_t elapsed = posAtMark_ + (t - mark_);
  if (elapsed < kSongLengthMs) {
    s.position = static_cast<std::int32_t>(elapsed);
    return s;
  }
  // Past the end of the song: as many entries further as whole songs have passed.
  const std::int64_t songs = elapsed / kSongLengthMs;
  // Entries left after the current one. With three entries, current 0 and 500000 ms elapsed, songs
  // is 2 and after is 2, so entry 2 is at 70000 ms. At 645000 ms songs is 3, and play stops on
  // entry 2 at position 0. An empty list gives -1, so the first song end stops play.
  const std::int64_t after = static_cast<std::int64_t>(playlist_.size()) - 1 - current_;
  if (songs <= after) {
    s.current = current_ + static_cast<int>(songs);
    s.position = static_cast<std::int32_t>(elapsed % kSongLengthMs);
  } else {
    s.state = kStopped;
    s.current = playlist_.empty() ? 0 : static_cast<int>(playlist_.size()) - 1;
    s.position = 0;
  }
  return s;
}

void PlayerModel::settle() {
  const std::int64_t t = now();
  const Settled s = settledAt(t);
  state_ = s.state;
  current_ = s.current;
  posAtMark_ = s.position;
  // The mark must move together with posAtMark_; otherwise the time already added to the position
  // would be counted again.
  mark_ = t;
}

int PlayerModel::eq(int position) const {
  return position >= 0 && position < kEqCount ? eq_[position] : 0;
}

std::int32_t PlayerModel::onCommand(std::uint32_t id, Outcome* out) {
  switch (PlainButton(id)) {
    case kCmdPrevious: step(-1); lastAction_ = "previous"; break;
    case kCmdPlay: play(); lastAction_ = "play"; break;
    case kCmdPause: pauseToggle(); lastAction_ = "pause"; break;
    case kCmdStop: stop(); lastAction_ = "stop"; break;
    case kCmdNext: step(+1); lastAction_ = "next"; break;
    case kCmdForcePrevious: step(-1); lastAction_ = "force previous"; break;
    case kCmdVolumeUp:
      volume_ = std::min(255, volume_ + kVolumeStep);
      lastAction_ = "volume up";
      break;
    case kCmdVolumeDown:
      volume_ = std::max(0, volume_ - kVolumeStep);
      lastAction_ = "volume down";
      break;
    case kCmdForward:
      // The cap is the song's very end. While playing, a position of 215000 settles at once into
      // the next entry at 0, or into a stop after the last one.
      seekTo(std::min(position() + kSeekStepMs, kSongLengthMs));
      lastAction_ = "forward";
      break;
    case kCmdBack:
      seekTo(std::max(position() - kSeekStepMs, 0));
      lastAction_ = "back";
      break;
    // The model keeps no on-top state of its own; the flag in the outcome hands the switch to the
    // caller.
    case kCmdOnTop: out->toggleOnTop = true; lastAction_ = "always on top"; break;
    // Dialogs and windows: a stand-in opens none (a modal box would hang the caller), it only
    // shows that it was asked.
    case kCmdPrefs: lastAction_ = "preferences box"; break;
    case kCmdLoadFile: lastAction_ = "load file box"; break;
    case kCmdEqWindow: lastAction_ = "equaliser window"; break;
    case kCmdPlaylistWindow: lastAction_ = "playlist window"; break;
    case kCmdAbout: lastAction_ = "about box"; break;
    default: break;
  }
  return 0;
}

std::int32_t PlayerModel::onUser(std::int32_t arg, std::int32_t selector) {
  switch (selector) {
    case kSelVersion: return version_;
    // A name arrives one character code per message and an argument of 0 ends it. Characters past
    // kMaxNameLength are dropped, but the cut name is still added at the 0.
    case kSelAddChar:
      if (arg == 0) {
        // An empty name adds no entry: there is no file to play.
        if (!pending_.empty()) playlist_.push_back(pending_);
        pending_.clear();
      } else if (arg > 0 && arg <= 255 && pending_.size() < kMaxNameLength) {
        pending_ += static_cast<char>(arg);
      }
      return 0;
    case kSelClearList:
      playlist_.clear();
      current_ = 0;
      lastAction_ = "clear playlist";
      return 0;
    case kSelStartPlay: play(); lastAction_ = "start play"; return 0;
    case kSelState: return state_;
    case kSelPosLength:
      if (arg == 0) return position();
      if (arg == 1) return kSongLengthMs;
      return 0;
    case kSelSeek:
      // Both ends are allowed; a refused seek replies -1 and leaves position and mark untouched.
      if (arg < 0 || arg > kSongLengthMs) return -1;
      seekTo(arg);
      return 0;
    case kSelWriteList: lastAction_ = "write playlist"; return current_;
    case kSelSetListPos:
      // An index outside the list is ignored, yet the reply is still 0. A valid one restarts the
      // song at 0 and keeps the play state.
      if (arg >= 0 && arg < static_cast<std::int32_t>(playlist_.size())) {
        current_ = arg;
        seekTo(0);
      }
      return 0;
    case kSelVolume: volume_ = std::clamp(arg, 0, 255); return 0;
    case kSelPanning: panning_ = std::clamp(arg, -127, 128); return 0;
    case kSelListLength: return static_cast<std::int32_t>(playlist_.size());
    case kSelListPos: return current_;
    case kSelStream:
      if (arg == 0) return 44;
      if (arg == 1) return 128;
      if (arg == 2) return 2;
      return 0;
    case kSelEqQuery:
      // The query names the position that the next set applies to.
      eqSelected_ = arg >= 0 && arg < kEqCount ? arg : -1;
      return eq(arg);
    case kSelEqSet:
      // Switches are stored as 0 or 1, so setting 5 after a query of position 11 stores 1. Before
      // any query, or after one out of range, eqSelected_ is -1 and the set is dropped.
      if (eqSelected_ == kEqOn || eqSelected_ == kEqAutoLoad) {
        eq_[eqSelected_] = arg != 0 ? 1 : 0;
      } else if (eqSelected_ >= 0) {
        eq_[eqSelected_] = arg;
      }
      return 0;
    default: return 0;
  }
}

// With nothing in the playlist there is nothing to play: the player stays stopped.
void PlayerModel::play() {
  if (playlist_.empty()) return;
  // Starts the current entry from 0 even when paused; only pauseToggle resumes at the held
  // position.
  state_ = kPlaying;
  posAtMark_ = 0;
  mark_ = now();
}

void PlayerModel::pauseToggle() {
  if (state_ == kPlaying) {
    // The position must be read before the state changes, because once paused, position() returns
    // the stored value and no longer adds the elapsed time.
    posAtMark_ = position();
    state_ = kPaused;
  } else if (state_ == kPaused) {
    state_ = kPlaying;
    // Restarting the mark keeps the time spent paused out of the position.
    mark_ = now();
  }
}

void PlayerModel::stop() {
  // The current entry is kept, so a later play starts the same one again.
  state_ = kStopped;
  posAtMark_ = 0;
}

// Next and previous move the current entry within the list (no wrap) and start the song over.
void PlayerModel::step(int delta) {
  int count = static_cast<int>(playlist_.size());
  // The count test also protects the clamp, whose upper bound would be -1 for an empty list, below
  // its lower bound.
  if (count > 0) current_ = std::clamp(current_ + delta, 0, count - 1);
  seekTo(0);
}

// Leaves the play state alone. The new mark keeps time from before the seek out of the position.
void PlayerModel::seekTo(std::int32_t ms) {
  posAtMark_ = ms;
  mark_ = now();
}

}  // namespace standin
