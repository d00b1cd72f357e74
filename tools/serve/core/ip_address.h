// An IP address as `lyrobe serve --listen` takes it: IPv4 in dotted decimal or IPv6 in its
// text forms (RFC 4291), no zone, no host name. Pure: no Windows header.
#pragma once

#include <cstdint>
#include <string>

namespace lyrobe_serve {

struct IpAddress {
  bool v6 = false;
  uint8_t bytes[16] = {0};  // IPv4 in the first 4

  bool IsLoopback() const;     // 127.0.0.0/8, ::1
  bool IsUnspecified() const;  // 0.0.0.0, ::
  // The canonical text: dotted decimal, or IPv6 as RFC 5952 writes it (lower case, the
  // longest run of two or more zero groups as ::).
  std::string Text() const;
  // As it stands in a Host header or a URL: the text, IPv6 in brackets.
  std::string HostText() const;
};

// False for anything but an address: an IPv4 part over 255 or with a leading zero, a host
// name, a zone ("%eth0"), brackets, blanks.
bool ParseIpAddress(const std::string& text, IpAddress* out);

}  // namespace lyrobe_serve
