// The JSON bodies of the API's actions: one JSON object (RFC 8259, strictly: no comments, no
// trailing commas, no duplicate member, UTF-8 only, no lone surrogate), read by RapidJSON
// into its top-level members. Pure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lyrobe_serve {

struct JsonMember {
  enum Kind { Null, Bool, Number, String, Array, Object };
  std::string key;    // UTF-8, escapes decoded
  Kind kind = Null;
  bool boolean = false;
  std::string text;   // a number's literal; a string's UTF-8 value, escapes decoded
};

// Reads text (UTF-8) as one JSON object with nothing but white space around it; nesting up to
// kMaxJsonDepth levels. False with *error one line saying what and where (the byte offset at
// which the reader found it: an escape's backslash, a string's end for a lone low surrogate).
constexpr int kMaxJsonDepth = 32;
bool ParseJsonObject(const std::string& text, std::vector<JsonMember>* members,
                     std::string* error);

// A number member that is a whole number within 32 bits, written without fraction or
// exponent ("12", "-3").
bool JsonInt32(const JsonMember& m, int32_t* value);

}  // namespace lyrobe_serve
