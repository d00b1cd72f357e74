// The JSON bodies read by RapidJSON's event-driven reader (Debian's rapidjson-dev): the
// grammar, the escapes and the UTF-8 of the text are its; the rules it leaves to its handler
// (one object at the top, no member twice, the depth) and the words of the errors are here.
#include "json_body.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace lyrobe_serve {

namespace {

// The length of the UTF-8 sequence at text[i]: shortest form, no surrogate, at most U+10FFFF;
// 0 when none starts there.
size_t Utf8Length(const char* t, size_t size, size_t i) {
  const unsigned char c = static_cast<unsigned char>(t[i]);
  if (c < 0x80) return 1;
  const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                   : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > size) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  const unsigned char d = static_cast<unsigned char>(t[i + 1]);
  if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
      (c == 0xF4 && d >= 0x90))
    return 0;
  return n;
}

bool IsUtf8(const char* t, size_t size) {
  for (size_t i = 0; i < size;) {
    const size_t n = Utf8Length(t, size, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// RapidJSON's events, kept for the top-level members; the rules it leaves to its handler
// (one object at the top, no member twice, the depth, strings that are UTF-8) refused here.
class Members : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Members> {
 public:
  explicit Members(std::vector<JsonMember>* out) : out_(out) {}

  bool Null() { return Scalar(JsonMember::Null); }
  bool Bool(bool b) {
    if (!Scalar(JsonMember::Bool)) return false;
    if (depth_ == 1) out_->back().boolean = b;
    return true;
  }
  bool RawNumber(const char* text, rapidjson::SizeType n, bool) {
    if (!Scalar(JsonMember::Number)) return false;
    if (depth_ == 1) out_->back().text.assign(text, n);
    return true;
  }
  bool String(const char* text, rapidjson::SizeType n, bool) {
    if (!IsUtf8(text, n)) return Refuse("a lone low surrogate");
    if (!Scalar(JsonMember::String)) return false;
    if (depth_ == 1) out_->back().text.assign(text, n);
    return true;
  }
  bool StartObject() { return Open(JsonMember::Object); }
  bool Key(const char* text, rapidjson::SizeType n, bool) {
    if (!IsUtf8(text, n)) return Refuse("a lone low surrogate");
    if (depth_ != 1) return true;
    const std::string key(text, n);
    for (const auto& m : *out_)
      if (m.key == key) return Refuse("the member \"" + key + "\" twice");
    JsonMember m;
    m.key = key;
    out_->push_back(m);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return --depth_, true; }
  bool StartArray() { return Open(JsonMember::Array); }
  bool EndArray(rapidjson::SizeType) { return --depth_, true; }

  const std::string& refusal() const { return refusal_; }

 private:
  bool Refuse(const std::string& why) {
    refusal_ = why;
    return false;
  }
  bool Scalar(JsonMember::Kind kind) {
    if (depth_ == 0) return Refuse("not a JSON object");
    if (depth_ == 1) out_->back().kind = kind;
    return true;
  }
  bool Open(JsonMember::Kind kind) {
    if (depth_ == 0 && kind != JsonMember::Object) return Refuse("not a JSON object");
    if (depth_ >= 1 && !Scalar(kind)) return false;
    if (++depth_ > kMaxJsonDepth) return Refuse("nested too deep");
    return true;
  }

  std::vector<JsonMember>* out_;
  int depth_ = 0;
  std::string refusal_;
};

// RapidJSON's error as this API words it.
std::string Why(rapidjson::ParseErrorCode code, const std::string& text, size_t offset) {
  using namespace rapidjson;
  switch (code) {
    case kParseErrorDocumentEmpty: return "not a JSON object";
    case kParseErrorDocumentRootNotSingular: return "";
    case kParseErrorValueInvalid: return offset >= text.size() ? "a value is missing" : "not a JSON value";
    case kParseErrorObjectMissName: return "a member name is missing";
    case kParseErrorObjectMissColon: return "':' is missing";
    case kParseErrorObjectMissCommaOrCurlyBracket: return "',' or '}' is missing";
    case kParseErrorArrayMissCommaOrSquareBracket: return "',' or ']' is missing";
    case kParseErrorStringUnicodeEscapeInvalidHex: return "a \\u escape without four hex digits";
    case kParseErrorStringUnicodeSurrogateInvalid: return "a lone high surrogate";
    case kParseErrorStringEscapeInvalid:  // also RapidJSON's word for a control character
      return offset < text.size() && text[offset] != '\\' ? "a control character in a string"
                                                          : "an unknown escape";
    case kParseErrorStringMissQuotationMark: return "a string without its closing quote";
    case kParseErrorStringInvalidEncoding: return "not UTF-8";
    case kParseErrorNumberTooBig: return "a number too big";
    case kParseErrorNumberMissFraction: return "a digit is missing";
    case kParseErrorNumberMissExponent: return "a digit is missing";
    default: return GetParseError_En(code);
  }
}

}  // namespace

bool ParseJsonObject(const std::string& text, std::vector<JsonMember>* members,
                     std::string* error) {
  // RapidJSON takes a NUL byte for the end of its input: one in the body is refused first.
  // No JSON text holds one (in a string it would be a control character).
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) {
    *error = "a NUL byte at byte " + std::to_string(nul);
    return false;
  }
  // The top is an object: anything else is refused where it starts.
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || text[start] != '{') {
    *error = "not a JSON object at byte " + std::to_string(start == std::string::npos ? 0 : start);
    return false;
  }
  std::vector<JsonMember> m;
  Members handler(&m);
  // Read in place, in a copy: strings and numbers are cut out of it, with no allocation of
  // RapidJSON's own.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  rapidjson::Reader reader;
  rapidjson::InsituStringStream stream(copy.data());
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseNumbersAsStringsFlag;
  const rapidjson::ParseResult r = reader.Parse<kFlags>(stream, handler);
  if (!r) {
    const std::string why = r.Code() == rapidjson::kParseErrorTermination
                                ? handler.refusal()
                                : Why(r.Code(), text, r.Offset());
    *error = why.empty() ? "something after the object at its end"
                         : why + " at byte " + std::to_string(r.Offset());
    return false;
  }
  *members = m;
  return true;
}

bool JsonInt32(const JsonMember& m, int32_t* value) {
  if (m.kind != JsonMember::Number) return false;
  const std::string& t = m.text;
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) i = 1;
  if (i >= t.size() || t.size() - i > 10) return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;  // a fraction or an exponent
    v = v * 10 + (t[i] - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

}  // namespace lyrobe_serve
