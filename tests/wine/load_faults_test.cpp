// Load and faults: many host threads against one stand-in, a stand-in process killed in the
// middle of a run, and a flood of posted characters against a player whose thread is blocked.
// A hang is caught by a watchdog that ends the test program with a message, never by timing.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "lyrobe_dll.h"
#include "standin_fixture.h"
#include "watchdog.h"

namespace {

using lyrobe_test::Lib;
using lyrobe_test::Watchdog;
using lyrobe_test::Wide;
using standin::Recorded;

constexpr const char* kPlayerClass = LYROBE_PLAYER_WINDOW_CLASS;

// The first few mismatches of a thread, and how many there were.
struct Mismatches {
  int count = 0;
  std::vector<std::string> first;
  void add(const std::string& what) {
    if (count++ < 5) first.push_back(what);
  }
};

// ---------------------------------------------------------------------------------------------
// 8 host threads x 10,000 mixed calls against one stand-in fixture. The fixture's replies are
// derived from each message's argument, and every thread passes arguments that carry its own
// number and call counter, so each caller can tell its own reply from anyone else's.

constexpr int kThreads = 8;
constexpr int kCallsPerThread = 10000;
constexpr uint32_t kEcho = 0x5A5A5A5Au;

LRESULT ListPosReply(WPARAM arg) { return static_cast<LRESULT>(arg ^ kEcho); }
LRESULT JumpReply(WPARAM arg) { return (arg & 1u) ? static_cast<LRESULT>(arg) : 0; }
LRESULT EQQueryReply(WPARAM arg) { return static_cast<LRESULT>(arg + 1000u); }  // never a value
LRESULT EQSetReply(WPARAM arg) { return static_cast<LRESULT>(arg * 7u + 3u); }
LRESULT VolumeReply(WPARAM arg) { return static_cast<LRESULT>(arg + 0x1000u); }
LRESULT PanningReply(WPARAM arg) { return static_cast<LRESULT>(static_cast<int32_t>(arg) * 3); }
LRESULT CommandReply(WPARAM id) { return static_cast<LRESULT>(0x5A000000u + id); }
constexpr LRESULT kVersionReply = 8201;
constexpr LRESULT kStateReply = 259;  // low byte 3: paused

bool LoadScript(UINT msg, WPARAM w, LPARAM l, LRESULT* reply) {
  if (msg == WM_COMMAND) {
    *reply = CommandReply(w);
    return true;
  }
  if (msg != WM_USER) return false;
  switch (l) {
    case 0: *reply = kVersionReply; return true;
    case 104: *reply = kStateReply; return true;
    case 106: *reply = JumpReply(w); return true;
    case 121: *reply = ListPosReply(w); return true;
    case 122: *reply = VolumeReply(w); return true;
    case 123: *reply = PanningReply(w); return true;
    case 127: *reply = EQQueryReply(w); return true;
    case 128: *reply = EQSetReply(w); return true;
    default: return false;
  }
}

using Key = std::tuple<UINT, WPARAM, LPARAM, bool>;

struct LoadThread {
  Mismatches bad;
  std::map<Key, int> sent;  // every message this thread's calls should have delivered
};

void RunLoadThread(int k, LoadThread* out) {
  auto setListPos = Lib().SetPlayListPos;
  auto jump = Wide(Lib().JumpToTime);
  auto setEQ = Lib().SetEQ;
  auto setVolume = Lib().SetVolume;
  auto setPanning = Lib().SetPanning;
  auto play = Lib().Play;
  auto volume = Lib().Volume;
  auto ampState = Wide(Lib().GetAmpState);
  auto playLater = Lib().PlayLater;
  auto version = Lib().LyrobeGetVersion;
  auto expect = [out, k](const char* name, int i, int64_t got, int64_t want) {
    // Results are 32-bit values; a 64-bit fixture's reply is wider than the export's result.
    if (static_cast<int32_t>(got) != static_cast<int32_t>(want)) {
      char text[160];
      snprintf(text, sizeof text, "thread %d call %d %s: got 0x%llX, want 0x%llX", k, i, name,
               static_cast<unsigned long long>(got), static_cast<unsigned long long>(want));
      out->bad.add(text);
    }
  };
  auto note = [out](UINT msg, WPARAM w, LPARAM l, bool sent) { ++out->sent[Key{msg, w, l, sent}]; };
  for (int i = 0; i < kCallsPerThread; ++i) {
    const uint32_t tagged = (static_cast<uint32_t>(k) << 24) | static_cast<uint32_t>(i);
    const uint32_t small = static_cast<uint32_t>(i * 13 + k * 29) & 0xFFu;
    switch (i % 10) {
      case 0:
        expect("SetPlayListPos", i, setListPos(tagged), ListPosReply(tagged - 1u));
        note(WM_USER, tagged - 1u, 121, true);
        break;
      case 1:
        expect("JumpToTime", i, jump(tagged), JumpReply(tagged) == 0 ? 1 : 0);
        note(WM_USER, tagged, 106, true);
        break;
      case 2: {
        const uint32_t position = static_cast<uint32_t>(k * 31 + i) & 0xFFu;
        expect("SetEQ", i, setEQ(position, small), EQSetReply(small));
        note(WM_USER, position, 127, true);
        note(WM_USER, small, 128, true);
        break;
      }
      case 3:
        expect("SetVolume", i, setVolume(small | 0xAB00u), VolumeReply(small));
        note(WM_USER, small, 122, true);
        break;
      case 4: {
        const WPARAM sentPan = static_cast<uint32_t>(static_cast<int32_t>(small) - 127);
        expect("SetPanning", i, setPanning(small), PanningReply(sentPan));
        note(WM_USER, sentPan, 123, true);
        break;
      }
      case 5:
        expect("Play", i, play(), CommandReply(40045));
        note(WM_COMMAND, 40045, 0, true);
        break;
      case 6: {
        const WPARAM id = (i & 0x10) ? 40058 : 40059;
        expect("Volume", i, volume((i & 0x10) ? tagged | 1u : tagged & ~0xFFu), CommandReply(id));
        note(WM_COMMAND, id, 0, true);
        break;
      }
      case 7:
        expect("GetAmpState", i, ampState() & 0xFF, 1);
        note(WM_USER, 0, 104, true);
        break;
      case 8:
        expect("PlayLater", i, playLater() != 0, 1);
        note(WM_COMMAND, 40045, 0, false);
        break;
      default:
        expect("GetVersion", i, version(), kVersionReply);
        note(WM_USER, 0, 0, true);
        break;
    }
  }
}

TEST(LoadFaults, EightThreadsEachGetTheirOwnReplies) {
  ASSERT_EQ(FindWindowA(kPlayerClass, nullptr), nullptr) << "a player window is left over";
  standin::Fixture fixture;
  ASSERT_EQ(Wide(Lib().FindWinamp)(), 1);
  fixture.clear();
  fixture.setScript(LoadScript);
  std::vector<LoadThread> results(kThreads);
  {
    Watchdog watchdog("8 threads x 10,000 calls", 240);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) threads.emplace_back(RunLoadThread, k, &results[k]);
    for (std::thread& t : threads) t.join();
  }
  std::map<Key, int> want;
  for (int k = 0; k < kThreads; ++k) {
    EXPECT_EQ(results[k].bad.count, 0) << "thread " << k << " got replies meant for others";
    for (const std::string& s : results[k].bad.first) ADD_FAILURE() << s;
    for (const auto& kv : results[k].sent) want[kv.first] += kv.second;
  }
  // Every message arrived exactly once: nothing lost, nothing doubled, posted ones included.
  std::map<Key, int> got;
  for (const Recorded& r : fixture.take()) ++got[Key{r.msg, r.wParam, r.lParam, r.sent}];
  EXPECT_EQ(got.size(), want.size());
  int shown = 0;
  for (const auto& kv : want) {
    auto it = got.find(kv.first);
    const int n = it == got.end() ? 0 : it->second;
    if (n != kv.second && shown++ < 10) {
      ADD_FAILURE() << "message (" << std::get<0>(kv.first) << ", " << std::get<1>(kv.first)
                    << ", " << std::get<2>(kv.first) << (std::get<3>(kv.first) ? ", sent" : ", posted")
                    << ") arrived " << n << " times, wanted " << kv.second;
    }
  }
  fixture.setScript(nullptr);
  fixture.destroyWindow();
  lyrobe_test::ResetLink();
}

// ---------------------------------------------------------------------------------------------
// A standalone stand-in killed in the middle of a run.

std::string StandinPath() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  path[n] = 0;
  return std::string(path) + "lyrobe-standin.exe";
}

// Starts the standalone stand-in and waits until it is ready for input.
PROCESS_INFORMATION StartStandin(const char* title) {
  const std::string exe = StandinPath();
  std::string cmd = "\"" + exe + "\" --title \"" + title + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    ADD_FAILURE() << "cannot start " << exe << " (error " << GetLastError() << ")";
    return pi;
  }
  WaitForInputIdle(pi.hProcess, 20000);
  return pi;
}

void EndProcess(PROCESS_INFORMATION* pi) {
  if (pi->hThread) CloseHandle(pi->hThread);
  if (pi->hProcess) CloseHandle(pi->hProcess);
  pi->hThread = pi->hProcess = nullptr;
}

// One call of the mix and whether it gave the result documented for no window behind
// PlayerHandle. Before the kill the stand-in's answers are not checked.
struct NoWindowCall {
  const char* name;
  std::function<bool()> callGivesNoWindowResult;
};

std::vector<NoWindowCall> NoWindowMix() {
  auto add = Lib().AddFileToListNow;
  auto caption = Lib().GetAmpCaption;
  static const lyrobe_test::CountedText name("C:\\music\\a.mp3", 14);
  return {
      {"GetAmpState", [g = Wide(Lib().GetAmpState)] { return (g() & 0xFF) == 2; }},
      {"GetVersion", [g = Wide(Lib().LyrobeGetVersion)] { return g() == 0; }},
      {"GetIsWinamp", [g = Wide(Lib().GetIsWinamp)] { return g() == 0; }},
      {"AmpFound", [g = Wide(Lib().AmpFound)] { return g() == 0; }},
      {"GetPlayListPos", [g = Wide(Lib().GetPlayListPos)] { return g() == 1; }},
      {"SetPlayListPos", [g = Wide(Lib().SetPlayListPos)] { return g(7) == 0; }},
      {"JumpToTime", [g = Wide(Lib().JumpToTime)] { return g(1234) == 1; }},
      {"GetSongLength", [g = Wide(Lib().GetSongLength)] { return g() == 0; }},
      {"SetEQ", [g = Wide(Lib().SetEQ)] { return g(3, 40) == 0; }},
      {"GetEQOn", [g = Wide(Lib().GetEQOn)] { return g() == 0; }},
      {"Play", [g = Wide(Lib().Play)] { return g() == 0; }},
      {"PlayLater", [g = Wide(Lib().PlayLater)] { return g() == 0; }},
      {"SendKey", [g = Wide(Lib().SendKey)] { return g('a') == 0; }},
      {"PressButton", [g = Wide(Lib().PressButton)] { return g(2, 0) == 0; }},
      {"AddFileToListNow", [add] { add(name.ptr()); return name.unchanged(); }},
      {"GetAmpCaption",
       [caption] {
         char buf[260];
         memset(buf, 'x', sizeof buf);
         return caption(buf, 0) == 0 && buf[0] == 0 && buf[1] == 'x';
       }},
      {"GetAmpWindowState", [g = Wide(Lib().GetAmpWindowState)] { return (g() & 0xFF) == 0; }},
      {"GetOnTop", [g = Wide(Lib().GetOnTop)] { return g() == 0; }},
      {"SetAmpPos", [g = Wide(Lib().SetAmpPos)] { return g(10, 20) == 0; }},
      {"CloseWinAmp", [g = Wide(Lib().CloseWinAmp)] { return g() == 0; }},
  };
}

TEST(LoadFaults, KilledStandinLeavesEveryLaterCallWithItsNoWindowResult) {
  ASSERT_EQ(FindWindowA(kPlayerClass, nullptr), nullptr) << "a player window is left over";
  PROCESS_INFORMATION first = StartStandin("Killed stand-in");
  ASSERT_NE(first.hProcess, nullptr);
  ASSERT_EQ(Wide(Lib().FindWinamp)(), 1);
  const HWND killed = reinterpret_cast<HWND>(Lib().WinampWindow());

  constexpr int kHostThreads = 4;
  constexpr int kCallsAfterKill = 400;
  const std::vector<NoWindowCall> mix = NoWindowMix();
  std::atomic<long> callsBefore{0};
  std::atomic<bool> gone{false};
  std::vector<Mismatches> bad(kHostThreads);
  std::vector<int> checked(kHostThreads, 0);
  {
    Watchdog watchdog("the run against a killed stand-in", 180);
    std::vector<std::thread> threads;
    for (int k = 0; k < kHostThreads; ++k) {
      threads.emplace_back([&, k] {
        // The close request is left out until the stand-in is gone: before that it would end
        // the stand-in itself.
        for (size_t i = static_cast<size_t>(k);; ++i) {
          const NoWindowCall& call = mix[i % mix.size()];
          const bool after = gone.load();
          if (!after && strcmp(call.name, "CloseWinAmp") == 0) continue;
          const bool ok = call.callGivesNoWindowResult();
          if (!after) {
            ++callsBefore;
            continue;
          }
          if (!ok) bad[k].add(std::string(call.name) + " after the kill");
          if (++checked[k] == kCallsAfterKill) break;
        }
      });
    }
    // Kill the stand-in while the threads are busy with it.
    while (callsBefore.load() < 2000) Sleep(1);
    EXPECT_TRUE(TerminateProcess(first.hProcess, 9));
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 20000), WAIT_OBJECT_0);
    EXPECT_FALSE(IsWindow(killed)) << "the killed stand-in's window is still there";
    gone = true;
    for (std::thread& t : threads) t.join();
  }
  EndProcess(&first);
  for (int k = 0; k < kHostThreads; ++k) {
    EXPECT_EQ(checked[k], kCallsAfterKill);
    EXPECT_EQ(bad[k].count, 0) << "thread " << k;
    for (const std::string& s : bad[k].first) ADD_FAILURE() << "thread " << k << ": " << s;
  }
  EXPECT_EQ(reinterpret_cast<HWND>(Lib().WinampWindow()), killed)
      << "only the discovery changes PlayerHandle";

  // A new stand-in is found by the next discovery; then it is closed and waited for.
  PROCESS_INFORMATION second = StartStandin("Second stand-in");
  ASSERT_NE(second.hProcess, nullptr);
  EXPECT_EQ(Wide(Lib().FindWinamp)(), 1);
  const HWND found = reinterpret_cast<HWND>(Lib().WinampWindow());
  EXPECT_NE(found, nullptr);
  EXPECT_NE(found, killed);
  EXPECT_EQ(Wide(Lib().AmpFound)(), 1);
  Lib().CloseWinAmp();
  EXPECT_EQ(WaitForSingleObject(second.hProcess, 20000), WAIT_OBJECT_0)
      << "the stand-in did not close on WM_CLOSE";
  if (WaitForSingleObject(second.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(second.hProcess, 9);
  EndProcess(&second);
  EXPECT_EQ(Wide(Lib().AmpFound)(), 0);
  lyrobe_test::ResetLink();
}

// ---------------------------------------------------------------------------------------------
// Posted bulk: how many characters AddFileToList gets into the queue of a player whose thread
// does not take them (blocked in a sent message), measured, with the characters that arrive
// checked to be the text's beginning, in order.

constexpr LPARAM kBlockSelector = 0x7B10;  // not a selector of the player's protocol
constexpr LPARAM kRawSelector = 0x7B11;
constexpr int kFlood = 100000;

// Holds the fixture's thread inside a sent message until released.
class BlockedPlayer {
 public:
  explicit BlockedPlayer(standin::Fixture& f) : fixture_(f) {
    entered_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE entered = entered_, release = release_;
    fixture_.setScript([entered, release](UINT msg, WPARAM, LPARAM l, LRESULT* reply) {
      if (msg != WM_USER || l != kBlockSelector) return false;
      SetEvent(entered);
      WaitForSingleObject(release, 120000);
      *reply = 0;
      return true;
    });
    const HWND h = fixture_.hwnd();
    sender_ = std::thread([h] { SendMessageA(h, WM_USER, 0, kBlockSelector); });
    WaitForSingleObject(entered_, INFINITE);
  }
  ~BlockedPlayer() { release(); }
  void release() {
    if (!sender_.joinable()) return;
    SetEvent(release_);
    sender_.join();
    fixture_.setScript(nullptr);
    CloseHandle(entered_);
    CloseHandle(release_);
  }

 private:
  standin::Fixture& fixture_;
  HANDLE entered_, release_;
  std::thread sender_;
};

std::vector<Recorded> WithSelector(const std::vector<Recorded>& seq, LPARAM selector) {
  std::vector<Recorded> out;
  for (const Recorded& r : seq) {
    if (r.msg == WM_USER && r.lParam == selector) out.push_back(r);
  }
  return out;
}

TEST(LoadFaults, PostedCharactersArriveAsTheTextsBeginningInOrder) {
  ASSERT_EQ(FindWindowA(kPlayerClass, nullptr), nullptr) << "a player window is left over";
  standin::Fixture fixture;
  ASSERT_EQ(Wide(Lib().FindWinamp)(), 1);
  fixture.clear();
  Watchdog watchdog("the posted flood", 240);

  // The platform's own limit: plain posts until the first refusal.
  int accepted = 0;
  DWORD refusal = 0;
  {
    BlockedPlayer blocked(fixture);
    for (; accepted < kFlood; ++accepted) {
      if (!PostMessageA(fixture.hwnd(), WM_USER, static_cast<WPARAM>(accepted), kRawSelector)) {
        refusal = GetLastError();
        break;
      }
    }
  }
  const std::vector<Recorded> raw = WithSelector(fixture.take(), kRawSelector);
  ASSERT_EQ(raw.size(), static_cast<size_t>(accepted));
  for (int i = 0; i < accepted; ++i) ASSERT_EQ(raw[i].wParam, static_cast<WPARAM>(i));

  // The library: one text longer than the platform took, or the whole flood where nothing was
  // refused.
  const int length = accepted < kFlood ? accepted + 1000 : kFlood;
  std::string chars(static_cast<size_t>(length), '\0');
  for (int i = 0; i < length; ++i) chars[i] = static_cast<char>(1 + i % 250);
  lyrobe_test::CountedText text(chars.data(), length);
  {
    BlockedPlayer blocked(fixture);
    Lib().AddFileToList(text.ptr());
  }
  EXPECT_TRUE(text.unchanged());
  const std::vector<Recorded> got = WithSelector(fixture.take(), 100);
  ASSERT_LE(got.size(), static_cast<size_t>(length) + 1);
  size_t arrived = 0;
  for (; arrived < got.size() && arrived < static_cast<size_t>(length); ++arrived) {
    ASSERT_EQ(got[arrived], standin::PostedUser(static_cast<unsigned char>(chars[arrived]), 100))
        << "character " << arrived;
  }
  if (got.size() == static_cast<size_t>(length) + 1) {
    EXPECT_EQ(got.back(), standin::PostedUser(0, 100));
  }
  if (accepted < kFlood) {
    printf("[ figure ] the platform took %d posts to a blocked player thread, then refused one "
           "(error %lu)\n", accepted, static_cast<unsigned long>(refusal));
  } else {
    printf("[ figure ] the platform took all %d posts to a blocked player thread\n", kFlood);
  }
  printf("[ figure ] AddFileToList of %d characters: %zu characters arrived%s\n", length, arrived,
         got.size() == static_cast<size_t>(length) + 1 ? ", and the end message" : "");
  RecordProperty("PostsAccepted", accepted);
  RecordProperty("CharactersArrived", static_cast<int>(arrived));
  fixture.destroyWindow();
  lyrobe_test::ResetLink();
}

}  // namespace
