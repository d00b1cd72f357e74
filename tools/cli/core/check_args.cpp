#include "check_args.h"

#include "format.h"

namespace lyrobe_cli {

namespace {

bool IsInt(const std::string& s) {
  int32_t v;
  return ParseInt32(s, &v);
}
bool IsByte(const std::string& s) {
  uint32_t v;
  return ParseByte(s, &v);
}
bool IsTime(const std::string& s) {
  int32_t v;
  return ParseTime(s, &v);
}
bool IsOnOff(const std::string& s) {
  bool v;
  return ParseOnOff(s, &v);
}

bool IntOption(const Invocation& inv, const char* name, int32_t lo, int32_t hi) {
  auto it = inv.options.find(name);
  if (it == inv.options.end()) return true;
  int32_t v;
  return ParseInt32(it->second, &v) && v >= lo && v <= hi;
}

}  // namespace

bool IsDialogName(const std::string& n) {
  return n == "load" || n == "prefs" || n == "eq" || n == "playlist" || n == "about";
}

bool CheckArguments(const Invocation& inv, std::string* error) {
  const std::string name = inv.command->name;
  const auto& a = inv.args;
  std::string problem;
  const bool modifier = inv.has("--ctrl") || inv.has("--shift");

  if ((name == "status" || name == "follow") && inv.has("--format")) {
    std::string fault;
    if (inv.has("--json"))
      problem = "--json and --format exclude each other";
    else if (!CheckTemplate(inv.options.at("--format"), &fault))
      problem = "--format: " + fault;
  }
  if (!problem.empty()) {
  } else if (name == "version") {
    if (!a.empty() && !IsInt(a[0])) problem = "not a number: " + a[0];
  } else if (name == "follow") {
    if (!IntOption(inv, "--interval", 10, 60000))
      problem = "--interval takes 10 to 60000 milliseconds";
    else if (!IntOption(inv, "--count", 1, INT32_MAX))
      problem = "--count takes a number of lines from 1";
  } else if (name == "play") {
    if (inv.has("--later") && modifier) problem = "--later presses the plain button only";
  } else if (name == "prev") {
    if (inv.has("--force") && modifier) problem = "--force has no Ctrl or Shift variant";
  } else if (name == "seek") {
    int sign = 0;
    int32_t ms = 0;
    if (a[0] != "forward" && a[0] != "back" && !IsTime(a[0]) &&
        !ParseRelativeTime(a[0], &sign, &ms))
      problem = "not a time: " + a[0];
  } else if (name == "add") {
    if (inv.has("--later") && inv.has("--now")) problem = "--later and --now exclude each other";
  } else if (name == "wait") {
    if (!IntOption(inv, "--timeout", 0, 86400000))
      problem = "--timeout takes 0 to 86400000 milliseconds";
  } else if (name == "pos") {
    if (!a.empty() && !IsInt(a[0])) problem = "not a number: " + a[0];
  } else if (name == "volume") {
    if (a[0] != "up" && a[0] != "down" && !IsByte(a[0]))
      problem = "the volume is 0 to 255, up or down";
  } else if (name == "pan") {
    if (!IsByte(a[0])) problem = "the panning is 0 to 255";
  } else if (name == "eq") {
    if (a.empty()) {
    } else if (a[0] == "autoload") {
      if (a.size() != 2 || !IsOnOff(a[1])) problem = "eq autoload takes on or off";
    } else if (a[0] == "on" || a[0] == "off") {
      if (a.size() != 1) problem = "eq " + a[0] + " takes nothing more";
    } else if (!IsByte(a[0])) {
      problem = "the position is 0 to 255, or on, off, autoload";
    } else if (a.size() == 2 && !IsByte(a[1])) {
      problem = "the value is 0 to 255";
    }
  } else if (name == "move") {
    if (!IsInt(a[0]) || !IsInt(a[1])) problem = "X and Y are whole numbers";
  } else if (name == "ontop") {
    if (!a.empty() && a[0] != "toggle" && !IsOnOff(a[0])) problem = "on, off or toggle";
  } else if (name == "dialog") {
    if (!IsDialogName(a[0])) problem = "unknown dialog \"" + a[0] + "\"";
  } else if (name == "time") {
    if (!IsTime(a[0]))
      problem = "not a time: " + a[0];
    else if (a.size() > 1 && !IsByte(a[1]))
      problem = "FORMAT is 0 to 255";
  } else if (name == "call") {
    if (a.empty() && !inv.has("--list")) problem = "name an export (lyrobe call --list)";
  }
  if (problem.empty()) return true;
  *error = name + ": " + problem + " (usage: lyrobe " + inv.command->synopsis + ")";
  return false;
}

}  // namespace lyrobe_cli
