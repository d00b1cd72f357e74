#include "json_body.h"

namespace lyrobe_serve {

namespace {

class Reader {
 public:
  explicit Reader(const std::string& t) : t_(t) {}

  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(i_);
    return false;
  }
  const std::string& error() const { return error_; }

  void Blank() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
      ++i_;
  }
  bool AtEnd() {
    Blank();
    return i_ == t_.size();
  }
  bool Eat(char c) {
    Blank();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Word(const char* w) {
    size_t k = 0;
    while (w[k] && i_ + k < t_.size() && t_[i_ + k] == w[k]) ++k;
    if (w[k]) return Fail("not a JSON value");
    i_ += k;
    return true;
  }

  // A value; the top-level member's kind and text go to *m (nullptr inside).
  bool Value(JsonMember* m, int depth) {
    Blank();
    if (i_ >= t_.size()) return Fail("a value is missing");
    const char c = t_[i_];
    JsonMember scratch;
    JsonMember& v = m ? *m : scratch;
    if (c == '{') {
      v.kind = JsonMember::Object;
      return Object(nullptr, depth + 1);
    }
    if (c == '[') {
      v.kind = JsonMember::Array;
      return Array(depth + 1);
    }
    if (c == '"') {
      v.kind = JsonMember::String;
      return String(&v.text);
    }
    if (c == 't') {
      v.kind = JsonMember::Bool;
      v.boolean = true;
      return Word("true");
    }
    if (c == 'f') {
      v.kind = JsonMember::Bool;
      v.boolean = false;
      return Word("false");
    }
    if (c == 'n') {
      v.kind = JsonMember::Null;
      return Word("null");
    }
    v.kind = JsonMember::Number;
    return Number(&v.text);
  }

  bool Object(std::vector<JsonMember>* members, int depth) {
    if (depth > kMaxJsonDepth) return Fail("nested too deep");
    if (!Eat('{')) return Fail("not a JSON object");
    std::vector<std::string> keys;
    if (Eat('}')) return true;
    for (;;) {
      Blank();
      JsonMember m;
      if (i_ >= t_.size() || t_[i_] != '"') return Fail("a member name is missing");
      if (!String(&m.key)) return false;
      if (members) {
        for (const auto& k : *members)
          if (k.key == m.key) return Fail("the member \"" + m.key + "\" twice");
      }
      if (!Eat(':')) return Fail("':' is missing");
      if (!Value(members ? &m : nullptr, depth)) return false;
      if (members) members->push_back(m);
      if (Eat(',')) continue;
      if (Eat('}')) return true;
      return Fail("',' or '}' is missing");
    }
  }

  bool Array(int depth) {
    if (depth > kMaxJsonDepth) return Fail("nested too deep");
    Eat('[');
    if (Eat(']')) return true;
    for (;;) {
      if (!Value(nullptr, depth)) return false;
      if (Eat(',')) continue;
      if (Eat(']')) return true;
      return Fail("',' or ']' is missing");
    }
  }

  bool Number(std::string* out) {
    const size_t start = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    if (i_ >= t_.size() || !Digit(t_[i_])) return Fail("not a JSON value");
    if (t_[i_] == '0') {
      ++i_;
    } else {
      while (i_ < t_.size() && Digit(t_[i_])) ++i_;
    }
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      if (i_ >= t_.size() || !Digit(t_[i_])) return Fail("a digit is missing");
      while (i_ < t_.size() && Digit(t_[i_])) ++i_;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (i_ >= t_.size() || !Digit(t_[i_])) return Fail("a digit is missing");
      while (i_ < t_.size() && Digit(t_[i_])) ++i_;
    }
    *out = t_.substr(start, i_ - start);
    return true;
  }

  bool String(std::string* out) {
    ++i_;  // the opening quote
    out->clear();
    while (i_ < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return Fail("a control character in a string");
      if (c == '\\') {
        if (!Escape(out)) return false;
        continue;
      }
      if (c < 0x80) {
        *out += static_cast<char>(c);
        ++i_;
        continue;
      }
      const size_t n = Utf8Length(i_);
      if (n == 0) return Fail("not UTF-8");
      out->append(t_, i_, n);
      i_ += n;
    }
    return Fail("a string without its closing quote");
  }

 private:
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // The length of the UTF-8 sequence at i: shortest form, no surrogate, at most U+10FFFF.
  size_t Utf8Length(size_t i) const {
    const unsigned char c = static_cast<unsigned char>(t_[i]);
    const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > t_.size()) return 0;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(t_[i + k]) & 0xC0) != 0x80) return 0;
    const unsigned char d = static_cast<unsigned char>(t_[i + 1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d >= 0x90))
      return 0;
    return n;
  }

  bool Hex4(unsigned* value) {
    *value = 0;
    for (int k = 0; k < 4; ++k) {
      if (i_ >= t_.size()) return Fail("a \\u escape cut short");
      const char c = t_[i_++];
      int h = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (h < 0) return Fail("a \\u escape without four hex digits");
      *value = *value * 16 + static_cast<unsigned>(h);
    }
    return true;
  }

  static void PutUtf8(unsigned cp, std::string* out) {
    if (cp < 0x80) {
      *out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      *out += static_cast<char>(0xC0 | cp >> 6);
      *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out += static_cast<char>(0xE0 | cp >> 12);
      *out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *out += static_cast<char>(0xF0 | cp >> 18);
      *out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      *out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Escape(std::string* out) {
    ++i_;  // the backslash
    if (i_ >= t_.size()) return Fail("an escape cut short");
    const char c = t_[i_++];
    switch (c) {
      case '"': *out += '"'; return true;
      case '\\': *out += '\\'; return true;
      case '/': *out += '/'; return true;
      case 'b': *out += '\b'; return true;
      case 'f': *out += '\f'; return true;
      case 'n': *out += '\n'; return true;
      case 'r': *out += '\r'; return true;
      case 't': *out += '\t'; return true;
      case 'u': break;
      default: return Fail("an unknown escape");
    }
    unsigned cp = 0;
    if (!Hex4(&cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a lone low surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      unsigned low = 0;
      if (i_ + 1 >= t_.size() || t_[i_] != '\\' || t_[i_ + 1] != 'u')
        return Fail("a lone high surrogate");
      i_ += 2;
      if (!Hex4(&low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    PutUtf8(cp, out);
    return true;
  }

  const std::string& t_;
  size_t i_ = 0;
  std::string error_;
};

}  // namespace

bool ParseJsonObject(const std::string& text, std::vector<JsonMember>* members,
                     std::string* error) {
  Reader r(text);
  std::vector<JsonMember> m;
  if (!r.Object(&m, 1) || !r.AtEnd()) {
    *error = r.error().empty() ? "something after the object at its end" : r.error();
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
