#include "values.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace lyrobe_acts {

namespace {

bool IsDigits(const std::string& s, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Unsigned decimal of s[from, to) into *v; false when empty, not digits or above limit.
bool Decimal(const std::string& s, size_t from, size_t to, int64_t limit, int64_t* v) {
  if (!IsDigits(s, from, to)) return false;
  int64_t n = 0;
  const auto r = std::from_chars(s.data() + from, s.data() + to, n);
  if (r.ec != std::errc() || r.ptr != s.data() + to || n > limit) return false;
  *v = n;
  return true;
}

}  // namespace

bool ParseInt32(const std::string& text, int32_t* value) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    if (text.size() > 10) return false;
    for (size_t i = 2; i < text.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    uint32_t n = 0;
    const auto r = std::from_chars(text.data() + 2, text.data() + text.size(), n, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    *value = static_cast<int32_t>(n);
    return true;
  }
  size_t from = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    from = 1;
  }
  int64_t n;
  if (!Decimal(text, from, text.size(), negative ? 2147483648LL : 2147483647LL, &n)) return false;
  *value = static_cast<int32_t>(negative ? -n : n);
  return true;
}

bool ParseUint32(const std::string& text, uint32_t* value) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    int32_t pattern = 0;
    if (!ParseInt32(text, &pattern)) return false;
    *value = static_cast<uint32_t>(pattern);
    return true;
  }
  int64_t n;
  const size_t from = !text.empty() && text[0] == '+' ? 1 : 0;
  if (!Decimal(text, from, text.size(), 4294967295LL, &n)) return false;
  *value = static_cast<uint32_t>(n);
  return true;
}

bool ParseByte(const std::string& text, uint32_t* value) {
  int64_t n;
  if (!Decimal(text, 0, text.size(), 255, &n)) return false;
  *value = static_cast<uint32_t>(n);
  return true;
}

bool ParseTime(const std::string& text, int32_t* ms) {
  size_t from = 0;
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    from = 1;
  }
  size_t end = text.size();
  // Fraction of a second: ".m", ".mm" or ".mmm".
  int64_t fraction = 0;
  size_t dot = text.find('.', from);
  if (dot != std::string::npos) {
    size_t digits = end - dot - 1;
    if (digits < 1 || digits > 3 || !Decimal(text, dot + 1, end, 999, &fraction)) return false;
    for (size_t i = digits; i < 3; ++i) fraction *= 10;
    end = dot;
  }
  // Fields separated by ':': one (ms, or seconds when a fraction follows), two or three.
  std::vector<std::pair<size_t, size_t>> fields;
  size_t start = from;
  for (size_t i = from; i <= end; ++i) {
    if (i == end || text[i] == ':') {
      fields.push_back({start, i});
      start = i + 1;
    }
  }
  const int64_t kMax = 2147483648LL;  // |INT32_MIN|; checked against the sign below
  int64_t total = 0;
  if (fields.size() == 1) {
    int64_t n;
    if (!Decimal(text, fields[0].first, fields[0].second, kMax, &n)) return false;
    if (dot != std::string::npos) return false;  // a lone number is milliseconds, no fraction
    total = n;
  } else if (fields.size() == 2 || fields.size() == 3) {
    int64_t hours = 0, minutes, seconds;
    size_t f = 0;
    if (fields.size() == 3) {
      if (!Decimal(text, fields[0].first, fields[0].second, 596, &hours)) return false;
      f = 1;
      if (fields[f].second - fields[f].first != 2) return false;
      if (!Decimal(text, fields[f].first, fields[f].second, 59, &minutes)) return false;
    } else {
      if (!Decimal(text, fields[0].first, fields[0].second, 35791, &minutes)) return false;
    }
    const auto& s = fields[f + 1];
    if (s.second - s.first != 2 || !Decimal(text, s.first, s.second, 59, &seconds)) return false;
    total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
  } else {
    return false;
  }
  if (total > (negative ? kMax : kMax - 1)) return false;
  *ms = static_cast<int32_t>(negative ? -total : total);
  return true;
}

bool ParseOnOff(const std::string& text, bool* on) {
  if (text == "on" || text == "1" || text == "yes" || text == "true") {
    *on = true;
    return true;
  }
  if (text == "off" || text == "0" || text == "no" || text == "false") {
    *on = false;
    return true;
  }
  return false;
}

std::string JoinArgs(const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ' ';
    out += args[i];
  }
  return out;
}

bool ParseRelativeTime(const std::string& text, int* sign, int64_t* ms) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return false;
  if (text[1] == '-' || text[1] == '+') return false;
  // Read with a minus sign, so that every magnitude up to 2^31 milliseconds is taken.
  int32_t negative = 0;
  if (!ParseTime("-" + text.substr(1), &negative)) return false;
  *ms = -static_cast<int64_t>(negative);
  *sign = text[0] == '+' ? 1 : -1;
  return true;
}

}  // namespace lyrobe_acts
