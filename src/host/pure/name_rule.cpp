/*
 * Decides from a name's bytes alone whether it is relative and whether it holds a control
 * character. NameForPlayer uses both answers before it converts a name.
 */
#include "host/pure/name_rule.h"

namespace lyrobe_host {

namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// "C:song.mp3" and "\song.mp3" count as relative, since they still depend on the current drive or
// folder.
bool NeedsFullPath(const std::string& name) {
  if (name.empty()) return false;
  if (name.size() >= 3 && IsLetter(name[0]) && name[1] == ':' && IsSlash(name[2])) return false;
  if (name.size() >= 2 && IsSlash(name[0]) && IsSlash(name[1])) return false;
  const size_t scheme = name.find("://");
  if (scheme != std::string::npos && scheme >= 2 && IsLetter(name[0])) {
    bool letters = true;
    for (size_t i = 0; i < scheme; ++i) {
      const char c = name[i];
      letters = letters && (IsLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.');
    }
    if (letters) return false;
  }
  return true;
}

// On false, place and code are left unset. For "é" and a line feed, C3 counts as character 1, A9
// is skipped, and 0A gives place 2, code 0x0A.
bool FindControlCharacter(const std::string& utf8, size_t* place, uint32_t* code) {
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: part of the character before
    ++characters;
    uint32_t c = b;
    // U+0080 to U+009F are C2 80 to C2 9F; every other control is one byte.
    if (b == 0xC2 && i + 1 < utf8.size()) c = (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) | 0x80u;
    else if (b >= 0x80) continue;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      *place = characters;
      *code = c;
      return true;
    }
  }
  return false;
}

}  // namespace lyrobe_host
