// A host built with the lyrobe CMake package's lyrobe::host target (MinGW): lyrobe.hpp over
// the host library, against a stand-in player that the suite started with --version 8198. One
// PASS/FAIL line per check; exit 1 when any fails.
#include <cstdio>
#include <string>

#include "lyrobe.hpp"

namespace {
int failures = 0;
void check(const char* what, bool ok, const std::string& got) {
  std::printf("%s consumer_host: %s%s%s\n", ok ? "PASS" : "FAIL", what, ok ? "" : ": got ", ok ? "" : got.c_str());
  if (!ok) ++failures;
}
}  // namespace

int main() {
  using std::chrono::milliseconds;
  try {
    const lyrobe::Player player = lyrobe::Player::wait(milliseconds(10000), milliseconds(2000));
    const lyrobe::Version version = player.version();
    check("version() is 8198, 2.06", version.number == 8198 && version.name == "2.06",
          std::to_string(version.number) + " " + version.name);
    const lyrobe::Status status = player.status();
    check("status(): stopped, an empty list", status.state == lyrobe::PlayState::stopped && status.list_length == 0,
          std::to_string(static_cast<int>(status.state)) + " " + std::to_string(status.list_length));
    std::error_code ec;
    player.set_position(1, ec);
    check("set_position(1) on an empty list is out of range", ec == lyrobe::Code::out_of_range, ec.message());
    player.close();
  } catch (const lyrobe::Error& e) {
    check("no lyrobe::Error", false, e.what());
  }
  return failures ? 1 : 0;
}
