/*
 * Decides whether a command's words and options make sense and turns them into the values that its
 * run reads later. CheckArguments clears the values, passes the command's name to Problem, and
 * wraps any text it returns into a one-line usage error. Problem picks the rules by that name and
 * hands the raw export call to CheckCall, which compares the words with the export table.
 * Throughout, an empty string means that nothing is wrong, and the first fault found ends the
 * check. A name without a branch is accepted.
 */
#include "check_args.h"

#include "export_rows.h"
#include "format.h"

namespace lyrobe_cli {

namespace {

// An absent option is no fault and leaves *v alone, so the default in CommandValues stands. The
// bounds are inclusive: for --interval 10 passes and 9 does not. An out-of-range number may
// already be in *v when this returns false.
bool IntOption(const Invocation& inv, const char* name, int32_t lo, int32_t hi, int32_t* v) {
  auto it = inv.options.find(name);
  if (it == inv.options.end()) return true;
  return ParseInt32(it->second, v) && *v >= lo && *v <= hi;
}

// call EXPORT ARG...: the export by name, its words counted and its numbers read.
std::string CheckCall(const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  if (a.empty()) return inv.has("--list") ? "" : "name an export (lyrobe call --list)";
  v->callRow = FindExport(a[0]);
  // Must come before the row is used as an index: a negative row cast to size_t would point far
  // outside the table.
  if (v->callRow < 0) return "no export named \"" + a[0] + "\" (lyrobe call --list)";
  const ExportInfo& e = Exports()[static_cast<size_t>(v->callRow)];
  const size_t wanted = WordsTaken(e);
  // a[0] is the export's name, so it is not counted. The equal count also keeps a[next++] below
  // within the words given.
  if (a.size() - 1 != wanted)
    return std::string(e.name) + " takes " + std::to_string(wanted) +
           " argument(s): " + ParamList(e);
  size_t next = 1;
  for (ParamKind k : e.kinds) {
    // Parameters that take no word are skipped without advancing next, so words and parameters
    // need separate positions.
    if (!TakesWord(k)) continue;
    const std::string& word = a[next++];
    int32_t n;
    if ((k == ParamKind::Signed || k == ParamKind::Unsigned) && !ParseInt32(word, &n))
      return "not a number: " + word;
  }
  return "";
}

std::string Problem(const std::string& name, const Invocation& inv, CommandValues* v) {
  const auto& a = inv.args;
  const bool modifier = inv.has("--ctrl") || inv.has("--shift");
  // Stands apart from the chain below, so that follow with a good template still has its
  // --interval and --count checked.
  if ((name == "status" || name == "follow") && inv.has("--format")) {
    std::string fault;
    if (inv.has("--json")) return "--json and --format exclude each other";
    if (!CheckTemplate(inv.options.at("--format"), &fault)) return "--format: " + fault;
  }
  if (name == "version") {
    if (!a.empty() && !ParseInt32(a[0], &v->number)) return "not a number: " + a[0];
  } else if (name == "follow") {
    if (!IntOption(inv, "--interval", 10, 60000, &v->intervalMs))
      return "--interval takes 10 to 60000 milliseconds";
    if (!IntOption(inv, "--count", 1, INT32_MAX, &v->count))
      return "--count takes a number of lines from 1";
  } else if (name == "play") {
    if (inv.has("--later") && modifier) return "--later presses the plain button only";
  } else if (name == "prev") {
    if (inv.has("--force") && modifier) return "--force has no Ctrl or Shift variant";
  } else if (name == "seek") {
    // A sign always means a jump from the current position: -TIME stops at 0 for every TIME.
    int32_t ms = 0;
    // sign and ms keep their defaults here; the word itself tells the direction.
    if (a[0] == "forward" || a[0] == "back") return "";
    if (ParseRelativeTime(a[0], &v->sign, &v->ms)) return "";
    // A signed word that ParseRelativeTime refused must not be tried as a plain time. For an empty
    // word a[0][0] is the terminating null character, so the word goes on to ParseTime.
    if ((a[0][0] == '+' || a[0][0] == '-') || !ParseTime(a[0], &ms)) return "not a time: " + a[0];
    v->ms = ms;
  } else if (name == "add") {
    if (inv.has("--later") && inv.has("--now")) return "--later and --now exclude each other";
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].empty()) return "file " + std::to_string(i + 1) + " is an empty name";
  } else if (name == "chdir") {
    if (a[0].empty()) return "the directory is an empty name";
  } else if (name == "wait") {
    if (!IntOption(inv, "--timeout", 0, 86400000, &v->waitMs))
      return "--timeout takes 0 to 86400000 milliseconds";
  } else if (name == "pos") {
    if (a.empty()) return "";
    if (!ParseInt32(a[0], &v->number)) return "not a number: " + a[0];
    if (v->number < 1) return "entries count from 1, not " + a[0];
  } else if (name == "volume") {
    if (a[0] != "up" && a[0] != "down" && !ParseByte(a[0], &v->byte))
      return "the volume is 0 to 255, up or down";
  } else if (name == "pan") {
    if (!ParseByte(a[0], &v->byte)) return "the panning is 0 to 255";
  } else if (name == "eq") {
    if (a.empty()) return "";
    if (a[0] == "autoload") {
      // The size is tested first, so a[1] is read only when it exists.
      if (a.size() != 2 || !ParseOnOff(a[1], &v->on)) return "eq autoload takes on or off";
    } else if (a[0] == "on" || a[0] == "off") {
      if (a.size() != 1) return "eq " + a[0] + " takes nothing more";
      // Stored as a flag, so that the run need not compare the word to get the value.
      v->on = a[0] == "on";
    } else if (!ParseByte(a[0], &v->byte)) {
      return "the position is 0 to 255, or on, off, autoload";
    } else if (a.size() == 2 && !ParseByte(a[1], &v->byte2)) {
      return "the value is 0 to 255";
    }
  } else if (name == "move") {
    if (!ParseInt32(a[0], &v->number) || !ParseInt32(a[1], &v->number2))
      return "X and Y are whole numbers";
  } else if (name == "ontop") {
    if (!a.empty() && a[0] != "toggle" && !ParseOnOff(a[0], &v->on)) return "on, off or toggle";
  } else if (name == "dialog") {
    if (!IsDialogName(a[0])) return "unknown dialog \"" + a[0] + "\"";
  } else if (name == "time") {
    // The default format is set first; a second word, when given, replaces it.
    v->byte = LYROBE_TIME_MIN_SEC_MS;
    if (!ParseTime(a[0], &v->number)) return "not a time: " + a[0];
    if (a.size() > 1 && !ParseByte(a[1], &v->byte)) return "FORMAT is 0 to 255";
  } else if (name == "call") {
    return CheckCall(inv, v);
  }
  return "";
}

}  // namespace

bool IsDialogName(const std::string& n) {
  return n == "load" || n == "prefs" || n == "eq" || n == "playlist" || n == "about";
}

bool CheckArguments(Invocation* inv, std::string* error) {
  const std::string name = inv->command->name;
  // Starting from fresh values keeps anything left from an earlier check of the same Invocation
  // out of this one. Problem then writes into them through the pointer, so they are meant for use
  // only after a true result.
  inv->values = CommandValues();
  const std::string problem = Problem(name, *inv, &inv->values);
  if (problem.empty()) return true;
  *error = name + ": " + problem + " (usage: lyrobe " + inv->command->synopsis + ")";
  return false;
}

}  // namespace lyrobe_cli
