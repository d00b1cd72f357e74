/*
 * lyrobe.hpp: the host library (lyrobeHost.dll) for C++17 hosts, header-only over its C API
 * (lyrobe_host.h): every call bounded by the time-out per answer, UTF-8 std::string in and out,
 * std::chrono::milliseconds for times.
 *
 *   #include "lyrobe.hpp"
 *   lyrobe::Player player = lyrobe::Player::open(std::chrono::milliseconds(2000));
 *   player.add("C:\\music\\a.mp3");
 *   player.play();
 *   std::cout << player.status().caption << '\n';
 *
 * Errors. Every call that can fail comes twice:
 *   - without a last argument it throws lyrobe::Error (a std::system_error) with the result
 *     code (lyrobe::Code, in lyrobe::host_category()) and the host library's detail line
 *     (which window, which argument, which lock); compiled only where exceptions are on;
 *   - with a last argument std::error_code& it is noexcept: it sets the code (cleared on
 *     success) and returns an empty value on failure; lyrobe::last_detail() then gives the
 *     detail line of the calling thread's last failed call. Hosts built with -fno-exceptions
 *     use these alone. (Strings are still std::string: running out of memory ends the program
 *     there, as with any noexcept function that allocates.)
 * Codes compare with the enum: `if (ec == lyrobe::Code::timeout)`.
 *
 * Durations: a negative one counts as 0, and one beyond the C API's 32-bit range is held to
 * its largest value. A time-out of 0 is refused by the library (Code::bad_argument).
 *
 * A Player owns its LyrobeHost handle: move-only, freed by its destructor. An empty Player (a
 * failed open, a moved-from one) answers every call with Code::bad_argument. Several threads
 * may call one Player at once; moving or destroying it must not race with a call on it.
 *
 * Link with the host library's import library (liblyrobeHost.a, lyrobeHost.lib) or through
 * the CMake package's lyrobe::host target; lyrobeHost.dll loads lyrobeDLL.dll from its own
 * folder.
 */
#ifndef LYROBE_HPP
#define LYROBE_HPP

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "lyrobe_host.h"

#if defined(__cpp_exceptions) || defined(__EXCEPTIONS) || defined(_CPPUNWIND)
#define LYROBE_HPP_EXCEPTIONS 1
#else
#define LYROBE_HPP_EXCEPTIONS 0
#endif

namespace lyrobe {

/* The host library's result codes (lyrobe_host.h), the exit statuses of lyrobe.exe. */
enum class Code : std::int32_t {
  ok = LYROBE_OK,
  no_player = LYROBE_NO_PLAYER,
  bad_argument = LYROBE_BAD_ARGUMENT,
  out_of_range = LYROBE_OUT_OF_RANGE, /* also the player's or the shell's refusal */
  timeout = LYROBE_TIMEOUT
};
constexpr Code refused = Code::out_of_range;

/* The category of the codes: name "lyrobe", messages lyrobe_host_message's. */
class HostCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "lyrobe"; }
  std::string message(int code) const override { return lyrobe_host_message(code); }
};

inline const std::error_category& host_category() noexcept {
  static const HostCategory category;
  return category;
}

inline std::error_code make_error_code(Code code) noexcept {
  return std::error_code(static_cast<int>(code), host_category());
}

}  // namespace lyrobe

namespace std {
template <>
struct is_error_code_enum<lyrobe::Code> : true_type {};
}  // namespace std

namespace lyrobe {

using std::chrono::milliseconds;

constexpr milliseconds default_timeout{LYROBE_HOST_DEFAULT_TIMEOUT_MS};
constexpr milliseconds default_wait{LYROBE_HOST_DEFAULT_WAIT_MS};
constexpr milliseconds default_interval{LYROBE_HOST_DEFAULT_INTERVAL_MS};

enum class PlayState : std::int32_t { playing = 0, paused = 1, stopped = 2, other = 3 };
/* The player's show state; values other than these three come as the player gives them. */
enum class WindowState : std::int32_t { normal = 0, maximized = 1, minimized = 2 };
enum class Button : std::int32_t { previous = 1, play = 2, pause = 3, stop = 4, next = 5 };
enum class KeyType : std::int32_t { plain = 0, ctrl = 1, shift = 2 };
enum class Dialog : std::int32_t {
  load = LYROBE_DIALOG_LOAD,
  prefs = LYROBE_DIALOG_PREFS,
  eq = LYROBE_DIALOG_EQ,
  playlist = LYROBE_DIALOG_PLAYLIST,
  about = LYROBE_DIALOG_ABOUT
};

/* The whole status (lyrobe_host_status), the fields of `lyrobe status --json`. */
struct Status {
  PlayState state = PlayState::stopped;
  milliseconds position{0};
  milliseconds length{0};
  std::int32_t bit_rate_kbps = 0;
  std::int32_t sample_rate_khz = 0;
  bool stereo = false;
  std::int32_t list_position = 0; /* from 1 (1 also with an empty list: list_length tells) */
  std::int32_t list_length = 0;
  bool eq_on = false;
  bool eq_autoload = false;
  WindowState window_state = WindowState::normal;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool on_top = false;
  std::string caption; /* UTF-8 */
};

struct ListPosition {
  std::int32_t position = 0; /* from 1 */
  std::int32_t length = 0;
};

struct Version {
  std::int32_t number = 0;
  std::string name; /* "2.09" and the like */
};

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  KeyType key_type = KeyType::plain;
};

/* The entry's name as every face shows it (lyrobe_host_entry_name): artist "" when the name
 * has no " - ". */
struct EntryName {
  std::string artist;
  std::string title;
};

namespace detail {

inline std::uint32_t to_u32(milliseconds t) noexcept {
  const auto n = t.count();
  if (n <= 0) return 0;
  if (static_cast<unsigned long long>(n) > std::numeric_limits<std::uint32_t>::max())
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(n);
}

inline std::int32_t to_i32(milliseconds t) noexcept {
  const auto n = t.count();
  if (n < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (n > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(n);
}

/* Sets ec from a C result; true on success. */
inline bool ok(std::int32_t code, std::error_code& ec) noexcept {
  if (code == LYROBE_OK) {
    ec.clear();
    return true;
  }
  ec = std::error_code(static_cast<int>(code), host_category());
  return false;
}

/* A text the C API writes into a buffer of `size` bytes. */
template <class Fill>
inline std::string text(std::uint32_t size, Fill fill, std::error_code& ec) {
  std::string s(size, '\0');
  if (!ok(fill(&s[0], size), ec)) return std::string();
  s.resize(std::char_traits<char>::length(s.c_str()));
  return s;
}

inline Status from_c(const LyrobeHostStatus& c) {
  Status s;
  s.state = static_cast<PlayState>(c.state);
  s.position = milliseconds(c.position_ms);
  s.length = milliseconds(c.length_ms);
  s.bit_rate_kbps = c.bit_rate_kbps;
  s.sample_rate_khz = c.sample_rate_khz;
  s.stereo = c.stereo != 0;
  s.list_position = c.list_position;
  s.list_length = c.list_length;
  s.eq_on = c.eq_on != 0;
  s.eq_autoload = c.eq_autoload != 0;
  s.window_state = static_cast<WindowState>(c.window_state);
  s.x = c.x;
  s.y = c.y;
  s.on_top = c.on_top != 0;
  s.caption = c.caption;
  return s;
}

/* The C form; a caption longer than the C field is cut (at a character boundary). */
inline LyrobeHostStatus to_c(const Status& s) noexcept {
  LyrobeHostStatus c{};
  c.state = static_cast<std::int32_t>(s.state);
  c.position_ms = to_i32(s.position);
  c.length_ms = to_i32(s.length);
  c.bit_rate_kbps = s.bit_rate_kbps;
  c.sample_rate_khz = s.sample_rate_khz;
  c.stereo = s.stereo;
  c.list_position = s.list_position;
  c.list_length = s.list_length;
  c.eq_on = s.eq_on;
  c.eq_autoload = s.eq_autoload;
  c.window_state = static_cast<std::int32_t>(s.window_state);
  c.x = s.x;
  c.y = s.y;
  c.on_top = s.on_top;
  std::size_t n = s.caption.size();
  if (n > sizeof c.caption - 1) {
    n = sizeof c.caption - 1;
    while (n > 0 && (static_cast<unsigned char>(s.caption[n]) & 0xC0) == 0x80) --n;
  }
  s.caption.copy(c.caption, n);
  c.caption[n] = '\0';
  return c;
}

}  // namespace detail

/* The detail line of the calling thread's last failed call ("" after a success). */
inline std::string last_detail() {
  char buffer[LYROBE_HOST_DETAIL_SIZE];
  if (lyrobe_host_detail(buffer, sizeof buffer) == LYROBE_OK) return std::string();
  return buffer;
}

/* The detail line of the process's last failed open, wait or launch. */
inline std::string last_open_detail() {
  char buffer[LYROBE_HOST_DETAIL_SIZE];
  if (lyrobe_host_last_detail(nullptr, buffer, sizeof buffer) == LYROBE_OK) return std::string();
  return buffer;
}

/* A code's text, in English. */
inline std::string message(Code code) { return lyrobe_host_message(static_cast<std::int32_t>(code)); }

/* The names of the states as every face shows them: "playing", "paused", "stopped", "other";
 * "normal", "maximized", "minimized", "other". */
inline const char* name(PlayState state) noexcept {
  return lyrobe_host_state_name(static_cast<std::int32_t>(state));
}
inline const char* name(WindowState state) noexcept {
  return lyrobe_host_window_state_name(static_cast<std::int32_t>(state));
}

#if LYROBE_HPP_EXCEPTIONS
/* A failed call: its code and the host library's detail line, taken on the calling thread
 * right after the call. what() is "DETAIL: MESSAGE" (the message alone without a detail). */
class Error : public std::system_error {
 public:
  Error(std::error_code code, std::string detail)
      : std::system_error(code),
        detail_(std::move(detail)),
        what_(detail_.empty() ? code.message() : detail_ + ": " + code.message()) {}
  Code host_code() const noexcept { return static_cast<Code>(code().value()); }
  const std::string& detail() const noexcept { return detail_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string detail_;
  std::string what_;
};

namespace detail {
inline void throw_on(const std::error_code& ec) {
  if (ec) throw Error(ec, last_detail());
}
template <class T>
inline T value_or_throw(T value, const std::error_code& ec) {
  throw_on(ec);
  return value;
}
}  // namespace detail
#define LYROBE_HPP_THROWING(call_with_ec)   \
  {                                         \
    std::error_code ec;                     \
    auto result = call_with_ec;             \
    return detail::value_or_throw(std::move(result), ec); \
  }
#define LYROBE_HPP_THROWING_VOID(call_with_ec) \
  {                                            \
    std::error_code ec;                        \
    call_with_ec;                              \
    detail::throw_on(ec);                      \
  }
#endif

/* The player, found through the host library; owns its handle. */
class Player {
 public:
  Player() noexcept = default;
  /* Takes over a handle from the C API (may be null). */
  explicit Player(LyrobeHost* handle) noexcept : host_(handle) {}
  Player(Player&& other) noexcept : host_(std::exchange(other.host_, nullptr)) {}
  Player& operator=(Player&& other) noexcept {
    if (this != &other) lyrobe_host_free(std::exchange(host_, std::exchange(other.host_, nullptr)));
    return *this;
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player() { lyrobe_host_free(host_); }

  explicit operator bool() const noexcept { return host_ != nullptr; }
  LyrobeHost* handle() const noexcept { return host_; }
  /* Gives the handle back to the caller, who then frees it. */
  LyrobeHost* release() noexcept { return std::exchange(host_, nullptr); }
  /* The window this player is bound to (0 for an empty Player). */
  std::uintptr_t window() const noexcept { return lyrobe_host_window(host_); }
  milliseconds timeout() const noexcept { return milliseconds(lyrobe_host_timeout(host_)); }
  /* The detail line of the last failed call on this player (from any thread). */
  std::string last_detail() const {
    char buffer[LYROBE_HOST_DETAIL_SIZE];
    if (lyrobe_host_last_detail(host_, buffer, sizeof buffer) == LYROBE_OK) return std::string();
    return buffer;
  }

  /* ---- Finding the player ---- */

  /* lyrobe_host_open: the player there now. */
  static Player open(milliseconds timeout, std::error_code& ec) noexcept {
    LyrobeHost* h = nullptr;
    return detail::ok(lyrobe_host_open(detail::to_u32(timeout), &h), ec) ? Player(h) : Player();
  }
  static Player open(std::error_code& ec) noexcept { return open(default_timeout, ec); }
  /* lyrobe_host_wait: until a player answers, at most `wait` (0 looks once). */
  static Player wait(milliseconds wait, milliseconds timeout, std::error_code& ec) noexcept {
    LyrobeHost* h = nullptr;
    return detail::ok(lyrobe_host_wait(detail::to_u32(wait), detail::to_u32(timeout), &h), ec)
               ? Player(h)
               : Player();
  }
  static Player wait(std::error_code& ec) noexcept { return wait(default_wait, default_timeout, ec); }
  /* lyrobe_host_launch: starts the player from its registered launch command and waits. */
  static Player launch(milliseconds wait, milliseconds timeout, std::error_code& ec) noexcept {
    LyrobeHost* h = nullptr;
    return detail::ok(lyrobe_host_launch(detail::to_u32(wait), detail::to_u32(timeout), &h), ec)
               ? Player(h)
               : Player();
  }
  static Player launch(std::error_code& ec) noexcept { return launch(default_wait, default_timeout, ec); }

  /* ---- Reading ---- */

  Status status(std::error_code& ec) const noexcept {
    LyrobeHostStatus c;
    return detail::ok(lyrobe_host_status(host_, &c), ec) ? detail::from_c(c) : Status();
  }
  PlayState state(std::error_code& ec) const noexcept {
    std::int32_t s = 0;
    return detail::ok(lyrobe_host_state(host_, &s), ec) ? static_cast<PlayState>(s) : PlayState::stopped;
  }
  milliseconds song_position(std::error_code& ec) const noexcept {
    std::int32_t ms = 0;
    return detail::ok(lyrobe_host_song_position(host_, &ms), ec) ? milliseconds(ms) : milliseconds(0);
  }
  ListPosition list(std::error_code& ec) const noexcept {
    ListPosition l;
    return detail::ok(lyrobe_host_list(host_, &l.position, &l.length), ec) ? l : ListPosition();
  }
  Version version(std::error_code& ec) const noexcept {
    Version v;
    char name[LYROBE_HOST_NAME_SIZE];
    if (!detail::ok(lyrobe_host_version(host_, &v.number, name, sizeof name), ec)) return Version();
    v.name = name;
    return v;
  }
  std::string caption(std::error_code& ec) const noexcept {
    return detail::text(
        LYROBE_HOST_CAPTION_SIZE,
        [this](char* b, std::uint32_t n) { return lyrobe_host_caption(host_, b, n); }, ec);
  }
  std::int32_t eq(std::int32_t position, std::error_code& ec) const noexcept {
    std::int32_t v = 0;
    return detail::ok(lyrobe_host_get_eq(host_, position, &v), ec) ? v : 0;
  }
  Point window_position(std::error_code& ec) const noexcept {
    Point p;
    return detail::ok(lyrobe_host_window_position(host_, &p.x, &p.y), ec) ? p : Point();
  }
  WindowState window_state(std::error_code& ec) const noexcept {
    std::int32_t s = 0;
    return detail::ok(lyrobe_host_window_state(host_, &s), ec) ? static_cast<WindowState>(s)
                                                                : WindowState::normal;
  }
  bool on_top(std::error_code& ec) const noexcept {
    std::int32_t on = 0;
    return detail::ok(lyrobe_host_on_top(host_, &on), ec) && on != 0;
  }

  /* ---- Following ---- */

  /* lyrobe_host_next_change: true when the status changed within `wait` (then in *status);
   * false, *status as it was, when it did not. Start from a Status with state -1 cast
   * (first_status()) to have the first read reported. */
  bool next_change(Status& status, milliseconds interval, milliseconds wait,
                   std::error_code& ec) const noexcept {
    LyrobeHostStatus c = detail::to_c(status);
    std::int32_t changed = 0;
    if (!detail::ok(lyrobe_host_next_change(host_, &c, detail::to_u32(interval),
                                            detail::to_u32(wait), &changed),
                    ec) ||
        !changed)
      return false;
    status = detail::from_c(c);
    return true;
  }
  static Status first_status() {
    Status s;
    s.state = static_cast<PlayState>(-1);
    return s;
  }

  /* ---- Buttons and playback ---- */

  void button(Button b, KeyType key, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_button(host_, static_cast<std::int32_t>(b), static_cast<std::int32_t>(key)), ec);
  }
  void previous(std::error_code& ec) const noexcept { button(Button::previous, KeyType::plain, ec); }
  void play(std::error_code& ec) const noexcept { button(Button::play, KeyType::plain, ec); }
  void pause(std::error_code& ec) const noexcept { button(Button::pause, KeyType::plain, ec); }
  void stop(std::error_code& ec) const noexcept { button(Button::stop, KeyType::plain, ec); }
  void next(std::error_code& ec) const noexcept { button(Button::next, KeyType::plain, ec); }
  void play_later(std::error_code& ec) const noexcept { detail::ok(lyrobe_host_play_later(host_), ec); }
  void toggle(std::error_code& ec) const noexcept { detail::ok(lyrobe_host_toggle(host_), ec); }
  void force_previous(std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_force_previous(host_), ec);
  }
  void start_play(std::error_code& ec) const noexcept { detail::ok(lyrobe_host_start_play(host_), ec); }
  /* Jumps to `to` (0 or more); the time asked for. */
  milliseconds seek(milliseconds to, std::error_code& ec) const noexcept {
    std::int32_t target = 0;
    return detail::ok(lyrobe_host_seek(host_, detail::to_i32(to), 0, &target), ec) ? milliseconds(target)
                                                                                   : milliseconds(0);
  }
  /* Jumps by `delta` from the position now (held to 0 and the 32-bit maximum). */
  milliseconds seek_by(milliseconds delta, std::error_code& ec) const noexcept {
    std::int32_t target = 0;
    return detail::ok(lyrobe_host_seek(host_, detail::to_i32(delta), 1, &target), ec)
               ? milliseconds(target)
               : milliseconds(0);
  }
  void step(bool forward, std::error_code& ec) const noexcept { detail::ok(lyrobe_host_step(host_, forward), ec); }

  /* ---- The playlist ---- */

  /* Names as lyrobe_host_check_name gives them: relative ones made absolute, the ANSI code
   * page exactly, else the 8.3 short name, else Code::bad_argument. */
  void add(const std::string& utf8_name, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_add(host_, utf8_name.c_str()), ec);
  }
  void add_later(const std::string& utf8_name, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_add_later(host_, utf8_name.c_str()), ec);
  }
  void change_directory(const std::string& utf8_name, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_change_directory(host_, utf8_name.c_str()), ec);
  }
  void clear(std::error_code& ec) const noexcept { detail::ok(lyrobe_host_clear(host_), ec); }
  std::int32_t write_list(std::error_code& ec) const noexcept {
    std::int32_t reply = 0;
    return detail::ok(lyrobe_host_write_list(host_, &reply), ec) ? reply : 0;
  }
  /* 1 to the list's length: 0 or below Code::bad_argument, beyond Code::out_of_range. */
  void set_position(std::int32_t position, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_position(host_, position), ec);
  }

  /* ---- Sound ---- */

  void set_volume(std::int32_t volume, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_volume(host_, volume), ec);
  }
  void step_volume(bool up, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_step_volume(host_, up), ec);
  }
  void set_panning(std::int32_t panning, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_panning(host_, panning), ec);
  }
  void set_eq(std::int32_t position, std::int32_t value, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_eq(host_, position, value), ec);
  }
  void set_eq_on(bool on, std::error_code& ec) const noexcept { detail::ok(lyrobe_host_set_eq_on(host_, on), ec); }
  void set_eq_autoload(bool on, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_eq_autoload(host_, on), ec);
  }

  /* ---- The window ---- */

  void set_caption(const std::string& utf8_text, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_caption(host_, utf8_text.c_str()), ec);
  }
  void move(std::int32_t x, std::int32_t y, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_move(host_, x, y), ec);
  }
  void set_window_state(WindowState state, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_set_window_state(host_, static_cast<std::int32_t>(state)), ec);
  }
  void set_on_top(bool on, std::error_code& ec) const noexcept { detail::ok(lyrobe_host_set_on_top(host_, on), ec); }
  void toggle_on_top(std::error_code& ec) const noexcept { detail::ok(lyrobe_host_toggle_on_top(host_), ec); }
  /* Types the characters; how many keys. */
  std::int32_t send_keys(const std::string& utf8_chars, std::error_code& ec) const noexcept {
    std::int32_t typed = 0;
    return detail::ok(lyrobe_host_send_keys(host_, utf8_chars.c_str(), &typed), ec) ? typed : 0;
  }
  void dialog(Dialog d, std::error_code& ec) const noexcept {
    detail::ok(lyrobe_host_dialog(host_, static_cast<std::int32_t>(d)), ec);
  }
  /* Asks the player to close; its window going away is the expected outcome. */
  void close(std::error_code& ec) const noexcept { detail::ok(lyrobe_host_close(host_), ec); }

#if LYROBE_HPP_EXCEPTIONS
  /* ---- The same, throwing lyrobe::Error ---- */
  static Player open(milliseconds timeout = default_timeout) LYROBE_HPP_THROWING(open(timeout, ec))
  static Player wait(milliseconds wait = default_wait, milliseconds timeout = default_timeout)
      LYROBE_HPP_THROWING(Player::wait(wait, timeout, ec))
  static Player launch(milliseconds wait = default_wait, milliseconds timeout = default_timeout)
      LYROBE_HPP_THROWING(launch(wait, timeout, ec))
  Status status() const LYROBE_HPP_THROWING(status(ec))
  PlayState state() const LYROBE_HPP_THROWING(state(ec))
  milliseconds song_position() const LYROBE_HPP_THROWING(song_position(ec))
  ListPosition list() const LYROBE_HPP_THROWING(list(ec))
  Version version() const LYROBE_HPP_THROWING(version(ec))
  std::string caption() const LYROBE_HPP_THROWING(caption(ec))
  std::int32_t eq(std::int32_t position) const LYROBE_HPP_THROWING(eq(position, ec))
  Point window_position() const LYROBE_HPP_THROWING(window_position(ec))
  WindowState window_state() const LYROBE_HPP_THROWING(window_state(ec))
  bool on_top() const LYROBE_HPP_THROWING(on_top(ec))
  bool next_change(Status& status, milliseconds interval = default_interval,
                   milliseconds wait = default_wait) const
      LYROBE_HPP_THROWING(next_change(status, interval, wait, ec))
  void button(Button b, KeyType key = KeyType::plain) const LYROBE_HPP_THROWING_VOID(button(b, key, ec))
  void previous() const LYROBE_HPP_THROWING_VOID(previous(ec))
  void play() const LYROBE_HPP_THROWING_VOID(play(ec))
  void pause() const LYROBE_HPP_THROWING_VOID(pause(ec))
  void stop() const LYROBE_HPP_THROWING_VOID(stop(ec))
  void next() const LYROBE_HPP_THROWING_VOID(next(ec))
  void play_later() const LYROBE_HPP_THROWING_VOID(play_later(ec))
  void toggle() const LYROBE_HPP_THROWING_VOID(toggle(ec))
  void force_previous() const LYROBE_HPP_THROWING_VOID(force_previous(ec))
  void start_play() const LYROBE_HPP_THROWING_VOID(start_play(ec))
  milliseconds seek(milliseconds to) const LYROBE_HPP_THROWING(seek(to, ec))
  milliseconds seek_by(milliseconds delta) const LYROBE_HPP_THROWING(seek_by(delta, ec))
  void step(bool forward) const LYROBE_HPP_THROWING_VOID(step(forward, ec))
  void add(const std::string& utf8_name) const LYROBE_HPP_THROWING_VOID(add(utf8_name, ec))
  void add_later(const std::string& utf8_name) const LYROBE_HPP_THROWING_VOID(add_later(utf8_name, ec))
  void change_directory(const std::string& utf8_name) const
      LYROBE_HPP_THROWING_VOID(change_directory(utf8_name, ec))
  void clear() const LYROBE_HPP_THROWING_VOID(clear(ec))
  std::int32_t write_list() const LYROBE_HPP_THROWING(write_list(ec))
  void set_position(std::int32_t position) const LYROBE_HPP_THROWING_VOID(set_position(position, ec))
  void set_volume(std::int32_t volume) const LYROBE_HPP_THROWING_VOID(set_volume(volume, ec))
  void step_volume(bool up) const LYROBE_HPP_THROWING_VOID(step_volume(up, ec))
  void set_panning(std::int32_t panning) const LYROBE_HPP_THROWING_VOID(set_panning(panning, ec))
  void set_eq(std::int32_t position, std::int32_t value) const
      LYROBE_HPP_THROWING_VOID(set_eq(position, value, ec))
  void set_eq_on(bool on) const LYROBE_HPP_THROWING_VOID(set_eq_on(on, ec))
  void set_eq_autoload(bool on) const LYROBE_HPP_THROWING_VOID(set_eq_autoload(on, ec))
  void set_caption(const std::string& utf8_text) const LYROBE_HPP_THROWING_VOID(set_caption(utf8_text, ec))
  void move(std::int32_t x, std::int32_t y) const LYROBE_HPP_THROWING_VOID(move(x, y, ec))
  void set_window_state(WindowState state) const LYROBE_HPP_THROWING_VOID(set_window_state(state, ec))
  void set_on_top(bool on) const LYROBE_HPP_THROWING_VOID(set_on_top(on, ec))
  void toggle_on_top() const LYROBE_HPP_THROWING_VOID(toggle_on_top(ec))
  std::int32_t send_keys(const std::string& utf8_chars) const LYROBE_HPP_THROWING(send_keys(utf8_chars, ec))
  void dialog(Dialog d) const LYROBE_HPP_THROWING_VOID(dialog(d, ec))
  void close() const LYROBE_HPP_THROWING_VOID(close(ec))
#endif

 private:
  LyrobeHost* host_ = nullptr;
};

/* ---- Without a player ---- */

/* 1 when the two statuses differ as `follow` reports a change (lyrobe_host_differs). */
inline bool differs(const Status& a, const Status& b) noexcept {
  const LyrobeHostStatus ca = detail::to_c(a), cb = detail::to_c(b);
  return lyrobe_host_differs(&ca, &cb) != 0;
}

/* The name as add, change_directory and open_file give it to the player (UTF-8): its 8.3 short
 * name where that is what they send. */
inline std::string check_name(const std::string& utf8_name, std::error_code& ec) noexcept {
  for (std::uint32_t size = 1024;; size *= 4) {
    std::string full = detail::text(
        size, [&](char* b, std::uint32_t n) { return lyrobe_host_check_name(utf8_name.c_str(), b, n); }, ec);
    if (ec || full.size() + 8 < size || size >= (1u << 20)) return full;  // room to spare: not cut
  }
}
/* OK when the ANSI code page holds the text exactly. */
inline void check_text(const std::string& utf8_text, std::error_code& ec) noexcept {
  detail::ok(lyrobe_host_check_text(utf8_text.c_str()), ec);
}
inline void check_keys(const std::string& utf8_chars, std::error_code& ec) noexcept {
  detail::ok(lyrobe_host_check_keys(utf8_chars.c_str()), ec);
}
/* StartWinamp: the library's error box on failure (Code::out_of_range, refused). */
inline void start(std::error_code& ec) noexcept { detail::ok(lyrobe_host_start(), ec); }
inline void open_file(const std::string& utf8_name, std::error_code& ec) noexcept {
  detail::ok(lyrobe_host_open_file(utf8_name.c_str()), ec);
}
inline std::int32_t about(std::error_code& ec) noexcept {
  std::int32_t result = 0;
  return detail::ok(lyrobe_host_about(&result), ec) ? result : 0;
}
/* `t` as time text in format 0-255 (IntToTimeStr). */
inline std::string time_text(milliseconds t, std::uint32_t format, std::error_code& ec) noexcept {
  return detail::text(
      LYROBE_HOST_TEXT_SIZE,
      [&](char* b, std::uint32_t n) { return lyrobe_host_time_text(detail::to_i32(t), format, b, n); }, ec);
}
inline std::string version_name(std::uint32_t number, std::error_code& ec) noexcept {
  return detail::text(
      LYROBE_HOST_NAME_SIZE, [&](char* b, std::uint32_t n) { return lyrobe_host_version_name(number, b, n); },
      ec);
}
inline Modifiers modifiers(std::error_code& ec) noexcept {
  std::int32_t shift = 0, ctrl = 0, alt = 0, key = 0;
  Modifiers m;
  if (!detail::ok(lyrobe_host_modifiers(&shift, &ctrl, &alt, &key), ec)) return m;
  m.shift = shift != 0;
  m.ctrl = ctrl != 0;
  m.alt = alt != 0;
  m.key_type = static_cast<KeyType>(key);
  return m;
}

/* A caption's two lines, artist and title (lyrobe_host_entry_name); no part is longer than
 * the caption. */
inline EntryName entry_name(const std::string& utf8_caption, std::error_code& ec) noexcept {
  EntryName name;
  const std::uint32_t size = static_cast<std::uint32_t>(utf8_caption.size()) + 1;
  std::string artist(size, '\0'), title(size, '\0');
  if (!detail::ok(lyrobe_host_entry_name(utf8_caption.c_str(), &artist[0], size, &title[0], size), ec))
    return name;
  name.artist.assign(artist.c_str());
  name.title.assign(title.c_str());
  return name;
}

#if LYROBE_HPP_EXCEPTIONS
inline std::string check_name(const std::string& utf8_name) LYROBE_HPP_THROWING(check_name(utf8_name, ec))
inline void check_text(const std::string& utf8_text) LYROBE_HPP_THROWING_VOID(check_text(utf8_text, ec))
inline void check_keys(const std::string& utf8_chars) LYROBE_HPP_THROWING_VOID(check_keys(utf8_chars, ec))
inline void start() LYROBE_HPP_THROWING_VOID(start(ec))
inline void open_file(const std::string& utf8_name) LYROBE_HPP_THROWING_VOID(open_file(utf8_name, ec))
inline std::int32_t about() LYROBE_HPP_THROWING(about(ec))
inline std::string time_text(milliseconds t, std::uint32_t format) LYROBE_HPP_THROWING(time_text(t, format, ec))
inline std::string version_name(std::uint32_t number) LYROBE_HPP_THROWING(version_name(number, ec))
inline Modifiers modifiers() LYROBE_HPP_THROWING(modifiers(ec))
inline EntryName entry_name(const std::string& utf8_caption) LYROBE_HPP_THROWING(entry_name(utf8_caption, ec))
#undef LYROBE_HPP_THROWING
#undef LYROBE_HPP_THROWING_VOID
#endif

}  // namespace lyrobe

#endif /* LYROBE_HPP */
