/*
 * Turns the words of a command line into an Invocation that names its command and holds its
 * options, arguments and their positions. ParseCommandLine takes the leading time-out options off
 * and hands the rest to ParseWords, which reads one command and ends with its count check and
 * CheckArguments. A batch line has no program-wide options, so it fits ParseWords directly, once
 * SplitCommandLine has cut it into words. Each parser resets *out first and stops at the first
 * error, so after a false return *out may be half filled and only *error counts.
 */
#include "command_line.h"

#include <cctype>

#include "checks.h"
#include "commands.h"

namespace lyrobe_cli {

using namespace lyrobe_acts;

namespace {

// A command-line word that is a value, not an option: "-5" and "-1:30" are numbers or times.
bool LooksNegativeValue(const std::string& word) {
  // Only the second character is looked at, so "-5x" also passes as an argument and is left to the
  // command's own check. The cast is needed because isdigit is undefined for a negative char.
  return word.size() > 1 && word[0] == '-' && std::isdigit(static_cast<unsigned char>(word[1]));
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from word being empty, so that "" in the line yields an empty word
  // instead of none.
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c == '\\') {
      size_t n = 0;
      while (i + n < line.size() && line[i + n] == '\\') ++n;
      // Three backslashes and a quote give one backslash and a literal quote, and i moves past all
      // four. With two, one backslash is kept and i stops at the quote, which then opens or closes
      // a quoted part.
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
  // A quote left open is no error: the last word simply runs to the end of the line.
  if (inWord) words.push_back(word);
  return words;
}

bool ParseCommandLine(const std::vector<std::string>& given, Invocation* out, std::string* error) {
  *out = Invocation();
  // Global options come before the command.
  size_t skip = 0;
  // The prefix test also lets in words such as "--timeouts"; these leave the loop unread and
  // ParseWords refuses them as unknown options. When the option is repeated, the last value holds.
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
    // The empty test must come first, since value[0] is read next; "--timeout=" ends here. Signs
    // and the 0x prefix are refused by their spelling, whatever ParseInt32 makes of them.
    if (value.empty() || value[0] == '-' || value[0] == '+' || !ParseInt32(value, &ms) ||
        ms < 0 || value.rfind("0x", 0) == 0) {
      *error = "--timeout takes milliseconds from 0 (0 waits for ever), not \"" + value + "\"";
      return false;
    }
    out->timeoutMs = static_cast<uint32_t>(ms);
  }
  // ParseWords resets *out, so the time-out is carried across the call in a local.
  const uint32_t timeoutMs = out->timeoutMs;
  const std::vector<std::string> argv(given.begin() + static_cast<std::ptrdiff_t>(skip),
                                      given.end());
  if (!ParseWords(argv, out, error)) return false;
  out->timeoutMs = timeoutMs;
  // Positions count from 1 over all the words given: in "--timeout 100 seek 5" the argument is
  // word 2 of the command, and skip 2 makes it word 4.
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
  const Act& c = *out->command;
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
    // A lone "-" is an argument, and so is every word after "--", even "--help".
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
        // The next word is taken as the value whatever it looks like, even with a leading dash;
        // moving i keeps it from being read again as an argument.
        value = argv[++i];
      } else if (!o->valueName && inlineValue) {
        *error = std::string(c.name) + ": " + name + " takes no value";
        return false;
      }
      // For a repeated option, options keeps the last value and optionLists keeps them all in the
      // order given.
      out->options[name] = value;
      out->optionLists[name].push_back(value);
      continue;
    }
    out->args.push_back(w);
    out->positions.push_back(i + 1);
  }
  // "help seek" ends as "seek --help" does: command is seek's record and help is set. Words after
  // the first are dropped.
  if (out->command->isHelp) {
    out->help = true;
    if (!out->args.empty()) {
      const Act* about = FindCommand(out->args[0]);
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
  // Help skips the counts and values, so "seek --help" needs no TIME, but an unknown option has
  // already failed above.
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
