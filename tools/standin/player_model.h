// The stand-in player's behaviour, without any Windows header: the state of a small player and
// its replies to the messages that the library sends. The in-process fixture and the standalone
// stand-in both drive it, so both answer alike.
//
// Units and defaults:
//   version reply     8201 unless configured
//   play state        0 stopped, 1 playing, 3 paused (the reply to selector 104)
//   position, length  milliseconds; every entry of the playlist is a song of kSongLengthMs =
//                     215000 ms (3:35); the position runs with the clock while playing, and at the
//                     end of a song play goes on with the next entry from 0, or stops (at 0, on
//                     the last entry) after the last one; with an empty playlist play stays
//                     stopped
//   stream            44 (kHz), 128 (kbit/s), 2 channels
//   volume            0..255, starts at 200; panning -127..128, starts at 0
//   equaliser         13 values: 0..9 bands and 10 preamp in 0..63 (32 is flat), 11 on switch,
//                     12 auto-load switch (0 or 1); all start flat and off
// Queries reply their value; settings and commands reply 0; unknown messages reply 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standin {

class PlayerModel {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds, any origin, never going back

  enum class Kind { Command, User, Close };
  struct Outcome {
    std::int32_t reply = 0;
    bool toggleOnTop = false;  // the window layer switches the window's always-on-top state
  };

  static constexpr std::int32_t kDefaultVersion = 8201;
  static constexpr std::int32_t kSongLengthMs = 215000;
  static constexpr std::int32_t kVolumeStep = 8;       // commands 40058 / 40059
  static constexpr std::int32_t kSeekStepMs = 5000;    // commands 40060 / 40061
  static constexpr std::size_t kMaxNameLength = 4096;  // longer names are cut, not grown forever
  static constexpr int kEqCount = 13;
  static constexpr int kEqOn = 11;
  static constexpr int kEqAutoLoad = 12;

  explicit PlayerModel(Clock clock, std::int32_t version = kDefaultVersion);

  // One message: a command id (wParam), a user message (argument, selector) or a close request.
  Outcome handle(Kind kind, std::uint32_t wParam, std::int32_t lParam);
  Outcome command(std::uint32_t id) { return handle(Kind::Command, id, 0); }
  std::int32_t user(std::int32_t arg, std::int32_t selector) {
    return handle(Kind::User, static_cast<std::uint32_t>(arg), selector).reply;
  }

  void setVersion(std::int32_t v) { version_ = v; }
  std::int32_t version() const { return version_; }
  int playState() const { return settledAt(now()).state; }
  std::int32_t position() const { return settledAt(now()).position; }
  std::int32_t length() const { return kSongLengthMs; }
  const std::vector<std::string>& playlist() const { return playlist_; }
  int playlistPos() const { return settledAt(now()).current; }
  const std::string& pendingName() const { return pending_; }  // characters of an unfinished name
  int volume() const { return volume_; }
  int panning() const { return panning_; }
  int eq(int position) const;  // 0 outside 0..12
  bool closeRequested() const { return closed_; }
  const std::string& lastAction() const { return lastAction_; }  // for the display

 private:
  enum { kStopped = 0, kPlaying = 1, kPaused = 3 };

  // Play state, entry and position as the clock has moved them since the last message.
  struct Settled {
    int state;
    int current;
    std::int32_t position;
  };
  Settled settledAt(std::int64_t t) const;
  void settle();  // makes the settled state the stored one, before a message is handled

  std::int32_t onCommand(std::uint32_t id, Outcome* out);
  std::int32_t onUser(std::int32_t arg, std::int32_t selector);
  void play();
  void pauseToggle();
  void stop();
  void step(int delta);
  void seekTo(std::int32_t ms);
  std::int64_t now() const { return clock_(); }

  Clock clock_;
  std::int32_t version_;
  int state_ = kStopped;
  std::int32_t posAtMark_ = 0;   // the position at clock time mark_
  std::int64_t mark_ = 0;
  std::vector<std::string> playlist_;
  std::string pending_;
  int current_ = 0;
  int volume_ = 200;
  int panning_ = 0;
  std::int32_t eq_[kEqCount];
  int eqSelected_ = -1;  // the position of the last equaliser query; selector 128 sets it
  bool closed_ = false;
  std::string lastAction_;
};

}  // namespace standin
