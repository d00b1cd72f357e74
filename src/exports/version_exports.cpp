// ConvVersion and GetVersionStr: version names into the caller's buffer.
#include <windows.h>

#include "core/text_buffer.h"
#include "exports/player_link.h"
#include "core/version_names.h"

// The name is built in a local buffer of full size, so `maxLen` matters only to WriteTextBuffer.
extern "C" int32_t LYROBE_CALL ConvVersion(uint32_t version, char* buffer, int32_t maxLen) {
  char text[lyrobe::kVersionTextMax + 1];
  const int32_t length = lyrobe::VersionText(version, text);
  return lyrobe::WriteTextBuffer(text, length, buffer, maxLen);
}

// Queries the player on every call; without an answering window the reply is 0 and version 0 is
// named.
extern "C" int32_t LYROBE_CALL GetVersionStr(char* buffer, int32_t maxLen) {
  return ConvVersion(static_cast<uint32_t>(LyrobeGetVersion()), buffer, maxLen);
}
