/*
 * Checks that an address is read from its text, classified as loopback or unspecified, and written
 * back in one canonical form, and that near misses are refused. Different spellings of one address
 * therefore give the same text, such as 0:0:0:0:0:0:0:1 and ::1.
 */
#include "ip_address.h"

#include <gtest/gtest.h>

using lyrobe_serve::IpAddress;
using lyrobe_serve::ParseIpAddress;

TEST(IpAddress, ReadsAndWritesEachFormCanonically) {
  struct Case {
    const char* in;
    const char* text;
    bool loopback, unspecified;
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1", true, false},
      {"127.1.2.3", "127.1.2.3", true, false},
      {"0.0.0.0", "0.0.0.0", false, true},
      {"192.168.1.20", "192.168.1.20", false, false},
      {"255.255.255.255", "255.255.255.255", false, false},
      {"::1", "::1", true, false},
      {"::", "::", false, true},
      {"0:0:0:0:0:0:0:1", "::1", true, false},
      {"FE80::0:1", "fe80::1", false, false},
      {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1", false, false},  // the first longest run
      {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1", false, false},  // one zero group stays
      {"::ffff:192.0.2.1", "::ffff:192.0.2.1", false, false},  // mapped: written as RFC 5952 says
      {"1::", "1::", false, false},
  };
  for (const auto& c : cases) {
    IpAddress a;
    ASSERT_TRUE(ParseIpAddress(c.in, &a)) << c.in;
    EXPECT_EQ(a.Text(), c.text) << c.in;
    EXPECT_EQ(a.IsLoopback(), c.loopback) << c.in;
    EXPECT_EQ(a.IsUnspecified(), c.unspecified) << c.in;
  }
  IpAddress v6;
  ASSERT_TRUE(ParseIpAddress("::1", &v6));
  // In a URL the port follows a colon, so an IPv6 host needs brackets; Serve builds its printed
  // addresses from this text.
  EXPECT_EQ(v6.HostText(), "[::1]");
}

TEST(IpAddress, RefusesWhatIsNoAddress) {
  for (const char* bad : {"", "localhost", "127.0.0", "127.0.0.1.1", "256.0.0.1", "01.2.3.4",
                          "1.2.3.04", " 1.2.3.4", "1.2.3.4 ", "-1.2.3.4", "1..2.3", "[::1]",
                          "::1%1", "fe80::1%eth0", ":::", "1:2:3:4:5:6:7:8:9", "1::2::3",
                          ":1::2", "1:2:3:4:5:6:7:", "12345::", "g::1", "::1.2.3", "1:2:3:4:5:6:7:1.2.3.4",
                          "0x7f.0.0.1"}) {
    IpAddress a;
    EXPECT_FALSE(ParseIpAddress(bad, &a)) << '"' << bad << '"';
  }
}
