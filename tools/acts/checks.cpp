/*
 * Judges the words of one command line and turns them into typed values before the player is
 * involved. CheckArguments resets the invocation's values, calls the check named in the command's
 * row, and wraps any complaint with the command's name and usage. A check returns "" when the
 * words fit and a short fault otherwise, writing numbers and switches into CommandValues on the
 * way. Several checks read args[0] at once, so the argument counts of the row have to be tested
 * before they run.
 */
#include "checks.h"

#include <cctype>

#include "export_rows.h"
#include "format.h"

namespace lyrobe_acts {

namespace {

// An option that was not given passes and leaves *v as it was, so the default in CommandValues
// stands. Both ends of the range are allowed. After false, *v may already hold the number that was
// out of range: --interval 5 can leave 5 there.
bool IntOption(const Invocation& inv, const char* name, int32_t lo, int32_t hi, int32_t* v) {
  auto it = inv.options.find(name);
  if (it == inv.options.end()) return true;
  return ParseInt32(it->second, v) && *v >= lo && *v <= hi;
}

// A word written as a number (an optional sign, then digits, or 0x and hexadecimal digits),
// whatever its range.
bool LooksNumeric(const std::string& w) {
  // Skips one sign, so "-0x1F" is tested from its "0x" on.
  size_t i = !w.empty() && (w[0] == '-' || w[0] == '+') ? 1 : 0;
  // The prefix counts only with something after it. A bare "0x" is read as decimal and fails at
  // the "x".
  const bool hex = w.size() > i + 2 && w[i] == '0' && (w[i + 1] == 'x' || w[i + 1] == 'X');
  if (hex) i += 2;
  // Catches the empty word and a lone sign.
  if (i >= w.size()) return false;
  for (; i < w.size(); ++i) {
    // The character tests of <cctype> are undefined for negative values, which a plain char above
    // 0x7F can be.
    const unsigned char c = static_cast<unsigned char>(w[i]);
    if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
  }
  return true;
}

bool Modifier(const Invocation& inv) { return inv.has("--ctrl") || inv.has("--shift"); }

// --json and --format of status and follow.
std::string CheckTemplateOption(const Invocation& inv) {
  // The template is read with at(), which throws for a missing key, so this return has to come
  // first.
  if (!inv.has("--format")) return "";
  std::string fault;
  if (inv.has("--json")) return "--json and --format exclude each other";
  if (!CheckTemplate(inv.options.at("--format"), &fault)) return "--format: " + fault;
  return "";
}

}  // namespace

// call EXPORT ARG...: the export by name, its words counted and its numbers read.
std::string CheckCall(const Invocation& inv, CommandValues* v) {
  // Fills callRow with the export's row and callNumbers with its numeric arguments alone, in
  // parameter order. Text arguments are only counted here and stay in args. For (int32_t,
  // uint32_t, char*, int32_t) three words are wanted, so args holds four with the export's name,
  // and callNumbers ends with three entries.
  const auto& a = inv.args;
  if (a.empty()) return inv.has("--list") ? "" : "name an export (lyrobe call --list)";
  v->callRow = FindExport(a[0]);
  if (v->callRow < 0) return "no export named \"" + a[0] + "\" (lyrobe call --list)";
  const ExportInfo& e = Exports()[static_cast<size_t>(v->callRow)];
  const size_t wanted = WordsTaken(e);
  if (a.size() - 1 != wanted)
    return std::string(e.name) + " takes " + std::to_string(wanted) +
           " argument(s): " + ParamList(e);
  // Walks the words separately from the parameters, because a buffer or variable parameter uses up
  // no word.
  size_t next = 1;
  v->callNumbers.clear();
  for (size_t i = 0; i < e.kinds.size(); ++i) {
    const ParamKind k = e.kinds[i];
    if (!TakesWord(k)) continue;
    const std::string& word = a[next++];
    if (k != ParamKind::Signed && k != ParamKind::Unsigned) continue;
    // Kept apart from the range test below, so that "abc" is called no number while 4294967296 is
    // told the range of its parameter.
    if (!LooksNumeric(word)) return "not a number: " + word;
    // Each number in the range of its parameter's own type: an unsigned one takes no sign.
    uint32_t n = 0;
    int32_t signedValue = 0;
    const bool fits = k == ParamKind::Unsigned ? ParseUint32(word, &n)
                                               : ParseInt32(word, &signedValue);
    // next has already moved on, so next - 1 counts from 1 after the export's name: for args[1] it
    // is 2 - 1 = 1.
    if (!fits)
      return "argument " + std::to_string(next - 1) + " of " + e.name + " is " +
             e.typeNames[i] +
             (k == ParamKind::Unsigned ? ", 0 to 4294967295" : ", -2147483648 to 2147483647") +
             ", not " + word;
    // Both kinds share one uint32_t list. A signed value keeps its bit pattern, so -1 is stored as
    // 4294967295 and has to be cast back to be read as signed.
    v->callNumbers.push_back(k == ParamKind::Unsigned ? n : static_cast<uint32_t>(signedValue));
  }
  return "";
}

std::string CheckStatus(const Invocation& inv, CommandValues*) { return CheckTemplateOption(inv); }
std::string CheckVersion(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  if (!a.empty() && !ParseInt32(a[0], &v->number)) return "not a number: " + a[0];
  return "";
}
std::string CheckFollow(const Invocation& inv, CommandValues* v) {
  const std::string t = CheckTemplateOption(inv);
  if (!t.empty()) return t;
  if (!IntOption(inv, "--interval", 10, 60000, &v->intervalMs))
    return "--interval takes 10 to 60000 milliseconds";
  if (!IntOption(inv, "--count", 1, INT32_MAX, &v->count))
    return "--count takes a number of lines from 1";
  return "";
}
std::string CheckPlay(const Invocation& inv, CommandValues*) {
  return inv.has("--later") && Modifier(inv) ? "--later presses the plain button only" : "";
}
std::string CheckPrev(const Invocation& inv, CommandValues*) {
  return inv.has("--force") && Modifier(inv) ? "--force has no Ctrl or Shift variant" : "";
}
// A sign always means a jump from the current position: -TIME stops at 0 for every TIME.
std::string CheckSeek(const Invocation& inv, CommandValues* v) {
  // The keywords fill in nothing; RunSeek compares the word again. A signed time gives sign and
  // ms, a plain one ms alone.
  const auto& a = inv.args;
  int32_t ms = 0;
  if (a[0] == "forward" || a[0] == "back") return "";
  if (ParseRelativeTime(a[0], &v->sign, &v->ms)) return "";
  // A signed word that ParseRelativeTime refused ends here, whatever ParseTime would make of it.
  // For an empty word a[0][0] is the terminating zero, which is no sign.
  if ((a[0][0] == '+' || a[0][0] == '-') || !ParseTime(a[0], &ms)) return "not a time: " + a[0];
  v->ms = ms;
  return "";
}
std::string CheckAdd(const Invocation& inv, CommandValues*) {
  const auto& a = inv.args;
  if (inv.has("--later") && inv.has("--now")) return "--later and --now exclude each other";
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].empty()) return "file " + std::to_string(i + 1) + " is an empty name";
  return "";
}
std::string CheckChdir(const Invocation& inv, CommandValues*) {
  return inv.args[0].empty() ? "the directory is an empty name" : "";
}
std::string CheckWait(const Invocation& inv, CommandValues* v) {
  if (!IntOption(inv, "--timeout", 0, 86400000, &v->waitMs))
    return "--timeout takes 0 to 86400000 milliseconds";
  return "";
}
std::string CheckPos(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  if (a.empty()) return "";
  if (!ParseInt32(a[0], &v->number)) return "not a number: " + a[0];
  // Only the lower end can be judged here; the length of the list is known to the player alone.
  if (v->number < 1) return "entries count from 1, not " + a[0];
  return "";
}
std::string CheckVolume(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  // up and down leave byte at its default, so the value means something only when the word is a
  // number.
  if (a[0] != "up" && a[0] != "down" && !ParseByte(a[0], &v->byte))
    return "the volume is 0 to 255, up or down";
  return "";
}
std::string CheckPan(const Invocation& inv, CommandValues* v) {
  return ParseByte(inv.args[0], &v->byte) ? "" : "the panning is 0 to 255";
}
std::string CheckEq(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  if (a.empty()) return "";
  // The conditions of this chain also do the parsing: "5" sets byte to 5, and "5 200" goes on to
  // set byte2 to 200. The position has to be parsed before the value, and the keywords before
  // both.
  if (a[0] == "autoload") {
    if (a.size() != 2 || !ParseOnOff(a[1], &v->on)) return "eq autoload takes on or off";
  } else if (a[0] == "on" || a[0] == "off") {
    if (a.size() != 1) return "eq " + a[0] + " takes nothing more";
    v->on = a[0] == "on";
  } else if (!ParseByte(a[0], &v->byte)) {
    return "the position is 0 to 255, or on, off, autoload";
  } else if (a.size() == 2 && !ParseByte(a[1], &v->byte2)) {
    return "the value is 0 to 255";
  }
  return "";
}
std::string CheckMove(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  if (!ParseInt32(a[0], &v->number) || !ParseInt32(a[1], &v->number2))
    return "X and Y are whole numbers";
  return "";
}
std::string CheckOnTop(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  // toggle leaves on unset, so the value alone cannot tell it from off.
  if (!a.empty() && a[0] != "toggle" && !ParseOnOff(a[0], &v->on)) return "on, off or toggle";
  return "";
}
std::string CheckDialog(const Invocation& inv, CommandValues*) {
  return IsDialogName(inv.args[0]) ? "" : "unknown dialog \"" + inv.args[0] + "\"";
}
std::string CheckTime(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  // The default format has to be in place before the optional second word may replace it.
  v->byte = LYROBE_TIME_MIN_SEC_MS;
  if (!ParseTime(a[0], &v->number)) return "not a time: " + a[0];
  if (a.size() > 1 && !ParseByte(a[1], &v->byte)) return "FORMAT is 0 to 255";
  return "";
}

bool IsDialogName(const std::string& n) {
  return n == "load" || n == "prefs" || n == "eq" || n == "playlist" || n == "about";
}

bool CheckArguments(Invocation* inv, std::string* error) {
  // Starts from defaults, so that nothing from an earlier check of the same invocation remains.
  // The check then reads inv and writes into a part of it; after a failure the values may be half
  // filled.
  inv->values = CommandValues();
  const std::string problem = inv->command->check ? inv->command->check(*inv, &inv->values) : "";
  if (problem.empty()) return true;
  *error = std::string(inv->command->name) + ": " + problem + " (usage: lyrobe " + inv->command->synopsis + ")";
  return false;
}

}  // namespace lyrobe_acts
