/*
 * Sorts names by their opening characters alone, without asking the file system; only names with
 * no drive root, double slash or URL scheme need the current folder.
 */
#include "host/pure/name_rule.h"

namespace lyrobe_host {

namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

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

}  // namespace lyrobe_host
