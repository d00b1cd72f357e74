// The C++ face of the cross-face acts (tests/suites/faces.sh): one act of the suite's table,
// named by the argument, done through include/lyrobe.hpp (its throwing forms: a failure is a
// lyrobe::Error, whose code is the act's) against the stand-in the suite started. Prints
// "code N", the act's output lines and "elapsed MS", as the C face does (face_c.c: the acts,
// the marks GetEQ 201 and 202 around each, the texts); exits with the code.
#include "lyrobe.hpp"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The table's texts (faces.sh; the same bytes in every face).
const std::string kNameUnheld = "\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f \xe2\x80\x93 \xd0\x81\xd0\xbb\xd0\xba\xd0\xb0.mp3";
const std::string kNameSlow = "C:\\music\\a-slow-player-never-cuts-a-long-name.mp3";
const std::string kCaption1252 = "Caf\xc3\xa9 \xe2\x80\x93 5 \xe2\x82\xac";
const std::string kCaption1251 = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x80\x93 \xd0\xbc\xd0\xb8\xd1\x80";
const std::string kCaptionUnheld = "\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0";

}  // namespace

int main(int argc, char** argv) {
  using std::chrono::milliseconds;
  const std::string act = argc > 1 ? argv[1] : "";
  milliseconds timeout{2000};
  if (act == "hung") timeout = milliseconds(1000);
  if (act == "slow_long_name") timeout = milliseconds(300);
  lyrobe::Player player;
  try {
    player = lyrobe::Player::wait(milliseconds(10000), timeout);
  } catch (const lyrobe::Error& e) {
    std::printf("code %d\nno player to start from\n", e.code().value());
    return e.code().value();
  }
  if (act == "pos_beyond" || act == "pos_zero") {
    player.clear();
    player.add("a.mp3");
    player.add("b.mp3");
  }
  std::error_code ignored;
  player.eq(201, ignored);
  const DWORD t0 = GetTickCount();
  int code = 0;
  bool after = true;
  std::string output;
  try {
    if (act == "probe") {
    } else if (act == "add_short" || act == "add_unheld" || act == "slow_long_name") {
      player.add(act == "slow_long_name" ? kNameSlow : kNameUnheld);
      output = "entries " + std::to_string(player.list().length) + "\n";
    } else if (act == "pos_beyond") {
      player.set_position(5);
    } else if (act == "pos_zero") {
      player.set_position(0);
    } else if (act == "ends_mid_status") {
      after = false;
      player.status();
      after = true;
    } else if (act == "hung") {
      after = false;
      player.state();
      after = true;
    } else if (act == "caption_1252" || act == "caption_1251" || act == "caption_unheld") {
      player.set_caption(act == "caption_1252" ? kCaption1252 : act == "caption_1251" ? kCaption1251 : kCaptionUnheld);
      output = "caption " + player.caption() + "\n";
    } else {
      std::printf("code %d\nunknown act %s\n", LYROBE_BAD_ARGUMENT, act.c_str());
      return LYROBE_BAD_ARGUMENT;
    }
  } catch (const lyrobe::Error& e) {
    code = e.code().value();
  }
  const DWORD t1 = GetTickCount();
  std::printf("code %d\n%selapsed %lu\n", code, output.c_str(), static_cast<unsigned long>(t1 - t0));
  if (after) player.eq(202, ignored);
  std::fflush(stdout);
  // A call may still be blocked on a hung player: the process ends at once all the same.
  ExitProcess(static_cast<UINT>(code));
}
