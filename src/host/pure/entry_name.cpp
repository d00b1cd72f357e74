#include "host/pure/entry_name.h"

#include "host/pure/name_rule.h"

namespace lyrobe_host {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string Trimmed(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// A path or a URL, whose folder is no part of the entry's name. A caption with no '\' that
// the name rule takes as relative (NeedsFullPath) is text such as "AC/DC - Thunderstruck".
bool IsPath(const std::string& caption) {
  if (caption.find('\\') != std::string::npos) return true;
  return !caption.empty() && !NeedsFullPath(caption);
}

std::string WithoutFolder(const std::string& caption) {
  if (!IsPath(caption)) return caption;
  size_t end = caption.size();
  while (end > 0 && IsSeparator(caption[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && !IsSeparator(caption[begin - 1])) --begin;
  if (begin == end) return caption;  // nothing but separators: nothing to take
  return caption.substr(begin, end - begin);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  const size_t n = name.size() - dot - 1;
  if (n < 2 || n > 4) return name;
  bool letter = false;
  for (size_t i = dot + 1; i < name.size(); ++i) {
    if (IsAsciiLetter(name[i])) letter = true;
    else if (!IsAsciiDigit(name[i])) return name;
  }
  return letter ? name.substr(0, dot) : name;
}

}  // namespace

EntryName SplitEntryName(const std::string& caption) {
  const std::string name = Trimmed(WithoutExtension(WithoutFolder(caption)));
  static const char* const kSeparators[] = {" - ", " \xE2\x80\x93 "};
  size_t at = std::string::npos, width = 0;
  for (const char* sep : kSeparators) {
    const std::string s(sep);
    // The first one with text on both sides: "- x" at the start is not one.
    for (size_t from = 0;;) {
      const size_t p = name.find(s, from);
      if (p == std::string::npos || p >= at) break;
      if (!Trimmed(name.substr(0, p)).empty() && !Trimmed(name.substr(p + s.size())).empty()) {
        at = p;
        width = s.size();
        break;
      }
      from = p + 1;
    }
  }
  EntryName out;
  if (at == std::string::npos) {
    out.title = name;
  } else {
    out.artist = Trimmed(name.substr(0, at));
    out.title = Trimmed(name.substr(at + width));
  }
  return out;
}

}  // namespace lyrobe_host
