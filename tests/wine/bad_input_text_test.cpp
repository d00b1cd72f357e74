// Bad input, text buffers: canary bytes on both sides of the caller's buffer; only the cut text
// (at most 255 characters) and its NUL may be written, for every MaxLen and every text.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "guarded_buffer.h"

#include "bad_input.h"

namespace lyrobe_test {
namespace bad_input {
namespace {

using standin::SentUser;

class BadInputText : public BadInput {};

// Text buffers: canary bytes on both sides; only the cut text (at most 255 characters) and its
// NUL may be written.

// The maximum lengths tried for a text of `length` characters: the boundary values, read as
// signed, and 1 short of, exactly and 1 beyond the text.
std::vector<int32_t> MaxLens(int32_t length) {
  std::vector<int32_t> out;
  for (uint32_t v : kBoundary) out.push_back(static_cast<int32_t>(v));
  for (int32_t v : {length - 1, length, length + 1, 1000}) out.push_back(v);
  return out;
}

std::string Cut(const std::string& text, int32_t maxLen) {
  if (maxLen <= 0) return "";
  return text.substr(0, std::min<size_t>(static_cast<size_t>(maxLen), text.size()));
}

const std::string kVersionError = "Error: Return String from non-winamp application";
const std::string kVersionDefault = "Not known winamp version, but still valid Winamp...";

std::string VersionName(uint32_t version) {
  const uint32_t n = version & 0xFFFFu;
  if (n == 0) return kVersionError;
  if (n == 8201) return "2.09";
  return kVersionDefault + std::to_string(n);
}

TEST(BadInputText, ConvVersionCutsWithinTheBuffer) {
  auto conv = Lib().ConvVersion;
  std::vector<uint32_t> versions(std::begin(kBoundary), std::end(kBoundary));
  versions.push_back(8201);
  versions.push_back(0x00012009u);  // upper bits set over 8201
  for (uint32_t version : versions) {
    const std::string text = VersionName(version);
    for (int32_t maxLen : MaxLens(static_cast<int32_t>(text.size()))) {
      SCOPED_TRACE("ConvVersion(" + Hex(version) + ", MaxLen " + std::to_string(maxLen) + ")");
      const std::string cut = Cut(text, maxLen);
      GuardedBuffer buf;
      EXPECT_EQ(conv(version, buf.buffer(), maxLen), static_cast<int32_t>(cut.size()));
      EXPECT_TRUE(buf.holds(cut));
      // A null buffer receives nothing; the result is still the cut length.
      EXPECT_EQ(conv(version, nullptr, maxLen), static_cast<int32_t>(cut.size()));
    }
  }
}

// The expected time texts of the boundary times, by format 0..3 (all hour digits in format 0,
// the whole second count in format 3).
struct TimeTexts {
  int32_t time;
  const char* text[4];
};
const TimeTexts kTimeTexts[] = {
    {0, {"00:00:00.000", "0:00.000", "0:00", "0.000"}},
    {1, {"00:00:00.001", "0:00.001", "0:00", "0.001"}},
    {255, {"00:00:00.255", "0:00.255", "0:00", "0.255"}},
    {256, {"00:00:00.256", "0:00.256", "0:00", "0.256"}},
    {0x7FFFFFFF, {"596:31:23.647", "35791:23.647", "35791:23", "2147483.647"}},
    {static_cast<int32_t>(0x80000000u),
     {"-596:31:23.648", "-35791:23.648", "-35791:23", "-2147483.648"}},
    {-1, {"-00:00:00.001", "-0:00.001", "-0:00", "-0.001"}},
};

TEST(BadInputText, IntToTimeStrCutsWithinTheBuffer) {
  auto timeText = Lib().IntToTimeStr;
  std::vector<uint32_t> formats(std::begin(kBoundary), std::end(kBoundary));
  formats.push_back(2);
  formats.push_back(3);
  for (const TimeTexts& row : kTimeTexts) {
    for (uint32_t format : formats) {
      const uint32_t f = Low(format);
      const std::string text = f <= 3 ? row.text[f] : "";
      for (int32_t maxLen : MaxLens(static_cast<int32_t>(text.size()))) {
        SCOPED_TRACE("IntToTimeStr(" + std::to_string(row.time) + ", " + Hex(format) +
                     ", MaxLen " + std::to_string(maxLen) + ")");
        const std::string cut = Cut(text, maxLen);
        GuardedBuffer buf;
        EXPECT_EQ(timeText(row.time, format, buf.buffer(), maxLen),
                  static_cast<int32_t>(cut.size()));
        EXPECT_TRUE(buf.holds(cut));
        EXPECT_EQ(timeText(row.time, format, nullptr, maxLen), static_cast<int32_t>(cut.size()));
      }
    }
  }
}

TEST_P(BadInputText, GetVersionStrGivesTheErrorTextWithinTheBuffer) {
  LinkState state(GetParam());
  auto versionStr = Lib().GetVersionStr;
  for (int32_t maxLen : MaxLens(static_cast<int32_t>(kVersionError.size()))) {
    SCOPED_TRACE("GetVersionStr(MaxLen " + std::to_string(maxLen) + ")");
    const std::string cut = Cut(kVersionError, maxLen);
    GuardedBuffer buf;
    EXPECT_EQ(versionStr(buf.buffer(), maxLen), static_cast<int32_t>(cut.size()));
    EXPECT_TRUE(buf.holds(cut));
    EXPECT_EQ(versionStr(nullptr, maxLen), static_cast<int32_t>(cut.size()));
    EXPECT_EQ(state.observed(), state.visible({SentUser(0, 0), SentUser(0, 0)}));
  }
}

// GetAmpCaption's second argument is never read: every value gives the same. No window gives
// the empty text and 0; the silent window's caption of 300 characters is cut to 254 and its NUL,
// the fixed capacity of 255 bytes.
TEST_P(BadInputText, GetAmpCaptionWritesAtMost255Bytes) {
  LinkState state(GetParam());
  auto caption = Lib().GetAmpCaption;
  const std::string want = GetParam() == NoPlayer::Silent ? SilentTitle().substr(0, 254) : "";
  for (uint32_t unused : kBoundary) {
    SCOPED_TRACE("GetAmpCaption(buffer, " + Hex(unused) + ")");
    GuardedBuffer buf;
    EXPECT_EQ(caption(buf.buffer(), static_cast<int32_t>(unused)),
              static_cast<int32_t>(want.size()));
    EXPECT_TRUE(buf.holds(want));
    EXPECT_EQ(caption(nullptr, static_cast<int32_t>(unused)), 0);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

LYROBE_BAD_INPUT_LINKS(BadInputText);

}  // namespace
}  // namespace bad_input
}  // namespace lyrobe_test
