/*
 * Judges a name by its text alone; nothing here is opened or looked up. AddNameProblem tries the
 * forms in turn, URL, then network name, then drive, and a name that fits one form is not tried as
 * the next. ParseSharePrefix brings a share to one spelling, and UnderShare relies on that
 * spelling when it compares a name with the list. The device test splits at backslashes only, so
 * paths go through Slashed first.
 */
#include "add_rule.h"

namespace lyrobe_serve {

namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// ASCII letters only: the bytes of any UTF-8 sequence stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string s) {
  for (char& c : s) c = Lower(c);
  return s;
}

std::string Slashed(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// The parts between backslashes.
std::vector<std::string> Parts(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find('\\', start);
    // Empty parts are kept: two backslashes in a row give an empty part between them, which
    // ParseSharePrefix refuses.
    out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

// A part that names a device wherever it stands: CON, PRN, AUX, NUL, COM0-9, LPT0-9 (also
// with the superscript digits ¹ ² ³), CONIN$, CONOUT$, with any extension and trailing blanks.
bool IsDeviceName(const std::string& part) {
  // The cut is at the first dot, so "NUL .tar.gz" leaves "nul " and, without the blank, "nul".
  std::string base = LowerText(part.substr(0, part.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" ||
      base == "conout$")
    return true;
  if (base.size() < 4 || (base.compare(0, 3, "com") != 0 && base.compare(0, 3, "lpt") != 0))
    return false;
  // A superscript digit is two bytes in UTF-8, so the rest is compared as a string. "com10" leaves
  // "10", which is no device.
  const std::string digit = base.substr(3);
  return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" ||
         digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

bool HasDevicePart(const std::string& path) {
  for (const auto& p : Parts(path))
    if (IsDeviceName(p)) return true;
  return false;
}

// "scheme" of "scheme://...", lower case; "" when the name is no URL.
std::string UrlScheme(const std::string& name) {
  const size_t end = name.find("://");
  if (end == std::string::npos || end < 2 || !IsLetter(name[0])) return "";
  for (size_t i = 0; i < end; ++i) {
    const char c = name[i];
    if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return "";
  }
  return LowerText(name.substr(0, end));
}

bool UnderShare(const std::string& name, const std::vector<std::string>& shares) {
  const std::string n = LowerText(Slashed(name));
  for (const auto& s : shares) {
    const std::string p = LowerText(s);
    // The backslash after the prefix keeps \\nas\musical\a.mp3 out of \\nas\music, and the extra
    // character refuses the share's root with nothing below it.
    if (n.size() > p.size() + 1 && n.compare(0, p.size(), p) == 0 && n[p.size()] == '\\')
      return true;
  }
  return false;
}

const char kTaken[] =
    "the server adds a file on a drive (C:\\...), an http:// or https:// address, or a name "
    "under a share given with --allow-share";
const std::string kDeviceNamed =
    std::string(kTaken) + "; a device's name (CON, NUL, COM1, ...) is none of them";

}  // namespace

bool ParseSharePrefix(const std::string& text, std::string* prefix) {
  const std::string s = Slashed(text);
  // The shortest prefix is five characters: \\a\b.
  if (s.size() < 5 || s[0] != '\\' || s[1] != '\\') return false;
  std::string rest = s.substr(2);
  while (!rest.empty() && rest.back() == '\\') rest.pop_back();
  const std::vector<std::string> parts = Parts(rest);
  if (parts.size() < 2) return false;
  for (const auto& p : parts) {
    if (p.empty() || p == "." || p == ".." || IsDeviceName(p)) return false;
    for (char c : p)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ':' || c == '?' || c == '*')
        return false;
  }
  if (parts[0] == "?" || parts[0] == ".") return false;
  *prefix = "\\\\" + rest;
  return true;
}

std::string AddNameProblem(const std::string& name, const std::vector<std::string>& shares,
                           AddStage stage) {
  const std::string scheme = UrlScheme(name);
  if (!scheme.empty()) {
    if (scheme == "http" || scheme == "https") return "";
    return std::string(kTaken) + "; a " + scheme + ": address is none of them";
  }
  if (name.size() >= 2 && IsSlash(name[0]) && IsSlash(name[1])) {
    // Tested before the shares, so a device form gets its own message whatever the list holds.
    if (name.size() >= 4 && (name[2] == '.' || name[2] == '?') && IsSlash(name[3]))
      return std::string(kTaken) + "; a device, a pipe or a \\\\?\\ name is none of them";
    if (UnderShare(name, shares)) {
      if (!HasDevicePart(Slashed(name.substr(2)))) return "";
      return kDeviceNamed;
    }
    return std::string(kTaken) + "; a network share is one only when the server is started "
                                 "with --allow-share naming it";
  }
  // "C:a.mp3" has no slash after the colon and counts as relative: it may pass as Given, never as
  // Full.
  const bool drive = name.size() >= 3 && IsLetter(name[0]) && name[1] == ':' && IsSlash(name[2]);
  if (!drive && stage == AddStage::Full) return kTaken;
  // A relative name is searched whole, so "con.mp3" is refused already at the Given stage.
  if (HasDevicePart(Slashed(drive ? name.substr(3) : name))) return kDeviceNamed;
  return "";
}

}  // namespace lyrobe_serve
