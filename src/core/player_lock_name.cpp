#include "core/player_lock_name.h"

namespace lyrobe {

void PlayerLockName(uint64_t window, char (&name)[kPlayerLockNameSize]) {
  unsigned at = 0;
  for (; kPlayerLockPrefix[at] != 0; ++at) name[at] = kPlayerLockPrefix[at];
  const uint32_t low = static_cast<uint32_t>(window);
  // Highest digit first with zeros kept, so 0x1A2B4 gives "0001A2B4".
  for (int shift = 28; shift >= 0; shift -= 4) name[at++] = "0123456789ABCDEF"[(low >> shift) & 0xFu];
  name[at] = 0;
}

namespace {

// The DLL has no C runtime: no strcmp.
bool Same(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

bool HoldsPlayerLock(const char* exportName) {
  static const char* const kLocked[] = {"AddFileToList", "AddFileToListNow", "ChangeDirectory",
                                        "GetEQ",         "SetEQ",            "GetEQOn",
                                        "SetEQOn",       "GetEQAutoLoad",    "SetEQAutoLoad",
                                        "SetOnTop"};
  for (const char* name : kLocked)
    if (Same(name, exportName)) return true;
  return false;
}

}  // namespace lyrobe
