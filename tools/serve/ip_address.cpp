// The address text of --listen, read by Boost.Asio (make_address: the platform's own parser,
// inet_pton natively and WSAStringToAddressA on Windows) and written by it (to_string). The one
// file of the server's rules that goes through the platform, so it stands beside core/, not in
// it; natively it builds with the rest of the core.
//
// Before Asio reads it, the text has to be what the option takes on every platform: Windows'
// parser also takes inet_addr's forms (127.1, 0x7f.0.0.1, a leading 0 read as octal) and a
// port after the address, which an address given as text does not mean.
#include "asio_address.h"

namespace lyrobe_serve {

namespace {

namespace ip = boost::asio::ip;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Four decimal parts 0..255 with no leading zero, no sign: dotted decimal as the option
// takes it (alone, or as the last 32 bits of an IPv6 address).
bool IsDottedDecimal(const std::string& t) {
  size_t i = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && (i >= t.size() || t[i++] != '.')) return false;
    const size_t start = i;
    unsigned value = 0;
    while (i < t.size() && IsDigit(t[i]) && i - start < 3) value = value * 10 + (t[i++] - '0');
    const size_t n = i - start;
    if (n == 0 || value > 255 || (n > 1 && t[start] == '0')) return false;
  }
  return i == t.size();
}

// IPv6 text: hexadecimal digits and colons only, maybe a dotted-decimal tail; no zone (%),
// brackets or blanks. Asio judges the groups.
bool IsV6Text(const std::string& t) {
  const size_t colon = t.rfind(':');
  for (size_t i = 0; i < colon; ++i)
    if (!IsHex(t[i]) && t[i] != ':') return false;
  const std::string tail = t.substr(colon + 1);
  if (tail.find('.') != std::string::npos) return IsDottedDecimal(tail);
  for (char c : tail)
    if (!IsHex(c)) return false;
  return true;
}

}  // namespace

bool ParseIpAddress(const std::string& text, IpAddress* out) {
  const bool v6 = text.find(':') != std::string::npos;
  if (!(v6 ? IsV6Text(text) : IsDottedDecimal(text))) return false;
  boost::system::error_code ec;
  const ip::address address = ip::make_address(text, ec);
  if (ec || address.is_v6() != v6 || (v6 && address.to_v6().scope_id() != 0)) return false;
  *out = AddressOf(address);
  return true;
}

ip::address AsioAddress(const IpAddress& a) {
  if (!a.v6) return ip::address_v4(ip::address_v4::bytes_type{{a.bytes[0], a.bytes[1], a.bytes[2], a.bytes[3]}});
  ip::address_v6::bytes_type b;
  for (size_t k = 0; k < b.size(); ++k) b[k] = a.bytes[k];
  return ip::address_v6(b);
}

IpAddress AddressOf(const ip::address& a) {
  IpAddress out;
  out.v6 = a.is_v6();
  if (out.v6) {
    const ip::address_v6::bytes_type b = a.to_v6().to_bytes();
    for (size_t k = 0; k < b.size(); ++k) out.bytes[k] = b[k];
  } else {
    const ip::address_v4::bytes_type b = a.to_v4().to_bytes();
    for (size_t k = 0; k < b.size(); ++k) out.bytes[k] = b[k];
  }
  return out;
}

bool IpAddress::IsLoopback() const { return AsioAddress(*this).is_loopback(); }
bool IpAddress::IsUnspecified() const { return AsioAddress(*this).is_unspecified(); }
std::string IpAddress::Text() const { return AsioAddress(*this).to_string(); }
std::string IpAddress::HostText() const { return v6 ? "[" + Text() + "]" : Text(); }

}  // namespace lyrobe_serve
