// The name of the lock shared by every host of one player window: the prefix and the handle's
// low 32 bits as 8 uppercase hex digits, whatever the bitness that holds the handle.
#include "core/player_lock_name.h"

#include <stdint.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

namespace {

using lyrobe::kPlayerLockNameSize;
using lyrobe::PlayerLockName;

std::string NameOf(uint64_t window) {
  char name[kPlayerLockNameSize];
  memset(name, 'x', sizeof name);
  PlayerLockName(window, name);
  EXPECT_EQ(name[kPlayerLockNameSize - 1], '\0') << "the NUL ends the buffer exactly";
  return std::string(name, strnlen(name, sizeof name));
}

TEST(PlayerLockName, PrefixAndEightUppercaseDigits) {
  const struct { uint64_t window; const char* name; } kCases[] = {
      {0, "Local\\lyrobe-player-00000000"},
      {0x10064, "Local\\lyrobe-player-00010064"},
      {0xABCDEF12, "Local\\lyrobe-player-ABCDEF12"},
      {0xFFFFFFFF, "Local\\lyrobe-player-FFFFFFFF"},
      // A 64-bit host's handle is the 32-bit one sign-extended (or with anything above): only
      // the low 32 bits count, so both bitnesses of host name the same lock.
      {0xFFFFFFFF80001234ull, "Local\\lyrobe-player-80001234"},
      {0x0000000080001234ull, "Local\\lyrobe-player-80001234"},
      {0x123456789ABCDEF0ull, "Local\\lyrobe-player-9ABCDEF0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NameOf(c.window), c.name) << std::hex << c.window;
}

}  // namespace
