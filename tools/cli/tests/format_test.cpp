// What lyrobe.exe prints for a status, and its quoting of texts.
#include <gtest/gtest.h>

#include "format.h"

using namespace lyrobe_cli;

namespace {

// The texts are set by hand and do not follow from the numbers: a test that changes positionMs has
// to change positionText and positionSeconds too. The caption has quotation marks in it and x is
// negative, so escaping and signs show in every format.
Status Sample() {
  Status s;
  s.ampState = 0;
  s.positionMs = 90500;
  s.lengthMs = 215000;
  s.positionText = "1:30.500";
  s.lengthText = "3:35.000";
  s.positionSeconds = "1:30";
  s.lengthSeconds = "3:35";
  s.bitRate = 128;
  s.sampleRate = 44;
  s.stereo = true;
  s.listPos = 2;
  s.listLength = 3;
  s.eqOn = true;
  s.eqAutoLoad = false;
  s.caption = "Demo \"1\"";
  s.windowState = 0;
  s.x = -8;
  s.y = 40;
  s.onTop = true;
  return s;
}

}  // namespace

// This format takes the position texts with milliseconds; the single line and the templates take
// the M:SS ones.
TEST(FormatStatus, Text) {
  EXPECT_EQ(
      "state:       playing\n"
      "position:    1:30.500 of 3:35.000 (90500 of 215000 ms)\n"
      "stream:      128 kbit/s, 44 kHz, stereo\n"
      "playlist:    entry 2 of 3\n"
      "equaliser:   on, auto-load off\n"
      "caption:     \"Demo \\\"1\\\"\"\n"
      "window:      normal at -8,40\n"
      "on top:      yes\n",
      FormatStatusText(Sample()));
}

// On top is a word that is there or missing, not a pair such as on and off, so the second status
// loses it altogether.
TEST(FormatStatus, Line) {
  EXPECT_EQ("playing 1:30/3:35 entry 2/3 eq on autoload off window normal -8,40 ontop caption "
            "\"Demo \\\"1\\\"\"",
            FormatStatusLine(Sample()));
  Status s = Sample();
  s.onTop = false;
  s.ampState = 1;
  s.windowState = 2;
  EXPECT_EQ("paused 1:30/3:35 entry 2/3 eq on autoload off window minimized -8,40 caption "
            "\"Demo \\\"1\\\"\"",
            FormatStatusLine(s));
}

TEST(FormatStatus, Json) {
  EXPECT_EQ(
      "{\"state\":\"playing\",\"position_ms\":90500,\"length_ms\":215000,\"bit_rate\":128,"
      "\"sample_rate\":44,\"stereo\":true,\"list_position\":2,\"list_length\":3,"
      "\"eq_on\":true,\"eq_autoload\":false,\"caption\":\"Demo \\\"1\\\"\","
      "\"window_state\":\"normal\",\"x\":-8,\"y\":40,\"on_top\":true}",
      FormatStatusJson(Sample()));
}

// The last entries are numbers without a name of their own. They have to give other, not read past
// the end of a list of names.
TEST(FormatNames, States) {
  const char* amp[] = {"playing", "paused", "stopped", "other", "other"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(amp[i], AmpStateName(i));
  const char* win[] = {"normal", "maximized", "minimized", "other"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(win[i], WindowStateName(i));
}

TEST(FormatText, Quoting) {
  struct Case { std::string text; const char* json; const char* quoted; };
  const Case cases[] = {
      {"", "\"\"", "\"\""},
      {"a\\b\"c", "\"a\\\\b\\\"c\"", "\"a\\\\b\\\"c\""},
      {"tab\there\nnl\r", "\"tab\\there\\nnl\\r\"", "\"tab\\x09here\\x0Anl\\x0D\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\"", "\"\\x01\\x1F\\x7F\""},
      {"caf\xe9", "\"caf\\u00e9\"", "\"caf\xe9\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.json, JsonString(c.text));
    EXPECT_EQ(c.quoted, QuotedText(c.text));
  }
  EXPECT_EQ("0x0001002A", HexHandle(0x1002A));
  EXPECT_EQ("0xFFFFFFFF", HexHandle(0xFFFFFFFFu));
}
