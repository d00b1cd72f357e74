#include "api_actions.h"

#include <gtest/gtest.h>

using namespace lyrobe_serve;

namespace {

Action Read(Call call, const std::string& body) {
  Action a;
  const std::string e = ReadActionBody(call, body, &a);
  EXPECT_EQ(e, "") << body;
  return a;
}

std::string Problem(Call call, const std::string& body) {
  Action a;
  return ReadActionBody(call, body, &a);
}

}  // namespace

TEST(ApiActions, NamesAndMethods) {
  Call c;
  for (const char* name : {"play", "pause", "stop", "next", "previous", "seek", "add", "volume",
                           "position", "eq"})
    EXPECT_TRUE(FindAction(name, &c)) << name;
  EXPECT_FALSE(FindAction("status", &c));
  EXPECT_FALSE(FindAction("Play", &c));
  EXPECT_FALSE(FindAction("prev", &c));
  ASSERT_TRUE(FindReading("status", &c));
  EXPECT_EQ(c, Call::Status);
  ASSERT_TRUE(FindReading("eq", &c));
  EXPECT_EQ(c, Call::EqRead);
  EXPECT_FALSE(FindReading("play", &c));
}

TEST(ApiActions, ReadsEachBody) {
  EXPECT_EQ(Read(Call::Play, "").call, Call::Play);
  EXPECT_EQ(Read(Call::Next, " {} ").call, Call::Next);
  Action a = Read(Call::Seek, R"({"ms":90000})");
  EXPECT_FALSE(a.relative);
  EXPECT_EQ(a.number, 90000);
  a = Read(Call::Seek, R"({"relative":-5000})");
  EXPECT_TRUE(a.relative);
  EXPECT_EQ(a.number, -5000);
  EXPECT_EQ(Read(Call::Add, R"({"name":"C:\\music\\a b.mp3"})").name, "C:\\music\\a b.mp3");
  EXPECT_EQ(Read(Call::Volume, R"({"volume":255})").number, 255);
  EXPECT_EQ(Read(Call::Position, R"({"position":3})").number, 3);
  a = Read(Call::EqSet, R"({"band":9,"value":40})");
  EXPECT_EQ(a.band, 9);
  EXPECT_EQ(a.number, 40);
  EXPECT_FALSE(a.hasOn);
  a = Read(Call::EqSet, R"({"on":true})");
  EXPECT_EQ(a.band, -1);
  EXPECT_TRUE(a.hasOn);
  EXPECT_TRUE(a.on);
  a = Read(Call::EqSet, R"({"band":10,"value":0,"on":false})");
  EXPECT_EQ(a.band, 10);
  EXPECT_TRUE(a.hasOn);
  EXPECT_FALSE(a.on);
}

TEST(ApiActions, RefusesEachWrongBody) {
  struct Case {
    Call call;
    const char* body;
    const char* problem;
  };
  const Case cases[] = {
      {Call::Play, "{\"x\":1}", "unknown member \"x\" (this action takes none)"},
      {Call::Play, "[]", "the body is not a JSON object: not a JSON object at byte 0"},
      {Call::Play, "play", "the body is not a JSON object: not a JSON object at byte 0"},
      {Call::Seek, "{}", "seek takes one of \"ms\" (a time) or \"relative\" (a jump)"},
      {Call::Seek, "{\"ms\":1,\"relative\":1}", "seek takes one of \"ms\" (a time) or \"relative\" (a jump)"},
      {Call::Seek, "{\"ms\":-1}", "\"ms\" takes a whole number from 0 to 2147483647, not -1"},
      {Call::Seek, "{\"ms\":1.5}", "\"ms\" takes a whole number from 0 to 2147483647, not 1.5"},
      {Call::Seek, "{\"ms\":\"1\"}", "\"ms\" is a number, not a string"},
      {Call::Seek, "{\"to\":1}", "unknown member \"to\" (it takes \"ms\", \"relative\")"},
      {Call::Add, "{}", "add takes \"name\": a file name or URL"},
      {Call::Add, "{\"name\":\"\"}", "\"name\" is empty"},
      {Call::Add, "{\"name\":\"a\\u0000b\"}", "\"name\" holds a NUL character"},
      {Call::Add, "{\"name\":[\"a\"]}", "\"name\" is a string, not an array"},
      {Call::Volume, "{}", "this action takes \"volume\""},
      {Call::Volume, "{\"volume\":256}", "\"volume\" takes a whole number from 0 to 255, not 256"},
      {Call::Volume, "{\"volume\":true}", "\"volume\" is a number, not a boolean"},
      {Call::Position, "{\"position\":0}", "\"position\" takes a whole number from 1 to 2147483647, not 0"},
      {Call::EqSet, "{}", "eq takes \"band\" with \"value\", or \"on\", or both"},
      {Call::EqSet, "{\"band\":1}", "\"band\" and \"value\" go together"},
      {Call::EqSet, "{\"value\":1}", "\"band\" and \"value\" go together"},
      {Call::EqSet, "{\"band\":11,\"value\":1}", "\"band\" takes a whole number from 0 to 10, not 11"},
      {Call::EqSet, "{\"band\":0,\"value\":256}", "\"value\" takes a whole number from 0 to 255, not 256"},
      {Call::EqSet, "{\"on\":1}", "\"on\" is a boolean, not a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(Problem(c.call, c.body), c.problem) << c.body;
}
