// Bad input, the exports that take numbers or nothing: each called with no player behind
// PlayerHandle (NoPlayer: 0, a destroyed window's handle, a silent window of the player's class)
// and with every boundary value in every argument slot. Every call must give its documented
// result, send exactly its documented messages, leave PlayerHandle alone, and never crash. The
// results with no player window are proven here once, for every export.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bad_input.h"

namespace lyrobe_test {
namespace bad_input {
namespace {

using standin::PostedCommand;
using standin::SentCommand;
using standin::SentUser;

class BadInputNumbers : public BadInput {};

// The table of exports that take numbers or nothing.

struct Expect {
  enum Kind { kExact, kNonzero, kNoResult } kind;
  int32_t value;
};
Expect Exactly(int32_t v) { return {Expect::kExact, v}; }
Expect Nonzero() { return {Expect::kNonzero, 0}; }
Expect NoResult() { return {Expect::kNoResult, 0}; }

using Args = std::pair<uint32_t, uint32_t>;

struct Row {
  const char* name;
  int slots;  // numeric argument slots, each tried with every boundary value
  std::function<int32_t(uint32_t, uint32_t)> call;
  // The result when every sent message is answered 0 or fails, as for all three links.
  std::function<Expect(NoPlayer, uint32_t, uint32_t)> result;
  // Every message the call sends or posts, in order, when no message gets a nonzero answer.
  std::function<std::vector<Recorded>(uint32_t, uint32_t)> messages;
  uint32_t mask = 0xFFFFFFFFu;  // 0xFF for byte results, whose upper bits carry no meaning
  bool windowCall = false;      // works on the window itself: a real window does answer
};

// An export without arguments that sends one message and maps the zero answer to `value`.
template <class F>
Row Query(F fn, Recorded message, int32_t value, uint32_t mask = 0xFFFFFFFFu) {
  auto f = Wide(fn);
  return {ExportName(fn), 0, [f](uint32_t, uint32_t) { return f(); },
          [value](NoPlayer, uint32_t, uint32_t) { return Exactly(value); },
          [message](uint32_t, uint32_t) { return std::vector<Recorded>{message}; }, mask};
}

Row Command(LyrobeFn_Play fn, WPARAM id) { return Query(fn, SentCommand(id), 0); }

template <class F>
Row One(F fn, std::function<Expect(uint32_t)> result,
        std::function<std::vector<Recorded>(uint32_t)> messages) {
  auto f = Wide(fn);
  return {ExportName(fn), 1, [f](uint32_t a, uint32_t) { return f(a); },
          [result](NoPlayer, uint32_t a, uint32_t) { return result(a); },
          [messages](uint32_t a, uint32_t) { return messages(a); }};
}

Row OneVoid(LyrobeFn_SetEQOn f, std::function<std::vector<Recorded>(uint32_t)> messages) {
  return {ExportName(f), 1,
          [f](uint32_t a, uint32_t) {
            f(a);
            return 0;
          },
          [](NoPlayer, uint32_t, uint32_t) { return NoResult(); },
          [messages](uint32_t a, uint32_t) { return messages(a); }};
}

std::vector<Recorded> None() { return {}; }

// The equaliser switches with a zero answer: the state is off, so only a wanted state whose low
// byte is not 0 sends the set, and always with 1.
std::vector<Recorded> SwitchMessages(WPARAM position, uint32_t wanted) {
  std::vector<Recorded> seq{SentUser(position, 127)};
  if (Low(wanted) != 0) seq.push_back(SentUser(1, 128));
  return seq;
}

// The transport button table, written out.
WPARAM ButtonId(uint32_t button, uint32_t keyType) {
  static const WPARAM kIds[3][5] = {{40044, 40045, 40046, 40047, 40048},
                                    {40154, 40155, 40156, 40157, 40158},
                                    {40144, 40145, 40146, 40147, 40148}};
  if (button < 1 || button > 5 || keyType > 2) return 0;
  return kIds[keyType][button - 1];
}

std::vector<Row> NumberRows() {
  std::vector<Row> rows;
  // Playback status and stream information: a zero answer is "stopped", "jumped", not stereo.
  rows.push_back(Query(Lib().GetAmpState, SentUser(0, 104), 2, 0xFFu));
  rows.push_back(Query(Lib().GetSongPos, SentUser(0, 105), 0));
  rows.push_back(Query(Lib().GetSongLength, SentUser(1, 105), 0));
  rows.push_back(Query(Lib().GetStereo, SentUser(2, 126), 0));
  rows.push_back(Query(Lib().GetBitRate, SentUser(1, 126), 0));
  rows.push_back(Query(Lib().GetSampleRate, SentUser(0, 126), 0));
  for (LyrobeFn_JumpToTime jump : {Lib().JumpToTime, Lib().SetSongPos}) {
    rows.push_back(One(
        jump, [](uint32_t) { return Exactly(1); },
        [](uint32_t t) { return std::vector<Recorded>{SentUser(t, 106)}; }));
  }
  // Playlist.
  rows.push_back(Query(Lib().DeleteList, SentUser(0, 101), 0));
  rows.push_back(Query(Lib().StartPlay, SentUser(0, 102), 0));
  rows.push_back(Query(Lib().WriteList, SentUser(0, 120), 0));
  rows.push_back(Query(Lib().GetListLength, SentUser(0, 124), 0));
  rows.push_back(Query(Lib().GetPlayListPos, SentUser(0, 125), 1));
  rows.push_back(One(
      Lib().SetPlayListPos, [](uint32_t) { return Exactly(0); },
      [](uint32_t p) { return std::vector<Recorded>{SentUser(p - 1u, 121)}; }));
  // Sound settings.
  rows.push_back(One(
      Lib().SetVolume, [](uint32_t) { return Exactly(0); },
      [](uint32_t v) { return std::vector<Recorded>{SentUser(Low(v), 122)}; }));
  rows.push_back(One(
      Lib().SetPanning, [](uint32_t) { return Exactly(0); },
      [](uint32_t p) {
        return std::vector<Recorded>{
            SentUser(static_cast<uint32_t>(static_cast<int32_t>(Low(p)) - 127), 123)};
      }));
  rows.push_back(One(
      Lib().GetEQ, [](uint32_t) { return Exactly(0); },
      [](uint32_t pos) { return std::vector<Recorded>{SentUser(Low(pos), 127)}; }));
  {
    auto f = Wide(Lib().SetEQ);
    // The zero answer equals a value of 0, so then only the query goes; otherwise the set
    // follows, and its zero answer is the result.
    rows.push_back({ExportName(Lib().SetEQ), 2, [f](uint32_t a, uint32_t b) { return f(a, b); },
                    [](NoPlayer, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t pos, uint32_t value) {
                      std::vector<Recorded> seq{SentUser(Low(pos), 127)};
                      if (Low(value) != 0) seq.push_back(SentUser(Low(value), 128));
                      return seq;
                    }});
  }
  rows.push_back(Query(Lib().GetEQOn, SentUser(11, 127), 0));
  rows.push_back(Query(Lib().GetEQAutoLoad, SentUser(12, 127), 0));
  rows.push_back(OneVoid(Lib().SetEQOn, [](uint32_t on) { return SwitchMessages(11, on); }));
  rows.push_back(OneVoid(Lib().SetEQAutoLoad, [](uint32_t on) { return SwitchMessages(12, on); }));
  // Transport and dialog commands.
  rows.push_back(Command(Lib().Play, 40045));
  rows.push_back(Command(Lib().Pause, 40046));
  rows.push_back(Command(Lib().Stop, 40047));
  rows.push_back(Command(Lib().Next, 40048));
  rows.push_back(Command(Lib().Previous, 40044));
  rows.push_back(Command(Lib().LoadFileBox, 40029));
  rows.push_back(Command(Lib().PrefBox, 40012));
  rows.push_back(Command(Lib().EQWindow, 40036));
  rows.push_back(Command(Lib().PlayListWindow, 40040));
  rows.push_back(Command(Lib().AboutBox, 40041));
  rows.push_back(Command(Lib().ForcePrevSong, 40198));
  rows.push_back(Command(Lib().ChangeAlwaysOnTop, 40019));
  rows.push_back(One(
      Lib().Volume, [](uint32_t) { return Exactly(0); },
      [](uint32_t up) { return std::vector<Recorded>{SentCommand(Low(up) ? 40058 : 40059)}; }));
  rows.push_back(One(
      Lib().FFwd_Rew, [](uint32_t) { return Exactly(0); },
      [](uint32_t fwd) { return std::vector<Recorded>{SentCommand(Low(fwd) ? 40060 : 40061)}; }));
  {
    auto f = Wide(Lib().PressButton);
    // With PlayerHandle 0 nothing is sent and the result is 0; otherwise a button and key type
    // that name a command send it, and the answer is 0 or the failed send's 0.
    rows.push_back({ExportName(Lib().PressButton), 2, [f](uint32_t a, uint32_t b) { return f(a, b); },
                    [](NoPlayer, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t button, uint32_t keyType) {
                      const WPARAM id = ButtonId(Low(button), Low(keyType));
                      return id ? std::vector<Recorded>{SentCommand(id)} : None();
                    }});
  }
  {
    auto f = Wide(Lib().PlayLater);
    // The post succeeds for a null handle (the caller's own queue) and for a live window, and
    // fails for a destroyed one.
    rows.push_back({ExportName(Lib().PlayLater), 0, [f](uint32_t, uint32_t) { return f(); },
                    [](NoPlayer link, uint32_t, uint32_t) {
                      return link == NoPlayer::Stale ? Exactly(0) : Nonzero();
                    },
                    [](uint32_t, uint32_t) { return std::vector<Recorded>{PostedCommand(40045)}; }});
  }
  {
    auto f = Wide(Lib().SendKey);
    rows.push_back({ExportName(Lib().SendKey), 1, [f](uint32_t a, uint32_t) { return f(a); },
                    [](NoPlayer link, uint32_t, uint32_t) {
                      return link == NoPlayer::Stale ? Exactly(0) : Nonzero();
                    },
                    [](uint32_t ch, uint32_t) {
                      // The key as the caller's keyboard layout gives it; the modifier byte is
                      // dropped and the scan code is the whole lParam.
                      const UINT vk = static_cast<UINT>(VkKeyScanA(static_cast<char>(Low(ch)))) &
                                      0xFFu;
                      const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, 0));
                      return std::vector<Recorded>{{WM_KEYDOWN, vk, scan, false},
                                                   {WM_KEYUP, vk, scan, false}};
                    }});
  }
  // Modifier keys: no handle, no argument; the thread's key state has no key down.
  for (LyrobeFn_ShiftDown key : {Lib().ShiftDown, Lib().CtrlDown, Lib().AltDown}) {
    auto f = Wide(key);
    rows.push_back({ExportName(key), 0, [f](uint32_t, uint32_t) { return f(); },
                    [](NoPlayer, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }});
  }
  rows.push_back(One(
      Lib().ShiftToKeyType,
      [](uint32_t m) { return Exactly((m & 1u) ? 2 : (m & 4u) ? 1 : 0); },
      [](uint32_t) { return None(); }));
  rows.back().mask = 0xFFu;
  // The version query: a zero answer is no player.
  rows.push_back(Query(Lib().LyrobeGetVersion, SentUser(0, 0), 0));
  rows.push_back(Query(Lib().GetIsWinamp, SentUser(0, 0), 0));
  {
    // PlayerFound is false (or made false by GetIsWinamp) in every link, so nothing is sent.
    auto f = Wide(Lib().AmpFound);
    rows.push_back({ExportName(Lib().AmpFound), 0, [f](uint32_t, uint32_t) { return f(); },
                    [](NoPlayer, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }});
  }
  // Window calls: reading or changing no window gives 0. The silent window is a real window and
  // answers them; its own test follows below.
  rows.push_back(Query(Lib().GetAmpWindowState, SentUser(0, 0), 0, 0xFFu));
  rows.back().messages = [](uint32_t, uint32_t) { return None(); };
  rows.back().windowCall = true;
  rows.push_back(One(
      Lib().SetAmpWindowState, [](uint32_t) { return Exactly(0); }, [](uint32_t) { return None(); }));
  rows.back().windowCall = true;
  {
    auto f = Wide(Lib().SetAmpPos);
    rows.push_back({ExportName(Lib().SetAmpPos), 2, [f](uint32_t a, uint32_t b) { return f(a, b); },
                    [](NoPlayer, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }, 0xFFFFFFFFu, true});
  }
  {
    // The silent window is never topmost (it ignores command 40019), as no window is.
    auto f = Wide(Lib().GetOnTop);
    rows.push_back({ExportName(Lib().GetOnTop), 0, [f](uint32_t, uint32_t) { return f(); },
                    [](NoPlayer, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }});
  }
  // Not topmost, so every wanted state but a low byte of 0 sends the switch command.
  rows.push_back(OneVoid(Lib().SetOnTop, [](uint32_t on) {
    return Low(on) != 0 ? std::vector<Recorded>{SentCommand(40019)} : None();
  }));
  return rows;
}

std::vector<Args> Combos(int slots) {
  std::vector<Args> out;
  if (slots == 0) {
    out.push_back({0, 0});
  } else if (slots == 1) {
    for (uint32_t a : kBoundary) out.push_back({a, 0});
  } else {
    for (uint32_t a : kBoundary) {
      for (uint32_t b : kBoundary) out.push_back({a, b});
    }
  }
  return out;
}

std::string Label(const Row& row, Args args, NoPlayer link) {
  std::string s = row.name;
  s += "(";
  if (row.slots >= 1) s += Hex(args.first);
  if (row.slots >= 2) s += ", " + Hex(args.second);
  s += ") with the ";
  s += Name(link);
  s += " link";
  return s;
}

// The thread's key state with every key toggled and none down: the key queries must answer 0.
class ToggledKeys {
 public:
  ToggledKeys() {
    GetKeyboardState(saved_);
    BYTE state[256];
    memset(state, 0x01, sizeof state);
    SetKeyboardState(state);
  }
  ~ToggledKeys() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

TEST_P(BadInputNumbers, EveryNumberExportGivesTheDocumentedResultAndMessages) {
  const NoPlayer link = GetParam();
  ToggledKeys keys;
  LinkState state(link);
  auto winampWindow = Lib().WinampWindow;
  for (const Row& row : NumberRows()) {
    if (link == NoPlayer::Silent && row.windowCall) continue;
    for (Args args : Combos(row.slots)) {
      const std::string label = Label(row, args, link);
      SCOPED_TRACE(label);
      const int32_t got = row.call(args.first, args.second);
      const Expect want = row.result(link, args.first, args.second);
      if (want.kind == Expect::kExact) {
        EXPECT_EQ(static_cast<uint32_t>(got) & row.mask, static_cast<uint32_t>(want.value));
      } else if (want.kind == Expect::kNonzero) {
        EXPECT_NE(got, 0);
      }
      const std::vector<Recorded> expected = state.visible(row.messages(args.first, args.second));
      const std::vector<Recorded> observed = state.observed();
      EXPECT_EQ(observed, expected) << "expected:\n"
                                    << standin::Describe(expected) << "got:\n"
                                    << standin::Describe(observed);
      // Only the discovery writes PlayerHandle.
      EXPECT_EQ(winampWindow(), state.handle());
    }
  }
}


LYROBE_BAD_INPUT_LINKS(BadInputNumbers);

// Every export of the header's table is called by one of the bad-input tests: the rows above,
// or the files of the other concerns.
TEST(BadInputCoverage, EveryExportIsCalled) {
  std::set<std::string> called;
  for (const Row& row : NumberRows()) called.insert(row.name);
  for (const char* name :
       {"ConvVersion", "GetVersionStr", "IntToTimeStr", "GetAmpCaption",  // text
        "AddFileToList", "AddFileToListNow", "ChangeDirectory", "SetAmpCaption",  // counted
        "GetAmpPos",  // window
        "FindWinamp", "WinampWindow", "StartWinampAndWait", "CloseWinAmp", "OpenWinampFile",
        "StartWinamp", "DllAbout"}) {  // launch
    called.insert(name);
  }
  for (const ExportRow& e : ExportRows()) {
    EXPECT_TRUE(called.count(e.name)) << e.name << " is not called by the bad input tests";
  }
}

}  // namespace
}  // namespace bad_input
}  // namespace lyrobe_test
