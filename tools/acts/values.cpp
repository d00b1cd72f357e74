#include "parse.h"

#include "checks.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace lyrobe_cli {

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

// A command-line word that is a value, not an option: "-5" and "-1:30" are numbers or times.
bool LooksNegativeValue(const std::string& word) {
  return word.size() > 1 && word[0] == '-' && std::isdigit(static_cast<unsigned char>(word[1]));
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

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c == '\\') {
      size_t n = 0;
      while (i + n < line.size() && line[i + n] == '\\') ++n;
      if (i + n < line.size() && line[i + n] == '"') {
        word.append(n / 2, '\\');
        if (n % 2) {
          word += '"';
          i += n + 1;
        } else {
          i += n;  // the quote itself is read next
        }
      } else {
        word.append(n, '\\');
        i += n;
      }
      inWord = true;
    } else if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
    } else {
      word += c;
      inWord = true;
      ++i;
    }
  }
  if (inWord) words.push_back(word);
  return words;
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

bool ParseCommandLine(const std::vector<std::string>& given, Invocation* out, std::string* error) {
  *out = Invocation();
  // Global options come before the command.
  size_t skip = 0;
  while (skip < given.size() && given[skip].rfind("--timeout", 0) == 0) {
    const std::string& w = given[skip];
    std::string value;
    if (w == "--timeout") {
      if (skip + 1 >= given.size()) {
        *error = "--timeout needs a value MS (try: lyrobe --help)";
        return false;
      }
      value = given[skip + 1];
      skip += 2;
    } else if (w.rfind("--timeout=", 0) == 0) {
      value = w.substr(10);
      skip += 1;
    } else {
      break;
    }
    int32_t ms = -1;
    if (value.empty() || value[0] == '-' || value[0] == '+' || !ParseInt32(value, &ms) ||
        ms < 0 || value.rfind("0x", 0) == 0) {
      *error = "--timeout takes milliseconds from 0 (0 waits for ever), not \"" + value + "\"";
      return false;
    }
    out->timeoutMs = static_cast<uint32_t>(ms);
  }
  const uint32_t timeoutMs = out->timeoutMs;
  const std::vector<std::string> argv(given.begin() + static_cast<std::ptrdiff_t>(skip),
                                      given.end());
  if (!ParseWords(argv, out, error)) return false;
  out->timeoutMs = timeoutMs;
  for (auto& p : out->positions) p += skip;
  return true;
}

bool ParseWords(const std::vector<std::string>& argv, Invocation* out, std::string* error) {
  *out = Invocation();
  if (argv.empty()) {
    *error = "no command given (try: lyrobe --help)";
    return false;
  }
  const std::string& first = argv[0];
  if (first == "--help" || first == "-h") {
    out->help = true;
    if (argv.size() > 1) {
      out->command = FindCommand(argv[1]);
      if (!out->command) {
        *error = "unknown command \"" + argv[1] + "\" (try: lyrobe --help)";
        return false;
      }
    }
    return true;
  }
  if (first == "--timeout" || first.rfind("--timeout=", 0) == 0) {  // only a batch line
    *error = "a batch line takes no --timeout: it goes before batch, for every line "
             "(lyrobe --timeout MS batch)";
    return false;
  }
  if (first.size() > 1 && first[0] == '-') {
    *error = "unknown option \"" + first + "\" (try: lyrobe --help)";
    return false;
  }
  out->command = FindCommand(first);
  if (!out->command) {
    *error = "unknown command \"" + first + "\" (try: lyrobe --help)";
    return false;
  }
  const Command& c = *out->command;
  bool optionsEnd = false;
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string& w = argv[i];
    if (!optionsEnd && w == "--") {
      optionsEnd = true;
      continue;
    }
    if (!optionsEnd && (w == "--help" || w == "-h")) {
      out->help = true;
      continue;
    }
    if (!optionsEnd && w.size() > 1 && w[0] == '-' && !LooksNegativeValue(w)) {
      std::string name = w, value;
      size_t eq = w.find('=');
      bool inlineValue = eq != std::string::npos;
      if (inlineValue) {
        name = w.substr(0, eq);
        value = w.substr(eq + 1);
      }
      const OptionSpec* o = c.option(name);
      if (!o) {
        *error = std::string(c.name) + ": unknown option \"" + name + "\"";
        if (name == "--timeout")  // the global option, given after the command
          *error += std::string(" (the time-out goes before the command: lyrobe --timeout MS ") +
                    c.name + " ...)";
        return false;
      }
      if (o->valueName && !inlineValue) {
        if (i + 1 >= argv.size()) {
          *error = std::string(c.name) + ": " + name + " needs a value " + o->valueName;
          return false;
        }
        value = argv[++i];
      } else if (!o->valueName && inlineValue) {
        *error = std::string(c.name) + ": " + name + " takes no value";
        return false;
      }
      out->options[name] = value;
      out->optionLists[name].push_back(value);
      continue;
    }
    out->args.push_back(w);
    out->positions.push_back(i + 1);
  }
  if (out->command->isHelp) {
    out->help = true;
    if (!out->args.empty()) {
      const Command* about = FindCommand(out->args[0]);
      if (!about) {
        *error = "unknown command \"" + out->args[0] + "\" (try: lyrobe --help)";
        return false;
      }
      out->command = about;
    } else {
      out->command = nullptr;
    }
    out->args.clear();
    out->positions.clear();
    return true;
  }
  if (out->help) return true;
  const int n = static_cast<int>(out->args.size());
  if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs)) {
    if (c.maxArgs == 0)
      *error = std::string(c.name) + " takes no arguments";
    else if (n < c.minArgs)
      *error = std::string(c.name) + ": missing argument";
    else
      *error = std::string(c.name) + ": too many arguments";
    *error += std::string(" (usage: lyrobe ") + c.synopsis + ")";
    return false;
  }
  return CheckArguments(out, error);
}

}  // namespace lyrobe_cli
