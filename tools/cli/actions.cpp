#include "actions.h"

#include <cstdio>
#include <cstring>

#include "player.h"

namespace lyrobe_cli {

namespace {
std::string* g_capturedOut = nullptr;
std::string* g_capturedErr = nullptr;
}  // namespace

void CaptureOutput(std::string* out, std::string* err) {
  g_capturedOut = out;
  g_capturedErr = err;
}

void Print(const std::string& text) {
  if (g_capturedOut) {
    *g_capturedOut += text;
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Say(const std::string& line) { Print(line + "\n"); }

int Fail(int exit, const std::string& message) {
  const std::string line = "lyrobe: " + message + "\n";
  if (g_capturedErr) {
    *g_capturedErr += line;
  } else {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  return exit;
}

int UsageError(const Invocation& inv, const std::string& message) {
  return Fail(kExitUsage, std::string(inv.command->name) + ": " + message +
                              " (usage: lyrobe " + inv.command->synopsis + ")");
}

namespace {

using Handler = int (*)(const Invocation&, const LyrobeExports&);

std::string Num(int64_t v) { return std::to_string(v); }

// Each query in its own statement: the order of the messages is part of what a host sees.
std::string EntryText(const LyrobeExports& x) {
  const int32_t pos = x.GetPlayListPos();
  const int32_t length = x.GetListLength();
  if (length == 0) return "playlist: empty";  // as status says it: no entry to name
  return "entry " + Num(pos) + " of " + Num(length);
}

// "1 entry", "3 entries".
std::string Entries(int32_t n) { return Num(n) + (n == 1 ? " entry" : " entries"); }

std::string StateText(const LyrobeExports& x) { return AmpStateName(x.GetAmpState()); }

// --ctrl / --shift as a key type, through the library's own mapping (Shift wins).
uint32_t KeyTypeOf(const Invocation& inv, const LyrobeExports& x) {
  uint32_t modifiers = 0;
  if (inv.has("--shift")) modifiers |= LYROBE_MODIFIER_SHIFT;
  if (inv.has("--ctrl")) modifiers |= LYROBE_MODIFIER_CTRL;
  return x.ShiftToKeyType(modifiers);
}

// A transport button: the plain export, or PressButton with the key type of the modifiers.
int Button(const Invocation& inv, const LyrobeExports& x, uint32_t button,
           int32_t(LYROBE_CALL* plain)()) {
  if (inv.has("--ctrl") || inv.has("--shift"))
    x.PressButton(button, KeyTypeOf(inv, x));
  else
    plain();
  return kExitOk;
}

int Find(const Invocation&, const LyrobeExports& x) {
  HWND window = x.WinampWindow();
  Say("found player window " + HandleText(window) + " (version " + Num(x.LyrobeGetVersion()) +
      ")");
  return kExitOk;
}

int Version(const Invocation& inv, const LyrobeExports& x) {
  char name[LYROBE_VERSION_TEXT_SIZE];
  if (!inv.args.empty()) {
    int32_t number = 0;
    ParseInt32(inv.args[0], &number);
    x.ConvVersion(static_cast<uint32_t>(number), name, LYROBE_VERSION_TEXT_SIZE - 1);
    Say(std::string(name) + " (" + Num(static_cast<uint32_t>(number) & 0xFFFFu) + ")");
    return kExitOk;
  }
  int32_t number = x.LyrobeGetVersion();
  x.GetVersionStr(name, LYROBE_VERSION_TEXT_SIZE - 1);
  Say(std::string(name) + " (" + Num(number) + ")");
  return kExitOk;
}

int StatusCmd(const Invocation& inv, const LyrobeExports& x) {
  Status s = ReadStatus(x);
  if (inv.has("--json"))
    Say(FormatStatusJson(s));
  else if (inv.has("--format"))
    Say(FillTemplate(inv.options.at("--format"), s));
  else
    Print(FormatStatusText(s));
  return kExitOk;
}

int Follow(const Invocation& inv, const LyrobeExports& x) {
  int32_t interval = 500, count = -1;
  if (inv.has("--interval")) ParseInt32(inv.options.at("--interval"), &interval);
  if (inv.has("--count")) ParseInt32(inv.options.at("--count"), &count);
  std::string last;
  for (bool first = true;; first = false) {
    if (!first && !x.AmpFound()) return Fail(kExitNoPlayer, "the player went away");
    Status s = ReadStatus(x);
    // The line that decides whether anything changed: the template's, when one is given.
    std::string line = inv.has("--format") ? FillTemplate(inv.options.at("--format"), s)
                                           : FormatStatusLine(s);
    if (line != last) {
      Say(inv.has("--json") ? FormatStatusJson(s) : line);
      last = line;
      if (count > 0 && --count == 0) return kExitOk;
    }
    Sleep(static_cast<DWORD>(interval));
  }
}

int Play(const Invocation& inv, const LyrobeExports& x) {
  if (inv.has("--later")) {
    if (!x.PlayLater()) return Fail(kExitRefused, "the play command could not be posted");
    Say("play posted");
    return kExitOk;
  }
  Button(inv, x, LYROBE_BUTTON_PLAY, x.Play);
  Say(StateText(x));
  return kExitOk;
}

int Pause(const Invocation& inv, const LyrobeExports& x) {
  Button(inv, x, LYROBE_BUTTON_PAUSE, x.Pause);
  Say(StateText(x));
  return kExitOk;
}

int Stop(const Invocation& inv, const LyrobeExports& x) {
  Button(inv, x, LYROBE_BUTTON_STOP, x.Stop);
  Say(StateText(x));
  return kExitOk;
}

int Next(const Invocation& inv, const LyrobeExports& x) {
  Button(inv, x, LYROBE_BUTTON_NEXT, x.Next);
  Say(EntryText(x));
  return kExitOk;
}

int Prev(const Invocation& inv, const LyrobeExports& x) {
  if (inv.has("--force")) {
    x.ForcePrevSong();
  } else {
    Button(inv, x, LYROBE_BUTTON_PREVIOUS, x.Previous);
  }
  Say(EntryText(x));
  return kExitOk;
}

// Stopped (or anything else): play. Playing: pause. Paused: pause again, which resumes.
int Toggle(const Invocation&, const LyrobeExports& x) {
  switch (x.GetAmpState()) {
    case LYROBE_AMP_PLAYING:
    case LYROBE_AMP_PAUSED: x.Pause(); break;
    default: x.Play(); break;
  }
  Say(StateText(x));
  return kExitOk;
}

int Seek(const Invocation& inv, const LyrobeExports& x) {
  const std::string& a = inv.args[0];
  if (a == "forward" || a == "back") {
    x.FFwd_Rew(a == "forward" ? 1 : 0);
    Say("position " + TimeText(x, x.GetSongPos(), LYROBE_TIME_MIN_SEC_MS));
    return kExitOk;
  }
  int32_t ms = 0;
  int sign = 0;
  if (ParseRelativeTime(a, &sign, &ms)) {
    const int64_t target = static_cast<int64_t>(x.GetSongPos()) + sign * static_cast<int64_t>(ms);
    ms = static_cast<int32_t>(target < 0 ? 0 : target > INT32_MAX ? INT32_MAX : target);
  } else {
    ParseTime(a, &ms);
  }
  if (!x.JumpToTime(ms))
    return Fail(kExitRefused, "the player refused the time " +
                                  TimeText(x, ms, LYROBE_TIME_MIN_SEC_MS));
  Say("position " + TimeText(x, ms, LYROBE_TIME_MIN_SEC_MS));
  return kExitOk;
}

int Add(const Invocation& inv, const LyrobeExports& x) {
  const bool now = !inv.has("--later");
  for (const auto& file : inv.args) {
    CountedArg name(FullPath(file));
    if (now)
      x.AddFileToListNow(name.get());
    else
      x.AddFileToList(name.get());
  }
  const std::string files = Num(static_cast<int64_t>(inv.args.size())) +
                            (inv.args.size() == 1 ? " file" : " files");
  if (now)
    Say("added " + files + "; the playlist has " + Entries(x.GetListLength()));
  else
    Say("queued " + files + " for the playlist");
  return kExitOk;
}

int Chdir(const Invocation& inv, const LyrobeExports& x) {
  const std::string full = FullPath(inv.args[0]);
  CountedArg directory(full);
  x.ChangeDirectory(directory.get());
  Say("queued directory " + QuotedText(full));
  return kExitOk;
}

int Clear(const Invocation&, const LyrobeExports& x) {
  x.DeleteList();
  Say("playlist cleared (" + Entries(x.GetListLength()) + ")");
  return kExitOk;
}

int Start(const Invocation&, const LyrobeExports& x) {
  x.StartPlay();
  Say(StateText(x));
  return kExitOk;
}

int Write(const Invocation&, const LyrobeExports& x) {
  Say("the player wrote its playlist (reply " + Num(x.WriteList()) + ")");
  return kExitOk;
}

int Pos(const Invocation& inv, const LyrobeExports& x) {
  if (!inv.args.empty()) {
    int32_t n = 0;
    ParseInt32(inv.args[0], &n);
    x.SetPlayListPos(n);
  }
  Say(EntryText(x));
  return kExitOk;
}

int VolumeCmd(const Invocation& inv, const LyrobeExports& x) {
  const std::string& a = inv.args[0];
  if (a == "up" || a == "down") {
    x.Volume(a == "up" ? 1 : 0);
    Say("volume stepped " + a);
    return kExitOk;
  }
  uint32_t v = 0;
  ParseByte(a, &v);
  x.SetVolume(v);
  Say("volume " + Num(v));
  return kExitOk;
}

int Pan(const Invocation& inv, const LyrobeExports& x) {
  uint32_t v = 0;
  ParseByte(inv.args[0], &v);
  x.SetPanning(v);
  Say("panning " + Num(v) + (v == 127 ? " (centre)" : v < 127 ? " (left)" : " (right)"));
  return kExitOk;
}

int Eq(const Invocation& inv, const LyrobeExports& x) {
  const auto& a = inv.args;
  bool on = false;
  if (a.empty()) {
    std::string values;
    for (uint32_t p = 0; p <= 10; ++p) values += (p ? " " : "") + Num(x.GetEQ(p));
    const int32_t onValue = x.GetEQ(LYROBE_EQ_POS_ON);
    const int32_t autoLoad = x.GetEQ(LYROBE_EQ_POS_AUTOLOAD);
    Say("eq 0-10: " + values + "; on " + Num(onValue) + ", autoload " + Num(autoLoad));
    return kExitOk;
  }
  if (a[0] == "autoload") {
    ParseOnOff(a[1], &on);
    x.SetEQAutoLoad(on ? 1 : 0);
    Say(std::string("equaliser auto-load ") + (x.GetEQAutoLoad() ? "on" : "off"));
    return kExitOk;
  }
  if (a[0] == "on" || a[0] == "off") {
    x.SetEQOn(a[0] == "on" ? 1 : 0);
    Say(std::string("equaliser ") + (x.GetEQOn() ? "on" : "off"));
    return kExitOk;
  }
  uint32_t position = 0, value = 0;
  ParseByte(a[0], &position);
  if (a.size() == 1) {
    Say("eq " + Num(position) + ": " + Num(x.GetEQ(position)));
    return kExitOk;
  }
  ParseByte(a[1], &value);
  x.SetEQ(position, value);
  Say("eq " + Num(position) + ": " + Num(x.GetEQ(position)));
  return kExitOk;
}

int CaptionCmd(const Invocation& inv, const LyrobeExports& x) {
  if (!inv.args.empty()) {
    CountedArg text(JoinArgs(inv.args));
    x.SetAmpCaption(text.get());
  }
  Say(Caption(x));
  return kExitOk;
}

int Move(const Invocation& inv, const LyrobeExports& x) {
  int32_t left = 0, top = 0;
  ParseInt32(inv.args[0], &left);
  ParseInt32(inv.args[1], &top);
  if (!x.SetAmpPos(left, top)) return Fail(kExitRefused, "the window could not be moved");
  x.GetAmpPos(&left, &top);
  Say("window at " + Num(left) + "," + Num(top));
  return kExitOk;
}

int ShowState(const LyrobeExports& x, uint32_t state) {
  x.SetAmpWindowState(state);
  Say(std::string("window ") + WindowStateName(x.GetAmpWindowState()));
  return kExitOk;
}
int Max(const Invocation&, const LyrobeExports& x) { return ShowState(x, LYROBE_WINDOW_MAXIMIZED); }
int Min(const Invocation&, const LyrobeExports& x) { return ShowState(x, LYROBE_WINDOW_MINIMIZED); }
int Restore(const Invocation&, const LyrobeExports& x) { return ShowState(x, LYROBE_WINDOW_NORMAL); }

int OnTop(const Invocation& inv, const LyrobeExports& x) {
  if (!inv.args.empty()) {
    bool on = false;
    if (inv.args[0] == "toggle") {
      x.ChangeAlwaysOnTop();
    } else {
      ParseOnOff(inv.args[0], &on);
      x.SetOnTop(on ? 1 : 0);
    }
  }
  Say(std::string("on top: ") + (x.GetOnTop() ? "yes" : "no"));
  return kExitOk;
}

int Key(const Invocation& inv, const LyrobeExports& x) {
  std::string chars = JoinArgs(inv.args);
  for (unsigned char c : chars) x.SendKey(c);
  Say("typed " + Num(static_cast<int64_t>(chars.size())) +
      (chars.size() == 1 ? " key" : " keys"));
  return kExitOk;
}

int Dialog(const Invocation& inv, const LyrobeExports& x) {
  struct Entry {
    const char* name;
    const char* what;
    LyrobeFn_LoadFileBox LyrobeExports::*fn;  // every dialog export has this type
  };
  static const Entry kDialogs[] = {
      {"load", "its load-file box", &LyrobeExports::LoadFileBox},
      {"prefs", "its preferences", &LyrobeExports::PrefBox},
      {"eq", "its equaliser window", &LyrobeExports::EQWindow},
      {"playlist", "its playlist window", &LyrobeExports::PlayListWindow},
      {"about", "its about box", &LyrobeExports::AboutBox},
  };
  for (const auto& d : kDialogs) {
    if (inv.args[0] == d.name) {
      (x.*d.fn)();
      Say(std::string("asked the player for ") + d.what);
      return kExitOk;
    }
  }
  return UsageError(inv, "unknown dialog \"" + inv.args[0] + "\"");
}

int Launch(const Invocation& inv, const LyrobeExports& x) {
  if (inv.has("--wait")) {
    if (!x.StartWinampAndWait()) {
      // Not the no-player message: its advice to launch is what just failed.
      HWND window = x.WinampWindow();
      return Fail(kExitNoPlayer,
                  "no player answered after the launch (" +
                      (window ? "the window " + HandleText(window) +
                                    " of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                    "\" does not answer as a player"
                              : std::string("no window of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                            "\" appeared")) +
                      ")");
    }
    return Find(inv, x);
  }
  if (!x.StartWinamp()) return Fail(kExitRefused, "the shell could not start the player");
  Say("the shell started the player");
  return kExitOk;
}

int Open(const Invocation& inv, const LyrobeExports& x) {
  if (!x.OpenWinampFile(inv.args[0].c_str()))
    return Fail(kExitRefused, "the shell could not open " + inv.args[0]);
  Say("the shell opened " + inv.args[0]);
  return kExitOk;
}

// Until a window of the player's class answers the version question, then the discovery. The
// question has a time-out of its own (at most a second, at most what is left), so a window that
// hangs is waited out like a missing one.
int Wait(const Invocation& inv, const LyrobeExports& x) {
  int32_t limit = 10000;
  if (inv.has("--timeout")) ParseInt32(inv.options.at("--timeout"), &limit);
  const ULONGLONG start = GetTickCount64(), end = start + static_cast<ULONGLONG>(limit);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const DWORD ask = now >= end ? 1 : static_cast<DWORD>(end - now < 1000 ? end - now : 1000);
    HWND window = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr);
    if (window && lyrobe_player_answers(window, ask) && x.FindWinamp()) return Find(inv, x);
    if (GetTickCount64() >= end) {
      if (window)
        return Fail(kExitNoPlayer, "the window " + HandleText(window) +
                                       " of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                       "\" did not answer as a player within " +
                                       Num(limit) + " ms");
      return Fail(kExitNoPlayer, "no player window appeared within " + Num(limit) +
                                     " ms: start the player, or `lyrobe launch`, or the stand-in "
                                     "(lyrobe-standin.exe), before `lyrobe wait`");
    }
    Sleep(50);
  }
}

int Close(const Invocation&, const LyrobeExports& x) {
  x.CloseWinAmp();
  Say("asked the player to close");
  return kExitOk;
}

int About(const Invocation&, const LyrobeExports& x) {
  Say("about box closed (" + Num(x.DllAbout()) + ")");
  return kExitOk;
}

int Time(const Invocation& inv, const LyrobeExports& x) {
  int32_t ms = 0;
  uint32_t format = LYROBE_TIME_MIN_SEC_MS;
  ParseTime(inv.args[0], &ms);
  if (inv.args.size() > 1) ParseByte(inv.args[1], &format);
  Say(TimeText(x, ms, format));
  return kExitOk;
}

int Modifiers(const Invocation&, const LyrobeExports& x) {
  const bool shift = x.ShiftDown();
  const bool ctrl = x.CtrlDown();
  const bool alt = x.AltDown();
  uint32_t type = x.ShiftToKeyType((shift ? uint32_t{LYROBE_MODIFIER_SHIFT} : 0u) |
                                   (ctrl ? uint32_t{LYROBE_MODIFIER_CTRL} : 0u));
  static const char* const kTypes[] = {"plain", "ctrl", "shift"};
  Say(std::string("shift ") + (shift ? "down" : "up") + ", ctrl " + (ctrl ? "down" : "up") +
      ", alt " + (alt ? "down" : "up") + "; key type " + Num(type) + " (" +
      (type < 3 ? kTypes[type] : "?") + ")");
  return kExitOk;
}

const struct {
  const char* name;
  Handler run;
} kHandlers[] = {
    {"find", Find},       {"version", Version}, {"status", StatusCmd}, {"follow", Follow},
    {"play", Play},       {"pause", Pause},     {"toggle", Toggle},    {"stop", Stop},
    {"next", Next},       {"prev", Prev},       {"seek", Seek},        {"add", Add},
    {"chdir", Chdir},     {"clear", Clear},     {"start", Start},      {"write", Write},
    {"pos", Pos},         {"volume", VolumeCmd}, {"pan", Pan},         {"eq", Eq},
    {"caption", CaptionCmd}, {"move", Move},    {"max", Max},          {"min", Min},
    {"restore", Restore}, {"ontop", OnTop},     {"key", Key},          {"dialog", Dialog},
    {"launch", Launch},   {"open", Open},       {"close", Close},      {"about", About},
    {"time", Time},       {"modifiers", Modifiers}, {"call", RunCall}, {"wait", Wait},
    {"batch", RunBatch},
};

}  // namespace

int Execute(const Invocation& inv, const LyrobeExports& x, bool* found) {
  if (inv.help) {
    Print(inv.command ? CommandHelp(*inv.command) : OverallHelp());
    return kExitOk;
  }
  const Need need = inv.need();
  // A batch makes one discovery; when the window has gone since, the player is looked for
  // again (no message is sent for the check), so that a command against a player that went
  // away fails as it would on its own instead of printing the zeros of a missing window.
  if (need != Need::Nothing && *found && !IsWindow(x.WinampWindow())) *found = false;
  if (need != Need::Nothing && !*found) {
    *found = x.FindWinamp() != 0;
    if (!*found && need == Need::Player) return Fail(kExitNoPlayer, NoPlayerMessage(x));
  }
  return RunCommand(inv, x);
}

int RunCommand(const Invocation& inv, const LyrobeExports& x) {
  for (const auto& h : kHandlers)
    if (std::strcmp(h.name, inv.command->name) == 0) return h.run(inv, x);
  return Fail(kExitUsage, std::string("no handler for ") + inv.command->name);
}

}  // namespace lyrobe_cli
