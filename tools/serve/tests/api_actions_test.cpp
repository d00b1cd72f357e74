/*
 * Checks the two steps from a request to an Action: the name in the path finds an act's row, and
 * that row reads the JSON body into typed values. The reader returns an empty text on success and
 * a complete message on refusal. Read is for bodies that must pass and hands back the filled
 * Action; Problem hands back the message for bodies that must not.
 */
#include "api_actions.h"

#include <gtest/gtest.h>

using namespace lyrobe_serve;

namespace {

// The body of POST /api/ACTION, read by the act's row.
Action Read(const char* action, const std::string& body) {
  Action a;
  const lyrobe_acts::Act* act = FindAction(action);
  // EXPECT lets the function go on after a failure, and ASSERT cannot be used in a function that
  // returns a value, so the null check below is what keeps *act from being read through nullptr.
  EXPECT_NE(act, nullptr) << action;
  if (!act) return a;
  const std::string e = ReadActionBody(*act, body, &a);
  EXPECT_EQ(e, "") << body;
  return a;
}

// An unknown action gives "no action", which equals none of the expected messages: a missing row
// shows up as a failed comparison, not as a crash.
std::string Problem(const char* action, const std::string& body) {
  Action a;
  const lyrobe_acts::Act* act = FindAction(action);
  return act ? ReadActionBody(*act, body, &a) : "no action";
}

}  // namespace

TEST(ApiActions, NamesAndMethods) {
  // Each action is the act of the CLI's command of that name, or of the one it says in short.
  const std::pair<const char*, const char*> actions[] = {
      {"play", "play"}, {"pause", "pause"}, {"stop", "stop"},         {"next", "next"},
      {"previous", "prev"}, {"seek", "seek"}, {"add", "add"},          {"volume", "volume"},
      {"position", "pos"}, {"eq", "eq"}};
  // The first of each pair is the name in the path, the second the act's own name. They differ for
  // "previous" (prev) and "position" (pos), and the short "prev" is refused as a path name further
  // down.
  for (const auto& a : actions) {
    const lyrobe_acts::Act* act = FindAction(a.first);
    ASSERT_NE(act, nullptr) << a.first;
    EXPECT_STREQ(act->name, a.second);
    EXPECT_NE(act->http.call, nullptr) << a.first;
  }
  // Lookup is by exact spelling and by kind: "status" can only be read, and "Play" fails on its
  // capital letter.
  EXPECT_EQ(FindAction("status"), nullptr);
  EXPECT_EQ(FindAction("Play"), nullptr);
  EXPECT_EQ(FindAction("prev"), nullptr);
  EXPECT_EQ(FindAction("toggle"), nullptr);  // an act of the command line only
  ASSERT_NE(FindReading("status"), nullptr);
  EXPECT_STREQ(FindReading("status")->name, "status");
  ASSERT_NE(FindReading("eq"), nullptr);
  // Compares the pointers, so both lookups must reach the same row and not two equal ones.
  EXPECT_EQ(FindReading("eq"), FindAction("eq"));  // one act: GET reads it, POST sets it
  EXPECT_NE(FindReading("eq")->http.read, nullptr);
  EXPECT_EQ(FindReading("play"), nullptr);
}

TEST(ApiActions, ReadsEachBody) {
  // An empty body counts as an object without members, and blanks around the braces are accepted.
  EXPECT_STREQ(Read("play", "").act->name, "play");
  EXPECT_STREQ(Read("next", " {} ").act->name, "next");
  Action a = Read("seek", R"({"ms":90000})");
  // Presence is asked apart from the value, since a number alone could not tell a member that was
  // left out from one that was sent as 0.
  EXPECT_FALSE(a.values.has("relative"));
  EXPECT_EQ(a.values.number("ms"), 90000);
  a = Read("seek", R"({"relative":-5000})");
  EXPECT_TRUE(a.values.has("relative"));
  EXPECT_FALSE(a.values.has("ms"));
  EXPECT_EQ(a.values.number("relative"), -5000);
  // The raw string holds JSON escapes: each doubled backslash in the body decodes to one, so the
  // value is C:\music\a b.mp3.
  EXPECT_EQ(Read("add", R"({"name":"C:\\music\\a b.mp3"})").values.text("name"), "C:\\music\\a b.mp3");
  EXPECT_EQ(Read("volume", R"({"volume":255})").values.number("volume"), 255);
  EXPECT_EQ(Read("position", R"({"position":3})").values.number("position"), 3);
  a = Read("eq", R"({"band":9,"value":40})");
  EXPECT_EQ(a.values.number("band"), 9);
  EXPECT_EQ(a.values.number("value"), 40);
  EXPECT_FALSE(a.values.has("on"));
  a = Read("eq", R"({"on":true})");
  EXPECT_FALSE(a.values.has("band"));
  EXPECT_TRUE(a.values.has("on"));
  EXPECT_TRUE(a.values.flag("on"));
  // The upper end of "band" with the lowest "value", and an "on" that is present but false: has
  // must say true where flag says false.
  a = Read("eq", R"({"band":10,"value":0,"on":false})");
  EXPECT_EQ(a.values.number("band"), 10);
  EXPECT_TRUE(a.values.has("on"));
  EXPECT_FALSE(a.values.flag("on"));
}

TEST(ApiActions, RefusesEachWrongBody) {
  struct Case {
    const char* action;
    const char* body;
    const char* problem;
  };
  const Case cases[] = {
      {"play", "{\"x\":1}", "unknown member \"x\" (this action takes none)"},
      {"play", "[]", "the body is not a JSON object: not a JSON object at byte 0"},
      {"play", "play", "the body is not a JSON object: not a JSON object at byte 0"},
      {"seek", "{}", "seek takes one of \"ms\" (a time) or \"relative\" (a jump)"},
      {"seek", "{\"ms\":1,\"relative\":1}", "seek takes one of \"ms\" (a time) or \"relative\" (a jump)"},
      {"seek", "{\"ms\":-1}", "\"ms\" takes a whole number from 0 to 2147483647, not -1"},
      {"seek", "{\"ms\":1.5}", "\"ms\" takes a whole number from 0 to 2147483647, not 1.5"},
      {"seek", "{\"ms\":\"1\"}", "\"ms\" is a number, not a string"},
      {"seek", "{\"to\":1}", "unknown member \"to\" (it takes \"ms\", \"relative\")"},
      {"add", "{}", "add takes \"name\": a file name or URL"},
      {"add", "{\"name\":\"\"}", "\"name\" is empty"},
      {"add", "{\"name\":\"a\\u0000b\"}", "\"name\" holds a NUL character"},
      {"add", "{\"name\":[\"a\"]}", "\"name\" is a string, not an array"},
      {"volume", "{}", "this action takes \"volume\""},
      {"volume", "{\"volume\":256}", "\"volume\" takes a whole number from 0 to 255, not 256"},
      {"volume", "{\"volume\":true}", "\"volume\" is a number, not a boolean"},
      {"position", "{\"position\":0}", "\"position\" takes a whole number from 1 to 2147483647, not 0"},
      {"eq", "{}", "eq takes \"band\" with \"value\", or \"on\", or both"},
      {"eq", "{\"band\":1}", "\"band\" and \"value\" go together"},
      {"eq", "{\"value\":1}", "\"band\" and \"value\" go together"},
      {"eq", "{\"band\":11,\"value\":1}", "\"band\" takes a whole number from 0 to 10, not 11"},
      {"eq", "{\"band\":0,\"value\":256}", "\"value\" takes a whole number from 0 to 255, not 256"},
      {"eq", "{\"on\":1}", "\"on\" is a boolean, not a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(Problem(c.action, c.body), c.problem) << c.body;
}
