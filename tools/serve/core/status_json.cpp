/*
 * Gives a status as JSON and bytes as hex text, without state of its own.
 */
#include "status_json.h"

namespace lyrobe_serve {

std::string StatusJson(const LyrobeHostStatus& s) {
  return lyrobe_acts::FormatStatusJson(lyrobe_acts::StatusFields(s));
}

std::string HexText(const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // High half first: 0xa3 becomes "a3".
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace lyrobe_serve
