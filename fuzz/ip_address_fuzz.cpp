// Fuzzes the address text of lyrobe serve --listen: any bytes. An address that is taken reads
// back from its canonical text as the same address, its canonical text is a fixed point, and
// its Host form is the text (in brackets for IPv6); loopback and unspecified agree with the
// bytes.
#include "fuzz_check.h"
#include "ip_address.h"

using lyrobe_serve::IpAddress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  IpAddress a;
  if (!lyrobe_serve::ParseIpAddress(text, &a)) return 0;
  FUZZ_CHECK(text.find_first_of(" %[]\t") == std::string::npos);  // no zone, bracket or blank
  const std::string canonical = a.Text();
  IpAddress b;
  FUZZ_CHECK(lyrobe_serve::ParseIpAddress(canonical, &b));
  FUZZ_CHECK(b.v6 == a.v6 && memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0);
  FUZZ_CHECK(b.Text() == canonical);
  FUZZ_CHECK(a.HostText() == (a.v6 ? "[" + canonical + "]" : canonical));
  const size_t n = a.v6 ? 16 : 4;
  for (size_t i = n; i < 16; ++i) FUZZ_CHECK(a.bytes[i] == 0);
  bool zero = true;
  for (size_t i = 0; i < n; ++i) zero = zero && a.bytes[i] == 0;
  FUZZ_CHECK(a.IsUnspecified() == zero);
  const bool loop = a.v6 ? (memcmp(a.bytes, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1", 16) == 0) : a.bytes[0] == 127;
  FUZZ_CHECK(a.IsLoopback() == loop);
  return 0;
}
