// The host library's text rules: UTF-8 cut to a caller's buffer at a character boundary, the
// well-formed check for text from the host, and the double-byte cut (a lead byte whose trail
// was cut off by GetAmpCaption's limit is dropped).
#include <string>

#include <gtest/gtest.h>

#include "buffers.h"
#include "host/pure/dbcs_cut.h"
#include "host/pure/utf8_text.h"

namespace {

using lyrobe_host::CopyUtf8Cut;
using lyrobe_host::IsWellFormedUtf8;
using lyrobe_host::LeadBytes;
using lyrobe_host::WithoutDanglingLead;
using lyrobe_test::CanaryBuffer;
using lyrobe_test::ExactCopy;

struct CutCase {
  const char* name;
  std::string text;
  uint32_t size;     // the caller's buffer, NUL included
  std::string kept;  // what the buffer holds before its NUL
};

// "é" is C3 A9, "€" E2 82 AC, "😀" F0 9F 98 80.
const CutCase kCuts[] = {
    {"fits", "abc", 8, "abc"},
    {"fits exactly", "abc", 4, "abc"},
    {"ASCII cut", "abcdef", 4, "abc"},
    {"size 1: only the NUL", "abc", 1, ""},
    {"empty text", "", 5, ""},
    {"two-byte character whole", "a\xC3\xA9", 4, "a\xC3\xA9"},
    {"two-byte character cut after its lead", "a\xC3\xA9", 3, "a"},
    {"three-byte character cut after 1 byte", "ab\xE2\x82\xAC", 4, "ab"},
    {"three-byte character cut after 2 bytes", "a\xE2\x82\xAC", 4, "a"},
    {"three-byte character whole at the end", "a\xE2\x82\xAC", 5, "a\xE2\x82\xAC"},
    {"four-byte character cut after 3 bytes", "\xF0\x9F\x98\x80z", 4, ""},
    {"four-byte character whole, the next cut", "\xF0\x9F\x98\x80\xC3\xA9", 6, "\xF0\x9F\x98\x80"},
    {"stray continuation bytes count one each", "a\x80\x80\x80\x80", 4, "a\x80\x80"},
    {"a cut before a lead keeps what precedes", "ab\xC3\xA9", 3, "ab"},
};

TEST(HostUtf8Cut, EndsOnACharacterBoundaryAndNeverWritesPastTheBuffer) {
  for (const CutCase& c : kCuts) {
    SCOPED_TRACE(c.name);
    auto text = ExactCopy(c.text);
    CanaryBuffer buffer(c.size + 4);
    const size_t n = CopyUtf8Cut(text.get(), c.text.size(), buffer.data(), c.size);
    EXPECT_EQ(n, c.kept.size());
    EXPECT_EQ(std::string(buffer.data(), n), c.kept);
    EXPECT_EQ(buffer[n], '\0');
    EXPECT_TRUE(buffer.ChangedFrom(n + 1).empty()) << "a byte written after the NUL";
  }
}

TEST(HostUtf8Cut, SizeZeroWritesNothing) {
  CanaryBuffer buffer(4);
  EXPECT_EQ(CopyUtf8Cut("abc", 3, buffer.data(), 0), 0u);
  EXPECT_TRUE(buffer.Untouched());
  EXPECT_EQ(CopyUtf8Cut("abc", 3, nullptr, 10), 0u);
}

TEST(HostUtf8, WellFormed) {
  const struct {
    const char* name;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"ASCII", "hello", true},
      {"empty", "", true},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {"Cyrillic", "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F", true},
      {"a lone continuation byte", "a\x80", false},
      {"a lead at the end", "a\xC3", false},
      {"a lead before ASCII", "\xC3(", false},
      {"an overlong two-byte form", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a cut three-byte character", "\xE2\x82", false},
      {"a byte no UTF-8 has", "\xFF", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = ExactCopy(c.bytes);
    EXPECT_EQ(IsWellFormedUtf8(bytes.get(), c.bytes.size()), c.ok);
  }
}

// Shift-JIS (code page 932): lead bytes 0x81-0x9F and 0xE0-0xFC; trail bytes include ASCII
// ones, such as 0x5C in "表" (95 5C).
LeadBytes ShiftJisLeads() {
  LeadBytes lead{};
  for (unsigned b = 0x81; b <= 0x9F; ++b) lead.Set(static_cast<unsigned char>(b));
  for (unsigned b = 0xE0; b <= 0xFC; ++b) lead.Set(static_cast<unsigned char>(b));
  return lead;
}

TEST(HostDoubleByteCut, DropsALeadByteLeftAloneByTheCut) {
  const LeadBytes sjis = ShiftJisLeads();
  const struct {
    const char* name;
    std::string bytes;
    size_t kept;
  } cases[] = {
      {"whole characters", "\x95\x5C\x95\x5C", 4},
      {"the second character's lead alone", "\x95\x5C\x95", 2},
      {"ASCII then a lone lead", "ab\x81", 2},
      {"a lead as a trail byte is the trail", "\x81\x81", 2},
      {"a lead as a trail, then a lone lead", "\x81\x81\x81", 2},
      {"half-width katakana are single bytes", "\xB1\xB2", 2},
      {"a trail byte that looks like ASCII is no lead", "\x95\x5C" "a", 3},
      {"empty", "", 0},
      {"only a lone lead", "\xE0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithoutDanglingLead(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                  c.bytes.size(), sjis),
              c.kept);
  }
}

// The caption of 'a' and 127 "表" is 255 bytes; GetAmpCaption keeps 254, which ends with the
// lead of the 127th: without the rule it would show as another character ("表表・").
TEST(HostDoubleByteCut, TheCaptionCutAt254Bytes) {
  std::string caption = "a";
  for (int i = 0; i < 127; ++i) caption += "\x95\x5C";
  const std::string kept = caption.substr(0, 254);
  ASSERT_EQ(static_cast<unsigned char>(kept.back()), 0x95);
  EXPECT_EQ(WithoutDanglingLead(reinterpret_cast<const unsigned char*>(kept.data()), kept.size(),
                                ShiftJisLeads()),
            253u);
}

TEST(HostDoubleByteCut, ASingleByteCodePageKeepsEverything) {
  const LeadBytes none{};
  const std::string bytes = "Caf\xE9 \x80\x95";
  EXPECT_EQ(WithoutDanglingLead(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                none),
            bytes.size());
}

}  // namespace
