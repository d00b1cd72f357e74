// The sound, the equaliser, the player's window, keys, dialogs and close.
#include "format.h"
#include "parse.h"
#include "runs.h"

namespace lyrobe_cli {

Reply RunVolume(const Invocation& inv, Session& s) {
  const std::string& a = inv.args[0];
  if (a == "up" || a == "down") {
    LYROBE_CLI_TRY(inv, s, s.api.step_volume(s.host, a == "up" ? 1 : 0));
    return Said("volume stepped " + a);
  }
  LYROBE_CLI_TRY(inv, s, s.api.set_volume(s.host, static_cast<int32_t>(inv.values.byte)));
  return Said("volume " + Num(inv.values.byte));
}

Reply RunPan(const Invocation& inv, Session& s) {
  const int32_t v = static_cast<int32_t>(inv.values.byte);
  LYROBE_CLI_TRY(inv, s, s.api.set_panning(s.host, v));
  return Said("panning " + Num(v) + (v == 127 ? " (centre)" : v < 127 ? " (left)" : " (right)"));
}

Reply RunEq(const Invocation& inv, Session& s) {
  const auto& a = inv.args;
  int32_t value = 0;
  if (a.empty()) {
    std::string values;
    for (int32_t p = 0; p <= 10; ++p) {
      LYROBE_CLI_TRY(inv, s, s.api.get_eq(s.host, p, &value));
      values += (p ? " " : "") + Num(value);
    }
    int32_t on = 0, autoLoad = 0;
    LYROBE_CLI_TRY(inv, s, s.api.get_eq(s.host, LYROBE_EQ_POS_ON, &on));
    LYROBE_CLI_TRY(inv, s, s.api.get_eq(s.host, LYROBE_EQ_POS_AUTOLOAD, &autoLoad));
    return Said("eq 0-10: " + values + "; on " + Num(on) + ", autoload " + Num(autoLoad));
  }
  if (a[0] == "autoload") {
    LYROBE_CLI_TRY(inv, s, s.api.set_eq_autoload(s.host, inv.values.on ? 1 : 0));
    LYROBE_CLI_TRY(inv, s, s.api.get_eq(s.host, LYROBE_EQ_POS_AUTOLOAD, &value));
    return Said(std::string("equaliser auto-load ") + (value ? "on" : "off"));
  }
  if (a[0] == "on" || a[0] == "off") {
    LYROBE_CLI_TRY(inv, s, s.api.set_eq_on(s.host, inv.values.on ? 1 : 0));
    LYROBE_CLI_TRY(inv, s, s.api.get_eq(s.host, LYROBE_EQ_POS_ON, &value));
    return Said(std::string("equaliser ") + (value ? "on" : "off"));
  }
  const int32_t position = static_cast<int32_t>(inv.values.byte);
  if (a.size() == 2)
    LYROBE_CLI_TRY(inv, s, s.api.set_eq(s.host, position, static_cast<int32_t>(inv.values.byte2)));
  LYROBE_CLI_TRY(inv, s, s.api.get_eq(s.host, position, &value));
  return Said("eq " + Num(position) + ": " + Num(value));
}

Reply RunCaption(const Invocation& inv, Session& s) {
  if (!inv.args.empty())
    LYROBE_CLI_TRY(inv, s, s.api.set_caption(s.host, JoinArgs(inv.args).c_str()));
  char caption[LYROBE_HOST_CAPTION_SIZE] = {0};
  LYROBE_CLI_TRY(inv, s, s.api.caption(s.host, caption, sizeof caption));
  return Said(caption);
}

Reply RunMove(const Invocation& inv, Session& s) {
  int32_t left = inv.values.number, top = inv.values.number2;
  const int32_t code = s.api.move(s.host, left, top);
  if (code != LYROBE_OK) return Failure(inv, s, code, "the window could not be moved");
  LYROBE_CLI_TRY(inv, s, s.api.window_position(s.host, &left, &top));
  return Said("window at " + Num(left) + "," + Num(top));
}

namespace {

Reply ShowState(const Invocation& inv, Session& s, int32_t state) {
  LYROBE_CLI_TRY(inv, s, s.api.set_window_state(s.host, state));
  LYROBE_CLI_TRY(inv, s, s.api.window_state(s.host, &state));
  return Said(std::string("window ") + WindowStateName(state));
}

}  // namespace

Reply RunMax(const Invocation& inv, Session& s) { return ShowState(inv, s, LYROBE_WINDOW_MAXIMIZED); }
Reply RunMin(const Invocation& inv, Session& s) { return ShowState(inv, s, LYROBE_WINDOW_MINIMIZED); }
Reply RunRestore(const Invocation& inv, Session& s) { return ShowState(inv, s, LYROBE_WINDOW_NORMAL); }

Reply RunOnTop(const Invocation& inv, Session& s) {
  if (!inv.args.empty()) {
    if (inv.args[0] == "toggle")
      LYROBE_CLI_TRY(inv, s, s.api.toggle_on_top(s.host));
    else
      LYROBE_CLI_TRY(inv, s, s.api.set_on_top(s.host, inv.values.on ? 1 : 0));
  }
  int32_t on = 0;
  LYROBE_CLI_TRY(inv, s, s.api.on_top(s.host, &on));
  return Said(std::string("on top: ") + (on ? "yes" : "no"));
}

// SendKey posts a key without its modifiers: the characters that the keyboard layout types
// only with one, or not at all, are refused before the player is looked for.
Reply RefuseKeys(const Invocation& inv, Session& s) {
  LYROBE_CLI_TRY(inv, s, s.api.check_keys(JoinArgs(inv.args).c_str()));
  return Reply{};
}

Reply RunKey(const Invocation& inv, Session& s) {
  int32_t typed = 0;
  LYROBE_CLI_TRY(inv, s, s.api.send_keys(s.host, JoinArgs(inv.args).c_str(), &typed));
  return Said("typed " + Num(typed) + (typed == 1 ? " key" : " keys"));
}

Reply RunDialog(const Invocation& inv, Session& s) {
  struct Entry {
    const char* name;
    int32_t dialog;
    const char* what;
  };
  static const Entry kDialogs[] = {
      {"load", LYROBE_DIALOG_LOAD, "its load-file box"},
      {"prefs", LYROBE_DIALOG_PREFS, "its preferences"},
      {"eq", LYROBE_DIALOG_EQ, "its equaliser window"},
      {"playlist", LYROBE_DIALOG_PLAYLIST, "its playlist window"},
      {"about", LYROBE_DIALOG_ABOUT, "its about box"},
  };
  for (const auto& d : kDialogs) {
    if (inv.args[0] != d.name) continue;
    LYROBE_CLI_TRY(inv, s, s.api.dialog(s.host, d.dialog));
    return Said(std::string("asked the player for ") + d.what);
  }
  return UsageError(inv, "unknown dialog \"" + inv.args[0] + "\"");
}

// The player's going away is what close asks for: the host library does not take it for a
// failure.
Reply RunClose(const Invocation& inv, Session& s) {
  LYROBE_CLI_TRY(inv, s, s.api.close(s.host));
  return Said("asked the player to close");
}

}  // namespace lyrobe_cli
