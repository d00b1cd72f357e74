#include "status_json.h"

namespace lyrobe_serve {

lyrobe_cli::Status StatusOfHost(const LyrobeHostStatus& h) {
  lyrobe_cli::Status s;
  s.ampState = h.state;
  s.positionMs = h.position_ms;
  s.lengthMs = h.length_ms;
  s.bitRate = h.bit_rate_kbps;
  s.sampleRate = h.sample_rate_khz;
  s.stereo = h.stereo != 0;
  s.listPos = h.list_position;
  s.listLength = h.list_length;
  s.eqOn = h.eq_on != 0;
  s.eqAutoLoad = h.eq_autoload != 0;
  // The library ends the caption within its buffer; a buffer without an end is cut at it.
  size_t n = 0;
  while (n < sizeof h.caption && h.caption[n]) ++n;
  s.caption.assign(h.caption, n);
  s.windowState = h.window_state;
  s.x = h.x;
  s.y = h.y;
  s.onTop = h.on_top != 0;
  return s;
}

std::string StatusJson(const LyrobeHostStatus& s) {
  return lyrobe_cli::FormatStatusJson(StatusOfHost(s));
}

std::string EqJson(const int32_t (&bands)[10], int32_t preamp, bool on, bool autoload) {
  std::string out = "{\"bands\":[";
  for (int i = 0; i < 10; ++i) out += (i ? "," : "") + std::to_string(bands[i]);
  return out + "],\"preamp\":" + std::to_string(preamp) + ",\"on\":" + (on ? "true" : "false") +
         ",\"autoload\":" + (autoload ? "true" : "false") + "}";
}

std::string HexText(const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // High nibble first, so 0x0a gives "0a" with its leading zero, and n bytes always give 2n
    // characters.
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace lyrobe_serve
