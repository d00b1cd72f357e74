// A C++17 host of the host library through include/lyrobe.hpp, against a stand-in player that
// tests/suites/cpp_host.sh started with --version 8198, an empty playlist and a journal. Built
// twice from this file: with exceptions (cpp_host.exe: the throwing calls and the error_code
// ones) and with -fno-exceptions (cpp_host_noexcept.exe: the error_code calls alone, which is
// all the header declares there). One PASS/FAIL line per check; exit 1 when any fails.
//
// Between the acts the host reads equaliser position 200 + N (GetEQ: one sent message,
// "WM_USER 200+N 127 sent"): the suite cuts the journal at these marks and compares what each
// act sent, exactly.
#include "lyrobe.hpp"

#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// Plays one session against a single player and counts each failed check in failures, which
// decides the exit code. The error_code calls share one ec in main, and the checks read it right
// after the call they judge. Order matters: the entry and the caption set early are what the
// status checks expect later, and the refused calls between them must leave both alone. The handle
// then moves to a second Player, which the remaining marks, the throwing calls and the close use.
int failures = 0;

// The detail is printed only on failure, but callers build it before the call in either case, so
// its expressions must also be valid when the check passes.
void check(const std::string& what, bool ok, const std::string& detail = "") {
  std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", what.c_str(), ok || detail.empty() ? "" : ": ",
              ok ? "" : detail.c_str());
  if (!ok) ++failures;
}

// Success is a cleared error_code (!ec); a failure is the code in lyrobe's category.
void check_code(const std::string& what, lyrobe::Code want, const std::error_code& got) {
  // For a failure the number alone is not enough: another category may use the same value for
  // something else.
  const bool ok = want == lyrobe::Code::ok ? !got : got == want && got.category() == lyrobe::host_category();
  check(what, ok,
        "expected code " + std::to_string(static_cast<int>(want)) + ", got " + got.category().name() +
            " " + std::to_string(got.value()) + " (" + got.message() + ")");
}

void check_text(const std::string& what, const std::string& want, const std::string& got) {
  check(what, want == got, "expected \"" + want + "\", got \"" + got + "\"");
}

void check_int(const std::string& what, long long want, long long got) {
  check(what, want == got, "expected " + std::to_string(want) + ", got " + std::to_string(got));
}

// Uses an error_code of its own, so a mark between a call and its check leaves the caller's ec
// alone. It prints a line only when the read fails.
void mark(const lyrobe::Player& player, int n) {
  std::error_code ec;
  player.eq(200 + n, ec);
  if (ec) check("mark " + std::to_string(n), false, ec.message());
}

// Whether Player::open() with no argument (the throwing form) is declared.
template <class P, class = void>
struct has_throwing_open : std::false_type {};
// Chosen only if P::open() with no argument is a valid expression; otherwise void_t removes this
// specialisation and the false primary template applies. Nothing is called, as decltype does not
// evaluate.
template <class P>
struct has_throwing_open<P, std::void_t<decltype(P::open())>> : std::true_type {};

// Spelled as UTF-8 bytes, so the source encoding does not matter. A hex escape swallows any hex
// digits that follow it: the space after \x93 keeps the 5 out of it.
const char kCaption1252[] = "Caf\xc3\xa9 \xe2\x80\x93 5 \xe2\x82\xac";      // "Café – 5 €"
const char kCyrillic[] = "\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0";                 // "Ёлка": not in 1252

}  // namespace

int main() {
  using namespace std::chrono_literals;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  static_assert(!std::is_copy_constructible<lyrobe::Player>::value, "a Player owns its handle");
  static_assert(std::is_nothrow_move_constructible<lyrobe::Player>::value, "and moves it");
  static_assert(std::is_error_code_enum<lyrobe::Code>::value, "codes compare with error_code");
#if LYROBE_HPP_EXCEPTIONS
  static_assert(has_throwing_open<lyrobe::Player>::value, "the throwing forms with exceptions");
  static_assert(std::is_base_of<std::system_error, lyrobe::Error>::value, "an Error is a system_error");
  const std::string form = "(exceptions) ";
#else
  static_assert(!has_throwing_open<lyrobe::Player>::value, "no throwing form without exceptions");
  const std::string form = "(no exceptions) ";
#endif

  // Not cleared between the error_code calls: after set_volume(256) leaves bad_argument, status()
  // has to reset it for its own check to pass.
  std::error_code ec;
  // The first duration limits the wait for a player, the second becomes the player's time-out,
  // read back below.
  lyrobe::Player player = lyrobe::Player::wait(10000ms, 2000ms, ec);
  check_code(form + "Player::wait finds the stand-in", lyrobe::Code::ok, ec);
  if (!player) return 1;
  check_int(form + "the player's time-out is the one asked for", 2000, player.timeout().count());
  check(form + "the player is bound to a window", player.window() != 0);

  const lyrobe::Version version = player.version(ec);
  check_code(form + "version()", lyrobe::Code::ok, ec);
  check_int(form + "version() number", 8198, version.number);
  check_text(form + "version() name", "2.06", version.name);

  mark(player, 1);
  player.add("C:\\music\\one.mp3", ec);
  check_code(form + "add(\"C:\\music\\one.mp3\")", lyrobe::Code::ok, ec);
  mark(player, 2);
  // Whether 5 is valid depends on the list, which holds one entry here; 0 is refused as an
  // argument, with a different code.
  player.set_position(5, ec);
  check_code(form + "set_position(5) on a list of 1 is out of range", lyrobe::Code::out_of_range, ec);
  // Read before the next mark makes another library call, so that the line is still the one
  // set_position(5) left.
  check(form + "set_position(5): the detail line says why", !lyrobe::last_detail().empty());
  mark(player, 3);
  player.set_position(0, ec);
  check_code(form + "set_position(0) is a bad argument", lyrobe::Code::bad_argument, ec);
  mark(player, 4);
  player.set_caption(kCaption1252, ec);
  check_code(form + "set_caption of a text of code page 1252", lyrobe::Code::ok, ec);
  check_text(form + "caption() gives it back in UTF-8", kCaption1252, player.caption(ec));
  mark(player, 5);
  player.set_caption(kCyrillic, ec);
  check_code(form + "set_caption of a text code page 1252 cannot hold", lyrobe::Code::bad_argument, ec);
  mark(player, 6);
  player.set_volume(256, ec);
  check_code(form + "set_volume(256) is a bad argument", lyrobe::Code::bad_argument, ec);
  mark(player, 7);

  // Also shows that the refused calls changed nothing: the entry is still 1, and the caption is
  // the 1252 one, not the Cyrillic.
  const lyrobe::Status status = player.status(ec);
  check_code(form + "status()", lyrobe::Code::ok, ec);
  check(form + "status(): stopped, entry 1 of 1, 215 s long, the caption",
        status.state == lyrobe::PlayState::stopped && status.list_position == 1 &&
            status.list_length == 1 && status.length == 215000ms && status.caption == kCaption1252,
        "state " + std::to_string(static_cast<int>(status.state)) + ", entry " +
            std::to_string(status.list_position) + " of " + std::to_string(status.list_length) +
            ", length " + std::to_string(status.length.count()) + ", caption \"" + status.caption + "\"");
  // next_change compares with this status and updates it, so the same object is passed again
  // below. The starting value makes the first read count as a change.
  lyrobe::Status followed = lyrobe::Player::first_status();
  check(form + "next_change from first_status() reports the first read at once",
        player.next_change(followed, 50ms, 2000ms, ec) && !ec && followed.list_length == 1 &&
            !lyrobe::differs(followed, status),
        "list length " + std::to_string(followed.list_length) + ", " + ec.message());
  // Running out of time without a change is no error: the result is false and ec stays clear.
  check(form + "next_change of an unchanged status: nothing within 300 ms",
        !player.next_change(followed, 50ms, 300ms, ec) && !ec && followed.list_length == 1, ec.message());
  lyrobe::Status other = status;
  other.list_length = 2;
  check(form + "differs: another list length is a change", lyrobe::differs(status, other));
  player.play(ec);
  // The first !ec judges play(), the last one state(), which reuses ec; the left-to-right order of
  // && keeps them apart.
  check(form + "play() then state() is playing",
        !ec && player.state(ec) == lyrobe::PlayState::playing && !ec);
  player.stop(ec);
  player.set_eq(3, 40, ec);
  check_int(form + "set_eq(3, 40) then eq(3)", 40, player.eq(3, ec));
  check_text(form + "time_text(3723456 ms, 0)", "01:02:03.456", lyrobe::time_text(3723456ms, 0, ec));
  check_text(form + "version_name(5810)", "Not known winamp version, but still valid Winamp...5810",
             lyrobe::version_name(5810, ec));
  // The comma operator runs the library's check_text before ec is read. As two function arguments,
  // their order would not be fixed.
  check_code(form + "check_text of Cyrillic in code page 1252", lyrobe::Code::bad_argument,
             (lyrobe::check_text(kCyrillic, ec), ec));
  check_text(form + "host_category's name", "lyrobe", lyrobe::host_category().name());
  check_text(form + "name(PlayState::paused), name(WindowState::minimized)", "paused minimized",
             std::string(lyrobe::name(lyrobe::PlayState::paused)) + " " + lyrobe::name(lyrobe::WindowState::minimized));
  // Ties the enumerator to number 4 of the C API: both must give the same text.
  check_text(form + "the message of Code::timeout is lyrobe_host_message(4)", lyrobe_host_message(4),
             make_error_code(lyrobe::Code::timeout).message());

  // A moved-from player is empty: every call is a bad argument, and nothing is sent.
  lyrobe::Player moved = std::move(player);
  check(form + "a moved-from Player is empty, the new one bound", !player && moved);
  player.play(ec);
  check_code(form + "a call on an empty Player", lyrobe::Code::bad_argument, ec);
  // Marks go through moved from here on, since a call on the emptied player would fail and send
  // nothing.
  mark(moved, 8);

#if LYROBE_HPP_EXCEPTIONS
  // The throwing forms: the same codes as lyrobe::Error, with the detail line.
  try {
    // The next line is reached only if nothing was thrown, so it records a failure.
    moved.set_position(5);
    check(form + "set_position(5) throws", false, "it returned");
  } catch (const lyrobe::Error& e) {
    check_code(form + "set_position(5) throws lyrobe::Error out_of_range", lyrobe::Code::out_of_range, e.code());
    check(form + "the Error carries the detail line, and what() is the detail and the message",
          !e.detail().empty() && std::string(e.what()) == e.detail() + ": " + e.code().message(), e.what());
  }
  mark(moved, 9);
  try {
    moved.set_caption(kCyrillic);
    check(form + "set_caption(Cyrillic) throws", false, "it returned");
  } catch (const lyrobe::Error& e) {
    check(form + "set_caption(Cyrillic) throws lyrobe::Error bad_argument",
          e.host_code() == lyrobe::Code::bad_argument, e.what());
  }
  mark(moved, 10);
  // Outside any try: an Error here would end the process before the summary line.
  moved.add("C:\\music\\two.mp3");
  // One entry from the start of the session and this one; the refused calls added none.
  check_int(form + "add() then list() has two entries", 2, moved.list().length);
  mark(moved, 11);
  moved.close();  // throws on failure
  // ec still holds bad_argument from play() on the empty player, and the throwing close() does not
  // touch it. Without this the shared check below would fail after a good close.
  ec.clear();
#else
  moved.close(ec);
#endif
  check_code(form + "close()", lyrobe::Code::ok, ec);
  std::printf("cpp_host: %s, %d failure(s)\n", failures ? "FAILED" : "all checks passed", failures);
  return failures ? 1 : 0;
}
