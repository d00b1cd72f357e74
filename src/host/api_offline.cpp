// The calls that need no player: the shell's start and open, the about box, time text,
// version names, the modifier keys, the entry's name. They wait for a person (the boxes) or
// for nothing.
#include <string.h>

#include "host/host_handle.h"
#include "host/lyrobe_link.h"
#include "host/pure/entry_name.h"
#include "host/pure/messages.h"
#include "host/pure/ranges.h"
#include "host/pure/utf8_text.h"
#include "host/wide_text.h"

using namespace lyrobe_host;

namespace {

// Gives the library's exports, or null with *code set to the error. *code is left alone on
// success, so callers start it at LYROBE_OK and return it when the exports are missing.
const LyrobeExports* Loaded(int32_t* code) {
  std::string error;
  const LyrobeExports* x = Lyrobe(&error);
  if (!x) *code = Result(nullptr, LYROBE_NO_PLAYER, error);
  return x;
}

}  // namespace

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_start(void) {
  int32_t code = LYROBE_OK;
  const LyrobeExports* x = Loaded(&code);
  if (!x) return code;
  if (!x->StartWinamp()) return Result(nullptr, LYROBE_REFUSED, "the shell could not start the player");
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_open_file(const char* utf8_name) {
  if (!utf8_name) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("the name"));
  PlayerName name;
  std::string detail;
  // The name is checked before the exports are asked for, so a bad name is reported as such even
  // without the library. The shell gets name.ansi; the message shows name.shown.
  if (!NameForPlayer(utf8_name, &name, &detail)) return Result(nullptr, LYROBE_BAD_ARGUMENT, detail);
  int32_t code = LYROBE_OK;
  const LyrobeExports* x = Loaded(&code);
  if (!x) return code;
  if (!x->OpenWinampFile(name.ansi.c_str()))
    return Result(nullptr, LYROBE_REFUSED, "the shell could not open " + name.shown);
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_about(int32_t* result) {
  int32_t code = LYROBE_OK;
  const LyrobeExports* x = Loaded(&code);
  if (!x) return code;
  const int32_t r = x->DllAbout();
  // result may be null; the about call is made all the same.
  if (result) *result = r;
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_time_text(int32_t ms, uint32_t format, char* text,
                                                          uint32_t size) {
  if (!text || size == 0) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("text"));
  if (!IsByteValue(format))
    return Result(nullptr, LYROBE_BAD_ARGUMENT, RangeDetail("the format", format, 0, 255));
  int32_t code = LYROBE_OK;
  const LyrobeExports* x = Loaded(&code);
  if (!x) return code;
  char buffer[LYROBE_TIME_TEXT_SIZE] = {0};
  // The size passed is one less than the buffer, which starts as zeros, so a text of full length
  // still ends in a 0.
  x->IntToTimeStr(ms, format, buffer, LYROBE_TIME_TEXT_SIZE - 1);
  CopyUtf8Cut(buffer, strnlen(buffer, sizeof buffer), text, size);
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_version_name(uint32_t number, char* name,
                                                             uint32_t size) {
  if (!name || size == 0) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("name"));
  int32_t code = LYROBE_OK;
  const LyrobeExports* x = Loaded(&code);
  if (!x) return code;
  char buffer[LYROBE_VERSION_TEXT_SIZE] = {0};
  x->ConvVersion(number, buffer, LYROBE_VERSION_TEXT_SIZE - 1);
  // The text is made UTF-8 first and cut to the caller's size afterwards, since the conversion can
  // change its length.
  const std::string utf8 = FromPlayerText(buffer, strnlen(buffer, sizeof buffer));
  CopyUtf8Cut(utf8.data(), utf8.size(), name, size);
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_modifiers(int32_t* shift, int32_t* ctrl,
                                                          int32_t* alt, int32_t* key_type) {
  int32_t code = LYROBE_OK;
  const LyrobeExports* x = Loaded(&code);
  if (!x) return code;
  const bool s = x->ShiftDown() != 0;
  const bool c = x->CtrlDown() != 0;
  const bool a = x->AltDown() != 0;
  // Built from the same s and c that are given back, so the key type is based on the readings the
  // caller sees. Alt has no part in it: with Shift and Alt down, the Shift bit alone is passed.
  const uint32_t type = x->ShiftToKeyType((s ? uint32_t{LYROBE_MODIFIER_SHIFT} : 0u) |
                                          (c ? uint32_t{LYROBE_MODIFIER_CTRL} : 0u));
  // Each of the four outputs may be null; the keys are read in any case.
  if (shift) *shift = s;
  if (ctrl) *ctrl = c;
  if (alt) *alt = a;
  if (key_type) *key_type = static_cast<int32_t>(type);
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_entry_name(const char* utf8_caption, char* artist,
                                                         uint32_t artist_size, char* title,
                                                         uint32_t title_size) {
  if (!utf8_caption)
    return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("utf8_caption"));
  if (!artist) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("artist"));
  if (!title) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("title"));
  if (artist_size == 0 || title_size == 0)
    return Result(nullptr, LYROBE_BAD_ARGUMENT,
                  std::string(artist_size == 0 ? "the artist's" : "the title's") + " size is 0");
  const EntryName name = SplitEntryName(utf8_caption);
  CopyUtf8Cut(name.artist.data(), name.artist.size(), artist, artist_size);
  CopyUtf8Cut(name.title.data(), name.title.size(), title, title_size);
  return Ok();
}
