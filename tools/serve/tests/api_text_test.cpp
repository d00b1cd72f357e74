/*
 * Checks the texts the API sends: the HTTP status and name of each host library code, the error
 * objects, an event's form, the status and equaliser JSON, the token's hex digits and the content
 * types. Expected JSON is compared as whole text, so the order of members and the escaping are
 * fixed here as well as the values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "api_errors.h"
#include "status_json.h"
#include "web_types.h"

using namespace lyrobe_serve;

TEST(ApiText, EachCodeItsStatusAndName) {
  struct Case {
    int32_t code;
    int status;
    const char* name;
    const char* event;
  };
  // Codes outside the known ones, here 5 and -1, share one answer: 500 and LYROBE_UNKNOWN. A null
  // event marks a code that has no event of its own.
  const Case cases[] = {
      {LYROBE_OK, 200, "LYROBE_OK", nullptr},
      {LYROBE_NO_PLAYER, 503, "LYROBE_NO_PLAYER", "noplayer"},
      {LYROBE_BAD_ARGUMENT, 400, "LYROBE_BAD_ARGUMENT", nullptr},
      {LYROBE_OUT_OF_RANGE, 409, "LYROBE_OUT_OF_RANGE", nullptr},
      {LYROBE_TIMEOUT, 504, "LYROBE_TIMEOUT", "timeout"},
      {5, 500, "LYROBE_UNKNOWN", nullptr},
      {-1, 500, "LYROBE_UNKNOWN", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpStatusOf(c.code), c.status) << c.code;
    EXPECT_STREQ(CodeName(c.code), c.name) << c.code;
    if (c.event) EXPECT_STREQ(EventNameOf(c.code), c.event);
    else EXPECT_EQ(EventNameOf(c.code), nullptr);
  }
}

TEST(ApiText, ErrorObjects) {
  // An empty detail leaves the member out altogether. The server's own errors, further down, carry
  // a name but no code number.
  EXPECT_EQ(HostErrorJson(1, "no player", ""),
            R"({"error":{"code":1,"name":"LYROBE_NO_PLAYER","message":"no player"}})");
  EXPECT_EQ(HostErrorJson(4, "time-out", "window 0x0001002A \"x\"\n"),
            R"({"error":{"code":4,"name":"LYROBE_TIMEOUT","message":"time-out","detail":"window 0x0001002A \"x\"\n"}})");
  EXPECT_EQ(ServerErrorJson("WRONG_HOST", "a \"b\""),
            R"({"error":{"name":"WRONG_HOST","message":"a \"b\""}})");
  // The blank line at the end is what closes an event in the event-stream format; without it a
  // browser would keep waiting for more of the same event.
  EXPECT_EQ(EventText("status", "{}"), "event: status\ndata: {}\n\n");
}

TEST(ApiText, StatusAsTheCommandLinePrintsIt) {
  LyrobeHostStatus s;
  // Zeroing first gives every field not set below a known value.
  std::memset(&s, 0, sizeof s);
  s.state = 1;
  s.position_ms = 1500;
  s.length_ms = 215000;
  s.bit_rate_kbps = 128;
  s.sample_rate_khz = 44;
  s.stereo = 1;
  s.list_position = 2;
  s.list_length = 3;
  s.eq_on = 1;
  s.eq_autoload = 0;
  s.window_state = 2;
  s.x = -5;
  s.y = 100;
  s.on_top = 1;
  // The caption is split at the en dash (bytes E2 80 93) with its blanks: the artist is "2. Song",
  // list number included, and the title is the quoted x with its newline.
  std::strcpy(s.caption, "2. Song \xE2\x80\x93 \"x\"\n");
  EXPECT_EQ(StatusJson(s),
            "{\"state\":\"paused\",\"position_ms\":1500,\"length_ms\":215000,\"bit_rate_kbps\":128,"
            "\"sample_rate_khz\":44,\"stereo\":true,\"list_position\":2,\"list_length\":3,"
            "\"eq_on\":true,\"eq_autoload\":false,\"caption\":\"2. Song \xE2\x80\x93 \\\"x\\\"\\n\","
            "\"artist\":\"2. Song\",\"title\":\"\\\"x\\\"\\n\","  // the host library's split
            "\"window_state\":\"minimized\",\"x\":-5,\"y\":100,\"on_top\":true}");
  // A caption that fills its buffer without an end is cut at the buffer.
  std::memset(s.caption, 'a', sizeof s.caption);
  EXPECT_EQ(lyrobe_acts::StatusFields(s).caption, std::string(sizeof s.caption, 'a'));
}

TEST(ApiText, EqualiserAndTokenText) {
  const int32_t bands[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 63};
  EXPECT_EQ(lyrobe_acts::EqJson(bands, 32, true, false),
            "{\"bands\":[0,1,2,3,4,5,6,7,8,63],\"preamp\":32,\"on\":true,\"autoload\":false}");
  // Bytes below 0x10 keep their leading zero, so each byte gives two digits and the 16 bytes of a
  // token give 32.
  const uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(HexText(bytes, 4), "000fa5ff");
}

TEST(ApiText, ContentTypes) {
  EXPECT_STREQ(ContentTypeOf("index.html"), "text/html; charset=utf-8");
  EXPECT_STREQ(ContentTypeOf("app.js"), "text/javascript; charset=utf-8");
  EXPECT_STREQ(ContentTypeOf("style.css"), "text/css; charset=utf-8");
  EXPECT_STREQ(ContentTypeOf("icon.svg"), "image/svg+xml");
  EXPECT_STREQ(ContentTypeOf("README"), "application/octet-stream");
  // Only the last extension counts: .bak decides here, not the .html before it.
  EXPECT_STREQ(ContentTypeOf("x.html.bak"), "application/octet-stream");
}
