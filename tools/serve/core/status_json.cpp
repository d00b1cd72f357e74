#include "status_json.h"

namespace lyrobe_serve {

std::string StatusJson(const LyrobeHostStatus& s) {
  return lyrobe_cli::FormatStatusJson(lyrobe_cli::StatusFields(s));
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
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace lyrobe_serve
