// The sound, the equaliser, the player's window, keys and dialogs.
#include "checks.h"
#include "format.h"
#include "host/pure/messages.h"
#include "runs.h"
#include "values.h"

namespace lyrobe_acts {

namespace {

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
    for (int32_t p = 0; p <= kEqPreamp; ++p) {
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

Reply ShowState(const Invocation& inv, Session& s, int32_t state) {
  LYROBE_CLI_TRY(inv, s, s.api.set_window_state(s.host, state));
  LYROBE_CLI_TRY(inv, s, s.api.window_state(s.host, &state));
  return Said(std::string("window ") + lyrobe_host::WindowStateName(state));
}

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

}  // namespace

std::vector<Act> WindowActs() {
  return {
      {.name = "volume",
       .synopsis = "volume 0-255|up|down",
       .summary = "set the volume, or step it",
       .details = "The player cannot be asked for its volume, so a value or a step is needed.",
       .minArgs = 1,
       .maxArgs = 1,
       .check = CheckVolume,
       .run = RunVolume,
       .http = {.action = "volume",
                .body = {{.key = "volume", .min = 0, .max = 255, .required = true}},
                .call = [](const HostApi& api, LyrobeHost* host, const BodyValues& v, std::string*) {
                  return api.set_volume(host, v.number("volume"));
                }}},
      {.name = "pan",
       .synopsis = "pan 0-255",
       .summary = "set the panning (0 left, 127 centre, 255 right)",
       .details = "The player cannot be asked for its panning, so a value is needed.",
       .minArgs = 1,
       .maxArgs = 1,
       .check = CheckPan,
       .run = RunPan},
      {.name = "eq",
       .synopsis = "eq [POS [VALUE]] | eq on|off | eq autoload on|off",
       .summary = "read and set the equaliser",
       .details = "eq            every position 0..12\n"
                  "eq POS        the value at POS (0..255)\n"
                  "eq POS VALUE  set the value at POS\n"
                  "eq on|off     switch the equaliser\n"
                  "eq autoload on|off\n"
                  "              switch its automatic loading",
       .maxArgs = 2,
       .check = CheckEq,
       .run = RunEq,
       .http = {.action = "eq",
                .body = {{.key = "band", .min = 0, .max = kEqPreamp},
                         {.key = "value", .min = 0, .max = 255},
                         {.key = "on", .kind = BodyMember::Bool}},
                .rule = [](const BodyValues& v) -> std::string {
                  if (v.has("band") != v.has("value")) return "\"band\" and \"value\" go together";
                  if (!v.has("band") && !v.has("on"))
                    return "eq takes \"band\" with \"value\", or \"on\", or both";
                  return "";
                },
                .call = [](const HostApi& api, LyrobeHost* host, const BodyValues& v, std::string*) {
                  int32_t code = LYROBE_OK;
                  if (v.has("band")) code = api.set_eq(host, v.number("band"), v.number("value"));
                  if (code == LYROBE_OK && v.has("on")) code = api.set_eq_on(host, v.flag("on") ? 1 : 0);
                  return code;
                },
                .reading = "eq",
                .read = [](const HostApi& api, LyrobeHost* host, const BodyValues&, std::string* json) {
                  int32_t bands[kEqBands], preamp = 0, on = 0, autoload = 0;
                  for (int i = 0; i < kEqBands; ++i) {
                    const int32_t code = api.get_eq(host, i, &bands[i]);
                    if (code != LYROBE_OK) return code;
                  }
                  int32_t code = api.get_eq(host, kEqPreamp, &preamp);
                  if (code == LYROBE_OK) code = api.get_eq(host, LYROBE_EQ_POS_ON, &on);
                  if (code == LYROBE_OK) code = api.get_eq(host, LYROBE_EQ_POS_AUTOLOAD, &autoload);
                  if (code == LYROBE_OK) *json = EqJson(bands, preamp, on != 0, autoload != 0);
                  return code;
                }}},
      {.name = "caption",
       .synopsis = "caption [TEXT...]",
       .summary = "show or set the player's window caption",
       .details = "Several words are joined with single blanks.",
       .maxArgs = -1,
       .words = Words::Text,
       .run = RunCaption},
      {.name = "move",
       .synopsis = "move X Y",
       .summary = "move the player's window (top-left corner, screen pixels)",
       .details = "Exit 3 when the window cannot be moved.",
       .minArgs = 2,
       .maxArgs = 2,
       .check = CheckMove,
       .run = RunMove},
      {.name = "max", .synopsis = "max", .summary = "maximise the player's window", .run = RunMax},
      {.name = "min", .synopsis = "min", .summary = "minimise the player's window", .run = RunMin},
      {.name = "restore",
       .synopsis = "restore",
       .summary = "restore the player's window",
       .run = RunRestore},
      {.name = "ontop",
       .synopsis = "ontop [on|off|toggle]",
       .summary = "show or set always-on-top",
       .maxArgs = 1,
       .check = CheckOnTop,
       .run = RunOnTop},
      {.name = "key",
       .synopsis = "key CHARS...",
       .summary = "type characters into the player's window",
       .details = "Each character is posted as a key-down and key-up (SendKey). Several arguments are\n"
                  "joined with single blanks. SendKey sends no Shift or other modifier: characters that\n"
                  "the keyboard layout types only with one, or not at all, are refused (exit 2), named,\n"
                  "and no key is sent.",
       .minArgs = 1,
       .maxArgs = -1,
       .words = Words::Text,
       .refuse = RefuseKeys,
       .run = RunKey},
      {.name = "dialog",
       .synopsis = "dialog load|prefs|eq|playlist|about",
       .summary = "open a dialog or window of the player",
       .details = "about is the player's own about box; `lyrobe about` shows the library's.",
       .minArgs = 1,
       .maxArgs = 1,
       .check = CheckDialog,
       .run = RunDialog},
  };
}

}  // namespace lyrobe_acts
