/*
 * Runs one parsed command against the player and turns the outcome into a Reply of texts and an
 * exit status. Execute is the way in: it answers help, applies Refusal, finds the player if the
 * command needs one, lets Run pick the handler by name, and replaces the handler's reply when the
 * player has gone meanwhile. The handlers reach the player through the exports in Session::x,
 * mostly change something first and then read it back for the reply. Session::found outlives a
 * command, so a batch shares one discovery. CheckWords needs no session and judges only the words.
 */
#include "actions.h"

#include <cstring>

#include "command_list.h"
#include "output.h"
#include "player.h"
#include "text_args.h"
#include "watchdog.h"

namespace lyrobe_cli {

// Reads inv.command without a test, so it may only be called once a command has been recognised.
Reply UsageError(const Invocation& inv, const std::string& message) {
  return Failed(kExitUsage, std::string(inv.command->name) + ": " + message +
                                " (usage: lyrobe " + inv.command->synopsis + ")");
}

namespace {

using Handler = Reply (*)(const Invocation&, Session&);

// Taking 64 bits lets signed and unsigned 32-bit values through one function with their values
// unchanged.
std::string Num(int64_t v) { return std::to_string(v); }

const char kWentAway[] = "the player went away";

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
void Button(const Invocation& inv, const LyrobeExports& x, uint32_t button,
            int32_t(LYROBE_CALL* plain)()) {
  if (inv.has("--ctrl") || inv.has("--shift"))
    x.PressButton(button, KeyTypeOf(inv, x));
  else
    plain();
}

// Launch and Wait end here too once a player answers, so all three report success in the same
// words. The version question doubles as proof of life: a reply of 0 counts as a player that has
// gone.
Reply Find(const Invocation&, Session& s) {
  HWND window = s.x.WinampWindow();
  const int32_t version = s.x.LyrobeGetVersion();
  if (version == 0) return Failed(kExitNoPlayer, kWentAway);
  return Said("found player window " + HandleText(window) + " (version " + Num(version) + ")");
}

Reply Version(const Invocation& inv, Session& s) {
  const LyrobeExports& x = s.x;
  // The exports are told one less than the array's size, which keeps a byte for the terminating
  // NUL.
  char name[LYROBE_VERSION_TEXT_SIZE];
  if (!inv.args.empty()) {
    const uint32_t number = static_cast<uint32_t>(inv.values.number);
    x.ConvVersion(number, name, LYROBE_VERSION_TEXT_SIZE - 1);
    // ConvVersion reads just the low 16 bits, so the same bits are printed: 73737 (0x12009) is
    // shown as 8201 (0x2009).
    return Said(FromPlayer(name) + " (" + Num(number & 0xFFFFu) + ")");
  }
  const int32_t number = x.LyrobeGetVersion();
  x.GetVersionStr(name, LYROBE_VERSION_TEXT_SIZE - 1);
  // A player that answers no version has gone: the library's text for that is no result.
  if (number == 0) return Failed(kExitNoPlayer, kWentAway);
  return Said(FromPlayer(name) + " (" + Num(number) + ")");
}

// --json wins when --format is given as well. Those two get their line end here, while the plain
// text is passed on as FormatStatusText built it.
std::string StatusOutput(const Invocation& inv, const Status& st) {
  if (inv.has("--json")) return FormatStatusJson(st) + "\n";
  if (inv.has("--format")) return FillTemplate(inv.options.at("--format"), st) + "\n";
  return FormatStatusText(st);
}

Reply StatusCmd(const Invocation& inv, Session& s) {
  return Reply{StatusOutput(inv, ReadStatus(s.x)), "", kExitOk};
}

// True when the player is still there after the calls since the last ClearVanished.
bool PlayerStillThere(const LyrobeExports& x) {
  // Two tests, because either alone can miss a loss: the flag remembers trouble during earlier
  // calls, and IsWindow notices a window that was destroyed after the last of them.
  return !PlayerVanished() && IsWindow(x.WinampWindow());
}

Reply Follow(const Invocation& inv, Session& s) {
  const LyrobeExports& x = s.x;
  // Counts printed lines, not readings, and 0 or less means no limit. With 2, the first printed
  // line leaves 1, the second leaves 0 and ends the loop; readings without a change use up
  // nothing.
  int32_t count = inv.values.count;
  std::string last;
  for (bool first = true;; first = false) {
    // The first pass skips this check because Execute has just made sure of the player.
    if (!first && !x.AmpFound()) return Failed(kExitNoPlayer, kWentAway);
    // Cleared before each reading, so that PlayerStillThere below judges this reading alone.
    ClearVanished();
    Status st = ReadStatus(x);
    // A line read from a player that went away is never printed.
    if (!PlayerStillThere(x)) return Failed(kExitNoPlayer, kWentAway);
    // The line that decides whether anything changed: the template's, when one is given.
    std::string line = inv.has("--format") ? FillTemplate(inv.options.at("--format"), st)
                                           : FormatStatusLine(st);
    // The comparison uses the status line or the template even when JSON is printed, so a change
    // that shows only in the JSON prints nothing. Since `last` starts empty, a template that fills
    // to an empty text prints nothing until it yields something.
    if (line != last) {
      s.stream((inv.has("--json") ? FormatStatusJson(st) : line) + "\n");
      last = line;
      if (count > 0 && --count == 0) return Reply{};
    }
    Sleep(static_cast<DWORD>(inv.values.intervalMs));
  }
}

Reply Play(const Invocation& inv, Session& s) {
  // --later takes precedence over --ctrl and --shift. The reply names no state, because a posted
  // command may not have been carried out yet.
  if (inv.has("--later")) {
    if (!s.x.PlayLater()) return Failed(kExitRefused, "the play command could not be posted");
    return Said("play posted");
  }
  // The state is asked for after the button, so the reply tells what the player did and not what
  // was requested.
  Button(inv, s.x, LYROBE_BUTTON_PLAY, s.x.Play);
  return Said(StateText(s.x));
}

Reply Pause(const Invocation& inv, Session& s) {
  Button(inv, s.x, LYROBE_BUTTON_PAUSE, s.x.Pause);
  return Said(StateText(s.x));
}

Reply Stop(const Invocation& inv, Session& s) {
  Button(inv, s.x, LYROBE_BUTTON_STOP, s.x.Stop);
  return Said(StateText(s.x));
}

Reply Next(const Invocation& inv, Session& s) {
  Button(inv, s.x, LYROBE_BUTTON_NEXT, s.x.Next);
  return Said(EntryText(s.x));
}

Reply Prev(const Invocation& inv, Session& s) {
  if (inv.has("--force"))
    s.x.ForcePrevSong();
  else
    Button(inv, s.x, LYROBE_BUTTON_PREVIOUS, s.x.Previous);
  return Said(EntryText(s.x));
}

// Stopped (or anything else): play. Playing: pause. Paused: pause again, which resumes.
Reply Toggle(const Invocation&, Session& s) {
  switch (s.x.GetAmpState()) {
    case LYROBE_AMP_PLAYING:
    case LYROBE_AMP_PAUSED: s.x.Pause(); break;
    default: s.x.Play(); break;
  }
  return Said(StateText(s.x));
}

Reply Seek(const Invocation& inv, Session& s) {
  const LyrobeExports& x = s.x;
  const std::string& a = inv.args[0];
  if (a == "forward" || a == "back") {
    x.FFwd_Rew(a == "forward" ? 1 : 0);
    return Said("position " + TimeText(x, x.GetSongPos(), LYROBE_TIME_MIN_SEC_MS));
  }
  // An absolute time has sign 0 and skips the clamping below, so it must already fit into 32 bits.
  int64_t target = inv.values.ms;
  if (inv.values.sign) {
    // The sum is made in 64 bits so that it cannot overflow before it is limited. At position
    // 5000, going back 10000 gives -5000, which becomes 0; a sum beyond INT32_MAX becomes
    // INT32_MAX.
    target = static_cast<int64_t>(x.GetSongPos()) + inv.values.sign * inv.values.ms;
    target = target < 0 ? 0 : target > INT32_MAX ? INT32_MAX : target;
  }
  const int32_t ms = static_cast<int32_t>(target);
  // A failed jump has two possible causes, so the player's presence is checked before the refusal
  // is blamed on the time.
  if (!x.JumpToTime(ms)) {
    if (!PlayerStillThere(x)) return Failed(kExitNoPlayer, kWentAway);
    return Failed(kExitRefused,
                  "the player refused the time " + TimeText(x, ms, LYROBE_TIME_MIN_SEC_MS));
  }
  // Shows the time that was asked for; the position is not read again, unlike after forward and
  // back.
  return Said("position " + TimeText(x, ms, LYROBE_TIME_MIN_SEC_MS));
}

// Every name converted before the first is sent: a name the player cannot receive sends none.
bool Names(const Invocation& inv, std::vector<PlayerName>* names, Reply* refused) {
  for (size_t i = 0; i < inv.args.size(); ++i) {
    PlayerName name;
    std::string error;
    // The number handed over starts at 2 for the first argument, which leaves 1 for the command
    // word; CheckWords, which sees all the words, starts at 1.
    if (!NameForPlayer(inv.args[i], i + 2, &name, &error)) {
      *refused = Failed(kExitUsage, std::string(inv.command->name) + ": " + error);
      return false;
    }
    names->push_back(name);
  }
  return true;
}

Reply Add(const Invocation& inv, Session& s) {
  // Only the immediate form asks for the playlist's length. After --later the files are merely
  // queued, and a count taken now could miss them.
  const bool now = !inv.has("--later");
  std::vector<PlayerName> names;
  Reply refused;
  if (!Names(inv, &names, &refused)) return refused;
  for (const auto& name : names) {
    CountedArg counted(name.ansi);
    if (now)
      s.x.AddFileToListNow(counted.get());
    else
      s.x.AddFileToList(counted.get());
  }
  const std::string files = Num(static_cast<int64_t>(names.size())) +
                            (names.size() == 1 ? " file" : " files");
  if (now) return Said("added " + files + "; the playlist has " + Entries(s.x.GetListLength()));
  return Said("queued " + files + " for the playlist");
}

Reply Chdir(const Invocation& inv, Session& s) {
  std::vector<PlayerName> names;
  Reply refused;
  if (!Names(inv, &names, &refused)) return refused;
  // Needs at least one argument. Names has converted all of them, but only the first is used.
  CountedArg directory(names[0].ansi);
  s.x.ChangeDirectory(directory.get());
  return Said("queued directory " + QuotedText(names[0].shown));
}

Reply Clear(const Invocation&, Session& s) {
  // The length is read after the deletion, so the reply shows what is really left and not an
  // assumed 0.
  s.x.DeleteList();
  return Said("playlist cleared (" + Entries(s.x.GetListLength()) + ")");
}

Reply Start(const Invocation&, Session& s) {
  s.x.StartPlay();
  return Said(StateText(s.x));
}

Reply Write(const Invocation&, Session& s) {
  return Said("the player wrote its playlist (reply " + Num(s.x.WriteList()) + ")");
}

// An entry beyond the list's length is refused before anything is set.
Reply Pos(const Invocation& inv, Session& s) {
  if (!inv.args.empty()) {
    const int32_t n = inv.values.number;
    const int32_t length = s.x.GetListLength();
    // Entries count from 1 and the library sends the position less one. In a list of 5, entry 5 is
    // accepted and goes out as 4, while 6 is refused.
    if (n > length) {
      // A player that has gone can also look like an empty list, so this is ruled out before the
      // message about the length is given.
      if (!PlayerStillThere(s.x)) return Failed(kExitNoPlayer, kWentAway);
      return Failed(kExitRefused,
                    "there is no entry " + Num(n) + ": the playlist " +
                        (length == 0 ? std::string("is empty") : "has " + Entries(length)));
    }
    s.x.SetPlayListPos(n);
  }
  return Said(EntryText(s.x));
}

Reply VolumeCmd(const Invocation& inv, Session& s) {
  const std::string& a = inv.args[0];
  if (a == "up" || a == "down") {
    s.x.Volume(a == "up" ? 1 : 0);
    return Said("volume stepped " + a);
  }
  s.x.SetVolume(inv.values.byte);
  return Said("volume " + Num(inv.values.byte));
}

Reply Pan(const Invocation& inv, Session& s) {
  const uint32_t v = inv.values.byte;
  s.x.SetPanning(v);
  // The library sends the byte less 127, so 0 goes out as -127 and 127 as 0, the centre. By the
  // same rule 100 is left and 200 is right.
  return Said("panning " + Num(v) + (v == 127 ? " (centre)" : v < 127 ? " (left)" : " (right)"));
}

Reply Eq(const Invocation& inv, Session& s) {
  const LyrobeExports& x = s.x;
  const auto& a = inv.args;
  if (a.empty()) {
    std::string values;
    for (uint32_t p = 0; p <= 10; ++p) values += (p ? " " : "") + Num(x.GetEQ(p));
    // These two are read in statements of their own because the operands of + may be evaluated in
    // either order, which would leave the order of the messages open.
    const int32_t onValue = x.GetEQ(LYROBE_EQ_POS_ON);
    const int32_t autoLoad = x.GetEQ(LYROBE_EQ_POS_AUTOLOAD);
    return Said("eq 0-10: " + values + "; on " + Num(onValue) + ", autoload " + Num(autoLoad));
  }
  if (a[0] == "autoload") {
    x.SetEQAutoLoad(inv.values.on ? 1 : 0);
    // The switch is read back, so the reply can differ from the request if the player did not
    // follow it.
    return Said(std::string("equaliser auto-load ") + (x.GetEQAutoLoad() ? "on" : "off"));
  }
  if (a[0] == "on" || a[0] == "off") {
    x.SetEQOn(inv.values.on ? 1 : 0);
    return Said(std::string("equaliser ") + (x.GetEQOn() ? "on" : "off"));
  }
  const uint32_t position = inv.values.byte;
  // A position alone is only read. With a value it is set first, and the reply then shows what the
  // player holds.
  if (a.size() == 2) x.SetEQ(position, inv.values.byte2);
  return Said("eq " + Num(position) + ": " + Num(x.GetEQ(position)));
}

Reply CaptionCmd(const Invocation& inv, Session& s) {
  // Several words become one caption, set with a single call. Without words nothing is changed,
  // and the current caption is the reply.
  if (!inv.args.empty()) {
    CountedArg text(ToPlayer(JoinArgs(inv.args)).text);
    s.x.SetAmpCaption(text.get());
  }
  return Said(Caption(s.x));
}

Reply Move(const Invocation& inv, Session& s) {
  int32_t left = inv.values.number, top = inv.values.number2;
  if (!s.x.SetAmpPos(left, top)) return Failed(kExitRefused, "the window could not be moved");
  // Overwrites the requested coordinates with the window's actual ones, which the system may have
  // adjusted.
  s.x.GetAmpPos(&left, &top);
  return Said("window at " + Num(left) + "," + Num(top));
}

Reply ShowState(const LyrobeExports& x, uint32_t state) {
  // The result is ignored on purpose: it tells whether the window was visible before, not whether
  // the change worked. The state read afterwards is what counts.
  x.SetAmpWindowState(state);
  return Said(std::string("window ") + WindowStateName(x.GetAmpWindowState()));
}
Reply Max(const Invocation&, Session& s) { return ShowState(s.x, LYROBE_WINDOW_MAXIMIZED); }
Reply Min(const Invocation&, Session& s) { return ShowState(s.x, LYROBE_WINDOW_MINIMIZED); }
Reply Restore(const Invocation&, Session& s) { return ShowState(s.x, LYROBE_WINDOW_NORMAL); }

Reply OnTop(const Invocation& inv, Session& s) {
  if (!inv.args.empty()) {
    // The toggle sends the player's command each time, whereas SetOnTop first compares the wanted
    // state with the present one and sends nothing when they agree.
    if (inv.args[0] == "toggle")
      s.x.ChangeAlwaysOnTop();
    else
      s.x.SetOnTop(inv.values.on ? 1 : 0);
  }
  return Said(std::string("on top: ") + (s.x.GetOnTop() ? "yes" : "no"));
}

// SendKey posts the key of a character without its modifiers (the virtual-key code of
// VkKeyScanA, Shift dropped): only characters that the keyboard layout types with no modifier
// are typed as themselves. The others are named; none of them is sent.
std::string KeyBytes(const Invocation& inv, std::string* refused) {
  // When `refused` comes back filled, the returned bytes are incomplete, so callers must look at
  // `refused` first. Both callers do, and thus a text is typed whole or not at all.
  const std::wstring chars = Utf8ToWide(JoinArgs(inv.args));
  std::string bytes;
  for (size_t i = 0; i < chars.size(); ++i) {
    // A character outside the 16-bit range takes two units, the first between 0xD800 and 0xDBFF.
    // Both are taken together so that the message can name the whole character; a high unit at the
    // very end counts as one.
    size_t units = chars[i] >= 0xD800 && chars[i] < 0xDC00 && i + 1 < chars.size() ? 2 : 1;
    const std::wstring one = chars.substr(i, units);
    // The loop's own step covers one unit, so only the second unit of a pair is added here.
    i += units - 1;
    const AnsiWord ansi = ToCodePage(one, GetACP());
    // VkKeyScanA takes a single ANSI byte. A character with no exact one-byte form in the code
    // page is given -1, the same answer as for a character without a key.
    const SHORT key = ansi.exact && ansi.text.size() == 1 ? VkKeyScanA(ansi.text[0]) : -1;
    // The high byte holds the modifiers. On a US layout "a" gives 0x0041 and passes, while "A"
    // gives 0x0141, with the Shift bit set, and is refused.
    if (key == -1 || (key & 0xFF00) != 0) {
      *refused += (refused->empty() ? "\"" : ", \"") + WideToUtf8(one) + "\"";
      continue;
    }
    bytes += ansi.text;
  }
  return bytes;
}

Reply KeyRefused(const Invocation& inv, const std::string& refused) {
  return UsageError(inv, "the keyboard layout types " + refused +
                             " only with Shift or another modifier, or not at all, and "
                             "SendKey sends no modifier; nothing was typed");
}

Reply Key(const Invocation& inv, Session& s) {
  std::string refused;
  const std::string bytes = KeyBytes(inv, &refused);
  if (!refused.empty()) return KeyRefused(inv, refused);
  // The unsigned type matters: byte 0xE9 must arrive as 233 and not as a negative number widened
  // to 32 bits.
  for (unsigned char c : bytes) s.x.SendKey(c);
  return Said("typed " + Num(static_cast<int64_t>(bytes.size())) +
              (bytes.size() == 1 ? " key" : " keys"));
}

// What a command refuses before the player is looked for, beyond its pure check: the keys the
// keyboard layout cannot type.
Reply Refusal(const Invocation& inv) {
  if (inv.command->name == std::string("key")) {
    std::string refused;
    KeyBytes(inv, &refused);
    if (!refused.empty()) return KeyRefused(inv, refused);
  }
  // Execute goes on only when the status is kExitOk, so a default Reply stands for no objection.
  return Reply{};
}

Reply Dialog(const Invocation& inv, Session& s) {
  struct Entry {
    const char* name;
    const char* what;
    // A pointer to a member and not to a function: the table is static, while the exports belong
    // to the session and are looked up in s.x at the call.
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
      (s.x.*d.fn)();
      return Said(std::string("asked the player for ") + d.what);
    }
  }
  return UsageError(inv, "unknown dialog \"" + inv.args[0] + "\"");
}

// The launch command as the library reads it: the default value of the key, or "".
std::wstring RegisteredLaunchCommand() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Winamp.file\\shell\\Open\\command", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return L"";
  wchar_t value[1024] = {0};
  // The size is in bytes and leaves out the last character. As the registry may hold a string
  // without its NUL, the zeroed array then still ends it. A longer value makes the query fail and
  // counts as no command.
  DWORD type = 0, size = sizeof value - sizeof(wchar_t);
  const LONG r = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value),
                                  &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return L"";
  return value;
}

std::string SystemMessage(unsigned long code) {
  // With the allocate flag, FormatMessageW stores the address of its own buffer here, hence the
  // cast of &text below. The buffer must be released with LocalFree; after a failure the pointer
  // stays null and the result is empty.
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = text ? WideToUtf8(text) : "";
  if (text) LocalFree(text);
  // System messages end in a full stop and a line break, which would look wrong inside the
  // caller's parentheses: "Access is denied." plus line break becomes "Access is denied".
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' ||
                          out.back() == '.'))
    out.pop_back();
  return out;
}

Reply Launch(const Invocation& inv, Session& s) {
  const LyrobeExports& x = s.x;
  if (!inv.has("--wait")) {
    // Without --wait, success means only that the shell accepted the start; no player is looked
    // for.
    if (!x.StartWinamp()) return Failed(kExitRefused, "the shell could not start the player");
    return Said("the shell started the player");
  }
  if (x.StartWinampAndWait()) return Find(inv, s);
  // Fetched before the registry is read and the wait begins, so that it is still the error of the
  // failed start.
  const unsigned long error = LastCallError();
  if (RegisteredLaunchCommand().empty())
    return Failed(kExitNoPlayer,
                  "the player could not be started: no launch command is registered "
                  "(HKEY_CLASSES_ROOT\\Winamp.file\\shell\\Open\\command)");
  // The library's wait for input idle can return before the started player has made its
  // window: wait for it, as `wait` does, within the time-out.
  HWND window = nullptr;
  // A time-out of 0 in the session selects the default. On failure `window` tells two cases apart:
  // null when no window appeared, otherwise one that never answered.
  if (WaitForPlayer(x, s.timeoutMs ? s.timeoutMs : kDefaultTimeoutMs, &window)) return Find(inv, s);
  // An invalid window handle says nothing about starting a program, so that code falls through to
  // the message about the missing window.
  if (!window && error != 0 && error != ERROR_INVALID_WINDOW_HANDLE)
    return Failed(kExitNoPlayer, "the player could not be started from its launch command (error " +
                                     Num(error) + ": " + SystemMessage(error) + ")");
  // Not the no-player message: its advice to launch is what just failed.
  return Failed(kExitNoPlayer,
                "no player answered after the launch (" +
                    (window ? "the window " + HandleText(window) +
                                  " of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                  "\" does not answer as a player"
                            : std::string("no window of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                          "\" appeared")) +
                    ")");
}

Reply Open(const Invocation& inv, Session& s) {
  std::vector<PlayerName> names;
  Reply refused;
  if (!Names(inv, &names, &refused)) return refused;
  // The shell gets the converted name, but the messages repeat the argument as it was typed.
  if (!s.x.OpenWinampFile(names[0].ansi.c_str()))
    return Failed(kExitRefused, "the shell could not open " + inv.args[0]);
  return Said("the shell opened " + inv.args[0]);
}

// Until a window of the player's class answers the version question, then the discovery.
Reply Wait(const Invocation& inv, Session& s) {
  const int32_t limit = inv.values.waitMs;
  HWND window = nullptr;
  // Find asks for the version once more, so a player that goes away right after the wait is still
  // reported as gone.
  if (WaitForPlayer(s.x, static_cast<uint32_t>(limit), &window)) return Find(inv, s);
  if (window)
    return Failed(kExitNoPlayer, "the window " + HandleText(window) +
                                     " of class \"" LYROBE_PLAYER_WINDOW_CLASS
                                     "\" did not answer as a player within " +
                                     Num(limit) + " ms");
  return Failed(kExitNoPlayer, "no player window appeared within " + Num(limit) +
                                   " ms: start the player, or `lyrobe launch`, or the stand-in "
                                   "(lyrobe-standin.exe), before `lyrobe wait`");
}

Reply Close(const Invocation&, Session& s) {
  // No state is read afterwards, and ChecksPlayerAfter exempts this command, since a vanished
  // window is the success here.
  s.x.CloseWinAmp();
  return Said("asked the player to close");
}

Reply About(const Invocation&, Session& s) {
  return Said("about box closed (" + Num(s.x.DllAbout()) + ")");
}

Reply Time(const Invocation& inv, Session& s) {
  return Said(TimeText(s.x, inv.values.number, inv.values.byte));
}

Reply Modifiers(const Invocation&, Session& s) {
  const LyrobeExports& x = s.x;
  // Each key is read once and kept, so the printed states and the key type cannot contradict each
  // other when a key moves in between. Alt is shown but has no part in the type.
  const bool shift = x.ShiftDown();
  const bool ctrl = x.CtrlDown();
  const bool alt = x.AltDown();
  uint32_t type = x.ShiftToKeyType((shift ? uint32_t{LYROBE_MODIFIER_SHIFT} : 0u) |
                                   (ctrl ? uint32_t{LYROBE_MODIFIER_CTRL} : 0u));
  static const char* const kTypes[] = {"plain", "ctrl", "shift"};
  // The names follow the key type's numbers: 0 plain, 1 ctrl, 2 shift. The test against 3 keeps an
  // unexpected number from reading past the table.
  return Said(std::string("shift ") + (shift ? "down" : "up") + ", ctrl " +
              (ctrl ? "down" : "up") + ", alt " + (alt ? "down" : "up") + "; key type " +
              Num(type) + " (" + (type < 3 ? kTypes[type] : "?") + ")");
}

// The run of every command of the list: a command without one does not compile.
const struct {
  const char* name;
  Handler run;
} kHandlers[] = {
#define LYROBE_X_RUN(name, run) {#name, run},
    LYROBE_CLI_COMMANDS(LYROBE_X_RUN)
#undef LYROBE_X_RUN
};

// The player's going away is what close asks for (and call CloseWinAmp).
bool ChecksPlayerAfter(const Invocation& inv) {
  const std::string name = inv.command->name;
  if (name == "close") return false;
  // For `call`, just the first argument decides, and it must match the export's name exactly,
  // including case.
  return !(name == "call" && !inv.args.empty() && inv.args[0] == "CloseWinAmp");
}

Reply Run(const Invocation& inv, Session& s) {
  for (const auto& h : kHandlers)
    if (std::strcmp(h.name, inv.command->name) == 0) return h.run(inv, s);
  return Failed(kExitUsage, std::string("no handler for ") + inv.command->name);
}

}  // namespace

// Stops at the first word that cannot be passed on exactly and names it by its place, counted from
// 1. `inv` may be null or lack a command; then the message has no command prefix and no word is
// treated as a file name.
Reply CheckWords(const Invocation* inv, const std::vector<std::string>& words) {
  const bool names = inv && inv->command &&
                     (inv->command->name == std::string("add") ||
                      inv->command->name == std::string("chdir") ||
                      inv->command->name == std::string("open"));
  const std::string command = inv && inv->command ? std::string(inv->command->name) + ": " : "";
  for (size_t i = 0; i < words.size(); ++i) {
    // A word counts as a name when its text equals one of the arguments, wherever it stands. Names
    // go through NameForPlayer, as they will in the handler; other words need an exact conversion.
    bool isName = false;
    if (names)
      for (const auto& a : inv->args) isName = isName || a == words[i];
    if (isName) {
      PlayerName name;
      std::string error;
      if (!NameForPlayer(words[i], i + 1, &name, &error)) return Failed(kExitUsage, command + error);
      continue;
    }
    if (ToPlayer(words[i]).exact) continue;
    return Failed(kExitUsage, command + NotRepresentable(i + 1, words[i]));
  }
  return Reply{};
}

Reply Execute(const Invocation& inv, Session& s) {
  // Help comes first because it needs no player, and it is the one case here in which the command
  // may be null.
  if (inv.help) return Reply{inv.command ? CommandHelp(*inv.command) : OverallHelp(), "", kExitOk};
  const Need need = inv.need();
  const LyrobeExports& x = s.x;
  const Reply refused = Refusal(inv);
  if (refused.status != kExitOk) return refused;
  // A batch makes one discovery; when the window has gone since, the player is looked for
  // again (no message is sent for the check), so that a command against a player that went
  // away fails as it would on its own instead of printing the zeros of a missing window.
  if (need != Need::Nothing && s.found && !IsWindow(x.WinampWindow())) s.found = false;
  if (need != Need::Nothing && !s.found) {
    // Only Need::Player makes a failed search fatal. A command with a weaker need runs anyway, and
    // the check after it is skipped because `found` stays false.
    s.found = x.FindWinamp() != 0;
    if (!s.found && need == Need::Player) return Failed(kExitNoPlayer, NoPlayerMessage(x));
  }
  // Comes after the discovery, so that only the handler's own calls can mark the player as
  // vanished. A usage error from the handler keeps its message even if the player has gone.
  ClearVanished();
  Reply reply = Run(inv, s);
  // Nothing built from a player that went away during the command is printed.
  if (need != Need::Nothing && s.found && reply.status != kExitUsage && ChecksPlayerAfter(inv) &&
      !PlayerStillThere(x))
    return Failed(kExitNoPlayer, kWentAway);
  return reply;
}

}  // namespace lyrobe_cli
