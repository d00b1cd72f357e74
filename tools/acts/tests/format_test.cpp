// What lyrobe.exe prints for a status, and its quoting of texts.
#include <cstdio>

#include <gtest/gtest.h>

#include "format.h"

using namespace lyrobe_acts;

namespace {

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
  s.artist = "Air";  // set by hand here; StatusFields takes them from the caption
  s.title = "Demo \"1\"";
  s.windowState = 0;
  s.x = -8;
  s.y = 40;
  s.onTop = true;
  return s;
}

}  // namespace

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
      "{\"state\":\"playing\",\"position_ms\":90500,\"length_ms\":215000,\"bit_rate_kbps\":128,"
      "\"sample_rate_khz\":44,\"stereo\":true,\"list_position\":2,\"list_length\":3,"
      "\"eq_on\":true,\"eq_autoload\":false,\"caption\":\"Demo \\\"1\\\"\","
      "\"artist\":\"Air\",\"title\":\"Demo \\\"1\\\"\","
      "\"window_state\":\"normal\",\"x\":-8,\"y\":40,\"on_top\":true}",
      FormatStatusJson(Sample()));
}

// The status of the host library: the entry's two lines come from its caption by the host
// library's rule, for the JSON of lyrobe status and of lyrobe serve alike.
TEST(FormatStatus, TheEntryNameFromTheCaption) {
  LyrobeHostStatus h = {};
  h.state = 0;
  h.list_position = 1;
  h.list_length = 1;
  const struct { const char* caption; const char* artist; const char* title; } cases[] = {
      {"C:\\Music\\Air - Talisman.mp3", "Air", "Talisman"},
      {"01 Overture.mp3", "", "01 Overture"},
      {"lyrobe stand-in player", "", "lyrobe stand-in player"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::snprintf(h.caption, sizeof h.caption, "%s", c.caption);
    const Status s = StatusFields(h);
    EXPECT_EQ(c.caption, s.caption);
    EXPECT_EQ(c.artist, s.artist) << c.caption;
    EXPECT_EQ(c.title, s.title) << c.caption;
    const std::string json = FormatStatusJson(s);
    EXPECT_NE(std::string::npos, json.find(",\"artist\":" + JsonString(c.artist) + ",\"title\":" +
                                           JsonString(c.title) + ",\"window_state\":"))
        << json;
  }
}

// An empty playlist has no entry to name; JSON keeps its numbers.
TEST(FormatStatus, EmptyPlaylist) {
  Status s = Sample();
  s.listPos = 1;
  s.listLength = 0;
  const std::string text = FormatStatusText(s);
  EXPECT_NE(std::string::npos, text.find("\nplaylist:    empty\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("entry")) << text;
  EXPECT_EQ("playing 1:30/3:35 playlist empty eq on autoload off window normal -8,40 ontop "
            "caption \"Demo \\\"1\\\"\"",
            FormatStatusLine(s));
  EXPECT_NE(std::string::npos, FormatStatusJson(s).find("\"list_position\":1,\"list_length\":0,"));
}

TEST(FormatTemplate, FieldsAndBraces) {
  const Status s = Sample();
  struct Case { const char* tmpl; const char* out; };
  const Case cases[] = {
      {"{state} {position}/{length}", "playing 1:30/3:35"},
      {"{position_ms} of {length_ms} ms", "90500 of 215000 ms"},
      {"{bit_rate_kbps}kbps {sample_rate_khz}kHz {stereo}", "128kbps 44kHz true"},
      {"#{list_position}/{list_length} eq {eq_on}/{eq_autoload}", "#2/3 eq true/false"},
      {"[{caption}]", "[Demo \"1\"]"},  // texts as they are, not quoted
      {"{artist} / {title}", "Air / Demo \"1\""},
      {"{window_state} {x},{y} {on_top}", "normal -8,40 true"},
      {"{{state}} }}{{", "{state} }{"},
      {"", ""},
      {"no fields", "no fields"},
      {"{state}{state}", "playingplaying"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(CheckTemplate(c.tmpl, &error)) << c.tmpl << ": " << error;
    EXPECT_EQ(c.out, FillTemplate(c.tmpl, s)) << c.tmpl;
  }
  // Every field has a value, and every JSON key is a field.
  for (const auto& name : TemplateFields()) {
    std::string error;
    EXPECT_TRUE(CheckTemplate("{" + name + "}", &error)) << name;
    if (name != "position" && name != "length")
      EXPECT_NE(std::string::npos, FormatStatusJson(s).find("\"" + name + "\":")) << name;
  }
  EXPECT_EQ(19u, TemplateFields().size());
}

TEST(FormatTemplate, Faults) {
  struct Case { const char* tmpl; const char* error; };
  const Case cases[] = {
      {"{bitrate}", "unknown field {bitrate} (fields: {state} {position_ms} {length_ms} "
                    "{bit_rate_kbps} {sample_rate_khz} {stereo} {list_position} {list_length} "
                    "{eq_on} {eq_autoload} {caption} {artist} {title} {window_state} {x} {y} "
                    "{on_top} {position} {length})"},
      {"{state} {}", "unknown field {} (fields: {state} {position_ms} {length_ms} "
                     "{bit_rate_kbps} {sample_rate_khz} {stereo} {list_position} {list_length} "
                     "{eq_on} {eq_autoload} {caption} {artist} {title} {window_state} {x} {y} "
                     "{on_top} {position} {length})"},
      {"{state", "a \"{\" without its \"}\" (write {{ for a brace)"},
      {"state}", "a \"}\" without its \"{\" (write }} for a brace)"},
      {"{sta{te}", "unknown field {sta{te} (fields: {state} {position_ms} {length_ms} "
                   "{bit_rate_kbps} {sample_rate_khz} {stereo} {list_position} {list_length} "
                   "{eq_on} {eq_autoload} {caption} {artist} {title} {window_state} {x} {y} "
                   "{on_top} {position} {length})"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CheckTemplate(c.tmpl, &error)) << c.tmpl;
    EXPECT_EQ(c.error, error);
    EXPECT_EQ("", FillTemplate(c.tmpl, Sample()));
  }
}

// The names are the host library's (lyrobe_host_state_name's), in every form of the status.
TEST(FormatNames, States) {
  const char* amp[] = {"playing", "paused", "stopped", "other", "other"};
  const char* win[] = {"normal", "maximized", "minimized", "other", "other"};
  for (int i = 0; i < 5; ++i) {
    Status st;
    st.ampState = i;
    st.windowState = i;
    const std::string json = FormatStatusJson(st);
    EXPECT_NE(std::string::npos, json.find(std::string("\"state\":\"") + amp[i] + "\"")) << json;
    EXPECT_NE(std::string::npos, json.find(std::string("\"window_state\":\"") + win[i] + "\"")) << json;
    EXPECT_EQ(0u, FormatStatusLine(st).find(std::string(amp[i]) + " ")) << i;
    EXPECT_NE(std::string::npos, FormatStatusText(st).find(std::string("window:      ") + win[i] + " at"));
  }
}

TEST(FormatText, Quoting) {
  struct Case { std::string text; const char* json; const char* quoted; };
  const Case cases[] = {
      {"", "\"\"", "\"\""},
      {"a\\b\"c", "\"a\\\\b\\\"c\"", "\"a\\\\b\\\"c\""},
      {"tab\there\nnl\r", "\"tab\\there\\nnl\\r\"", "\"tab\\x09here\\x0Anl\\x0D\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\"", "\"\\x01\\x1F\\x7F\""},
      // UTF-8 goes into JSON as its real characters (the caption, Cyrillic, Japanese
      // with the 0x5C trail byte of its Shift-JIS form); a byte that is no UTF-8 never becomes
      // a wrong letter.
      {"Caf\xc3\xa9 \xe2\x80\x93 5 \xe2\x82\xac", "\"Caf\xc3\xa9 \xe2\x80\x93 5 \xe2\x82\xac\"",
       "\"Caf\xc3\xa9 \xe2\x80\x93 5 \xe2\x82\xac\""},
      {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "\"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\"",
       "\"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\""},
      {"\xe8\xa1\xa8\xe7\xa4\xba", "\"\xe8\xa1\xa8\xe7\xa4\xba\"", "\"\xe8\xa1\xa8\xe7\xa4\xba\""},
      {"\xf0\x9f\x8e\xb5", "\"\xf0\x9f\x8e\xb5\"", "\"\xf0\x9f\x8e\xb5\""},
      {"caf\xe9", "\"caf\\ufffd\"", "\"caf\xe9\""},
      {"\xc0\xaf|\xed\xa0\x80|\xf4\x90\x80\x80|\xe2\x82", "\"\\ufffd\\ufffd|\\ufffd\\ufffd\\ufffd|\\ufffd\\ufffd\\ufffd\\ufffd|\\ufffd\\ufffd\"",
       "\"\xc0\xaf|\xed\xa0\x80|\xf4\x90\x80\x80|\xe2\x82\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.json, JsonString(c.text));
    EXPECT_EQ(c.quoted, QuotedText(c.text));
  }
  EXPECT_EQ("0x0001002A", HexHandle(0x1002A));
  EXPECT_EQ("0xFFFFFFFF", HexHandle(0xFFFFFFFFu));
}
