/*
 * Reads IP addresses from text and writes them back in one canonical form. A colon anywhere sends
 * the text to ParseV6, otherwise ParseV4 reads it, and ParseV6 hands a dotted tail to ParseV4 as
 * well. Both store the bytes most significant first, the order in which the tests and Text read
 * them.
 */
#include "ip_address.h"

#include <cstdio>

namespace lyrobe_serve {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four decimal parts 0..255, no leading zero (an octal reading would differ), no sign.
bool ParseV4(const std::string& t, uint8_t* out) {
  size_t i = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (i >= t.size() || t[i] != '.') return false;
      ++i;
    }
    const size_t start = i;
    // At most three digits are taken, so value cannot overflow; in "1234" the 4 is left over and
    // fails the next test for a dot or for the end.
    unsigned value = 0;
    while (i < t.size() && IsDigit(t[i]) && i - start < 3) value = value * 10 + (t[i++] - '0');
    const size_t n = i - start;
    if (n == 0 || value > 255 || (n > 1 && t[start] == '0')) return false;
    out[part] = static_cast<uint8_t>(value);
  }
  return i == t.size();
}

bool ParseV6(const std::string& t, uint8_t* out) {
  uint16_t groups[8] = {0};
  int count = 0, gap = -1;  // gap: the group index where "::" stands
  size_t i = 0;
  if (t.size() >= 2 && t[0] == ':' && t[1] == ':') {
    gap = 0;
    i = 2;
    if (i == t.size()) {
      for (int k = 0; k < 16; ++k) out[k] = 0;
      return true;
    }
  } else if (!t.empty() && t[0] == ':') {
    return false;
  }
  while (i < t.size()) {
    // A trailing dotted IPv4 part takes the last two groups.
    const size_t next = t.find(':', i);
    const std::string piece = t.substr(i, next == std::string::npos ? std::string::npos : next - i);
    if (next == std::string::npos && piece.find('.') != std::string::npos) {
      uint8_t v4[4];
      if (count > 6 || !ParseV4(piece, v4)) return false;
      groups[count++] = static_cast<uint16_t>(v4[0] << 8 | v4[1]);
      groups[count++] = static_cast<uint16_t>(v4[2] << 8 | v4[3]);
      i = t.size();
      break;
    }
    // An empty piece comes from a third colon, as in "1:::2". The count is tested before the
    // write, so groups never overflows.
    if (piece.empty() || piece.size() > 4 || count == 8) return false;
    unsigned value = 0;
    for (char c : piece) {
      const int h = HexValue(c);
      if (h < 0) return false;
      value = value * 16 + static_cast<unsigned>(h);
    }
    groups[count++] = static_cast<uint16_t>(value);
    if (next == std::string::npos) {
      i = t.size();
      break;
    }
    i = next + 1;
    if (i < t.size() && t[i] == ':') {  // "::"
      if (gap >= 0) return false;
      gap = count;
      ++i;
      // "1::" ends here, with the zero groups filled in below.
      if (i == t.size()) break;
    } else if (i == t.size()) {
      return false;  // a trailing single ':'
    }
  }
  // Without "::" all eight groups must be there; with it at most seven, so that it stands for at
  // least one.
  if (gap < 0 ? count != 8 : count > 7) return false;
  uint16_t full[8] = {0};
  if (gap < 0) {
    for (int k = 0; k < 8; ++k) full[k] = groups[k];
  } else {
    for (int k = 0; k < gap; ++k) full[k] = groups[k];
    // The groups after the gap move to the end: "fe80::1:2" has count 3 and gap 1, so the tail of
    // 2 lands in groups 6 and 7.
    const int tail = count - gap;
    for (int k = 0; k < tail; ++k) full[8 - tail + k] = groups[gap + k];
  }
  for (int k = 0; k < 8; ++k) {
    out[2 * k] = static_cast<uint8_t>(full[k] >> 8);
    out[2 * k + 1] = static_cast<uint8_t>(full[k] & 0xFF);
  }
  return true;
}

}  // namespace

bool ParseIpAddress(const std::string& text, IpAddress* out) {
  // Parsed into a local, since the parsers may write some bytes before they fail; *out then stays
  // untouched.
  IpAddress a;
  if (text.find(':') != std::string::npos) {
    a.v6 = true;
    if (!ParseV6(text, a.bytes)) return false;
  } else if (!ParseV4(text, a.bytes)) {
    return false;
  }
  *out = a;
  return true;
}

bool IpAddress::IsLoopback() const {
  if (!v6) return bytes[0] == 127;
  for (int k = 0; k < 15; ++k)
    if (bytes[k] != 0) return false;
  return bytes[15] == 1;
}

bool IpAddress::IsUnspecified() const {
  for (int k = 0; k < (v6 ? 16 : 4); ++k)
    if (bytes[k] != 0) return false;
  return true;
}

std::string IpAddress::Text() const {
  char buf[48];
  if (!v6) {
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    return buf;
  }
  unsigned g[8];
  for (int k = 0; k < 8; ++k) g[k] = static_cast<unsigned>(bytes[2 * k] << 8 | bytes[2 * k + 1]);
  int best = -1, bestLen = 1;  // a single zero group stays "0"
  for (int k = 0; k < 8;) {
    if (g[k] != 0) {
      ++k;
      continue;
    }
    int end = k;
    while (end < 8 && g[end] == 0) ++end;
    // Strictly longer, so the first of two equal runs wins. 1:0:0:2:0:0:0:3 has runs of 2 and 3
    // and is written 1:0:0:2::3.
    if (end - k > bestLen) {
      best = k;
      bestLen = end - k;
    }
    k = end;
  }
  std::string out;
  for (int k = 0; k < 8; ++k) {
    if (k == best) {
      out += "::";
      // One less than the run, as the loop's own step adds the last.
      k += bestLen - 1;
      continue;
    }
    // After "::" no further colon is due.
    if (!out.empty() && out.back() != ':') out += ':';
    std::snprintf(buf, sizeof buf, "%x", g[k]);
    out += buf;
  }
  return out;
}

// The brackets keep the address's colons apart from the one before a port.
std::string IpAddress::HostText() const { return v6 ? "[" + Text() + "]" : Text(); }

}  // namespace lyrobe_serve
