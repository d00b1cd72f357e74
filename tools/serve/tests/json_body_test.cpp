/*
 * Checks the strict reader of request bodies. ParseJsonObject takes exactly one object and lists
 * its top-level members with key, kind and text, or fails with a message that mostly ends in a
 * byte offset counted from 0; JsonInt32 then turns a number's text into 32 bits. The helpers
 * Members and Error each assert their outcome, so a test that uses one also checks whether the
 * text was accepted.
 */
#include "json_body.h"

#include <gtest/gtest.h>

using namespace lyrobe_serve;

namespace {

std::vector<JsonMember> Members(const std::string& text) {
  std::vector<JsonMember> m;
  std::string error;
  EXPECT_TRUE(ParseJsonObject(text, &m, &error)) << text << ": " << error;
  return m;
}

std::string Error(const std::string& text) {
  std::vector<JsonMember> m;
  std::string error;
  EXPECT_FALSE(ParseJsonObject(text, &m, &error)) << text;
  return error;
}

}  // namespace

TEST(JsonBody, ReadsTopLevelMembersOfEachKind) {
  // Blanks around tokens and a line end after the object are allowed. A nested array or object
  // counts as one member of its kind, so this text gives eight members.
  const auto m = Members(" {\"a\":1, \"b\" : -2.5e3,\"c\":true,\"d\":false,\"e\":null,"
                         "\"f\":\"x\",\"g\":[1,[2,{}]],\"h\":{\"i\":{}}}\r\n");
  ASSERT_EQ(m.size(), 8u);
  EXPECT_EQ(m[0].key, "a");
  EXPECT_EQ(m[0].kind, JsonMember::Number);
  EXPECT_EQ(m[0].text, "1");
  // A number is kept as it was written, not converted, so the exponent form survives.
  EXPECT_EQ(m[1].text, "-2.5e3");
  EXPECT_EQ(m[2].kind, JsonMember::Bool);
  EXPECT_TRUE(m[2].boolean);
  EXPECT_FALSE(m[3].boolean);
  EXPECT_EQ(m[4].kind, JsonMember::Null);
  EXPECT_EQ(m[5].kind, JsonMember::String);
  EXPECT_EQ(m[5].text, "x");
  EXPECT_EQ(m[6].kind, JsonMember::Array);
  EXPECT_EQ(m[7].kind, JsonMember::Object);
  EXPECT_TRUE(Members("{}").empty());
  // A whole number beyond 64 bits is read as its text, never rounded: whoever takes it judges
  // it. A number beyond a double's exponent is refused by the reader.
  const auto big = Members("{\"n\":123456789012345678901234567890}");
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].text, "123456789012345678901234567890");
  int32_t v = 0;
  EXPECT_FALSE(JsonInt32(big[0], &v));
  EXPECT_EQ(Error("{\"e\":1e400}"), "a number too big at byte 5");
  // A member's name may come again inside a nested object.
  EXPECT_EQ(Members("{\"a\":{\"a\":1,\"b\":[{\"a\":2}]}}").size(), 1u);
}

TEST(JsonBody, DecodesStringsToUtf8) {
  struct Case {
    const char* json;
    std::string value;
  };
  // The surrogate pair combines as 0x10000 + 0x3C * 0x400 + 0x3B5 = U+1F3B5, four bytes in UTF-8.
  // The NUL row needs the (count, char) constructor, because a plain literal would end at the NUL
  // and compare as empty.
  const Case cases[] = {
      {R"({"s":"a\"b\\c\/d\b\f\n\r\t"})", "a\"b\\c/d\b\f\n\r\t"},
      {R"({"s":"\u0041\u00e9\u20ac"})", "A\xC3\xA9\xE2\x82\xAC"},
      {R"({"s":"\ud83c\udfb5"})", "\xF0\x9F\x8E\xB5"},  // a surrogate pair
      {"{\"s\":\"\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F\"}", "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F"},
      {R"({"s":"\u0000"})", std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    const auto m = Members(c.json);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, c.value) << c.json;
  }
  // Keys are decoded like values, so an escaped spelling of a name is still found under that name.
  EXPECT_EQ(Members(R"({"\u0061":1})")[0].key, "a");
}

TEST(JsonBody, RefusesWhatIsNotOneStrictObject) {
  struct Case {
    std::string json;
    std::string error;
  };
  // Most offsets point at the byte where reading failed; for text that stops early that is its
  // length ({"a":1 gives 6). A repeated name is reported just past its closing quote, byte 10 in
  // {"a":1,"a":2}. 01 fails at its second digit, because a leading 0 already ends the number. The
  // rows with a NUL give their length, since the constructor would otherwise cut the text there.
  const Case cases[] = {
      {"", "not a JSON object at byte 0"},
      {"[]", "not a JSON object at byte 0"},
      {"1", "not a JSON object at byte 0"},
      {"{", "a member name is missing at byte 1"},
      {"{\"a\":1", "',' or '}' is missing at byte 6"},
      {"{\"a\":1,}", "a member name is missing at byte 7"},
      {"{\"a\" 1}", "':' is missing at byte 5"},
      {"{a:1}", "a member name is missing at byte 1"},
      {"{\"a\":1}{}", "something after the object at its end"},
      {"{\"a\":1,\"a\":2}", "the member \"a\" twice at byte 10"},
      {"{\"a\":01}", "',' or '}' is missing at byte 6"},
      {"{\"a\":1.}", "a digit is missing at byte 7"},
      {"{\"a\":-}", "not a JSON value at byte 6"},
      {"{\"a\":+1}", "not a JSON value at byte 5"},
      {"{\"a\":tru}", "not a JSON value at byte 8"},
      {"{\"a\":NaN}", "not a JSON value at byte 5"},
      {"{\"a\":\"x}", "a string without its closing quote at byte 8"},
      {"{\"a\":\"\x01\"}", "a control character in a string at byte 6"},
      {"{\"a\":\"\\x\"}", "an unknown escape at byte 6"},
      {"{\"a\":\"\\u12\"}", "a \\u escape without four hex digits at byte 6"},
      {"{\"a\":\"\\udc00\"}", "a lone low surrogate at byte 13"},
      {"{\"a\":\"\\ud800\"}", "a lone high surrogate at byte 6"},
      {"{\"a\":\"\\ud800\\u0041\"}", "a lone high surrogate at byte 6"},
      {"{\"a\":\"\xC3\"}", "not UTF-8 at byte 6"},
      {"{\"a\":\"\xC0\xAF\"}", "not UTF-8 at byte 6"},        // an overlong '/'
      {"{\"a\":\"\xED\xA0\x80\"}", "not UTF-8 at byte 6"},    // a surrogate in UTF-8
      {"{\"a\":\"\xF4\x90\x80\x80\"}", "not UTF-8 at byte 6"}, // beyond U+10FFFF
      {"{\"a\":[1,]}", "not a JSON value at byte 8"},
      {"{\"a\":/*x*/1}", "not a JSON value at byte 5"},
      {std::string("{\"a\":1}\0", 8), "a NUL byte at byte 7"},  // no end of the text for the reader
      {std::string("{\"a\":\"x\0y\"}", 11), "a NUL byte at byte 7"},
      {"{\"a\":1,\"b\":{\"a\":2},\"a\":3}", "the member \"a\" twice at byte 22"},  // at the top only
  };
  for (const auto& c : cases) EXPECT_EQ(Error(c.json), c.error) << c.json;
}

TEST(JsonBody, BoundsItsNesting) {
  std::string deep = "{\"a\":";
  for (int i = 0; i < kMaxJsonDepth; ++i) deep += "[";
  for (int i = 0; i < kMaxJsonDepth; ++i) deep += "]";
  // The outer object is a level too, so kMaxJsonDepth arrays inside it go one beyond the bound,
  // and one array fewer, below, just fits. Only the start of the message is compared, as its
  // offset moves with the bound.
  EXPECT_EQ(Error(deep + "}").find("nested too deep"), 0u);
  std::string fits = "{\"a\":";
  for (int i = 0; i < kMaxJsonDepth - 1; ++i) fits += "[";
  for (int i = 0; i < kMaxJsonDepth - 1; ++i) fits += "]";
  EXPECT_EQ(Members(fits + "}").size(), 1u);
  // Far beyond the bound: refused, not a stack overflow.
  EXPECT_FALSE(Error("{\"a\":" + std::string(100000, '[')).empty());
}

TEST(JsonBody, WholeNumbersWithin32Bits) {
  struct Case {
    const char* literal;
    bool ok;
    int32_t value;
  };
  // The spelling matters, not just the value: 1.0 and 1e3 are whole in value but refused for their
  // point and exponent. On both sides the last number that fits stands beside the first that does
  // not.
  const Case cases[] = {
      {"0", true, 0},           {"-0", true, 0},        {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"12345678901", false, 0}, {"1.0", false, 0},     {"1e3", false, 0},
  };
  for (const auto& c : cases) {
    JsonMember m;
    m.kind = JsonMember::Number;
    m.text = c.literal;
    // No row expects -7, so a call that returns true without writing the value fails the
    // comparison.
    int32_t v = -7;
    EXPECT_EQ(JsonInt32(m, &v), c.ok) << c.literal;
    if (c.ok) EXPECT_EQ(v, c.value) << c.literal;
  }
  // The text alone would be a valid number; the kind is what makes this one refused.
  JsonMember s;
  s.kind = JsonMember::String;
  s.text = "1";
  int32_t v = 0;
  EXPECT_FALSE(JsonInt32(s, &v));
}
