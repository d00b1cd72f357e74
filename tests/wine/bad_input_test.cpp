// Bad input, every export: each of the 67 exports called with no player behind PlayerHandle
// (0, or a destroyed window's handle), with a window of the player's class that answers nothing,
// and with boundary values in every argument slot. Every call must give its documented result,
// send exactly its documented messages, write nothing outside what the text buffer rule allows,
// leave counted strings as they were, and never crash.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "guarded_buffer.h"
#include "lyrobe_dll.h"
#include "standin_fixture.h"
#include "test_support.h"

namespace {

using lyrobe_test::Export;
using lyrobe_test::Hex;
using lyrobe_test::TakeThreadMessages;  // messages posted to a null handle land in this thread
using standin::Recorded;
using standin::SentCommand;
using standin::SentUser;
using standin::PostedCommand;
using standin::PostedUser;

constexpr char kPlayerClass[] = "Winamp v1.x";

// The values every numeric argument slot is tried with.
constexpr uint32_t kBoundary[] = {0u, 1u, 255u, 256u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};


// ---------------------------------------------------------------------------------------------
// The three ways of having no player.

enum class Link {
  Null,    // PlayerHandle 0: sent messages fail, posted ones land in the caller's own queue
  Stale,   // PlayerHandle names a stand-in window destroyed after the discovery
  Silent,  // a window of the player's class that answers 0 to everything
};

const char* Name(Link link) {
  switch (link) {
    case Link::Null: return "Null";
    case Link::Stale: return "Stale";
    default: return "Silent";
  }
}
void PrintTo(Link link, std::ostream* os) { *os << Name(link); }

std::vector<Recorded> PostedOnly(const std::vector<Recorded>& seq) {
  std::vector<Recorded> out;
  for (const Recorded& r : seq) {
    if (!r.sent) out.push_back(r);
  }
  return out;
}

bool IsProtocol(UINT msg) {
  return msg == WM_COMMAND || msg == WM_USER || msg == WM_CLOSE || msg == WM_KEYDOWN ||
         msg == WM_KEYUP;
}

// A window of the player's class whose answers are DefWindowProc's: 0 to every user and command
// message, so the version query finds no player and FindWinamp keeps the handle. The procedure
// records the protocol messages it gets and then hands each to DefWindowProcA unchanged, so it
// answers exactly as DefWindowProc does. The class is registered under the library module's
// instance, so that it never collides with the stand-in's own registration of the same class
// name in this process; FindWindowA finds windows by class name whatever the instance.
class SilentPlayer {
 public:
  explicit SilentPlayer(const std::string& title) {
    instance_ = lyrobe_test::Dll();
    current_ = this;
    thread_ = std::thread([this, title] { Run(title); });
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [this] { return ready_; });
  }

  ~SilentPlayer() {
    PostThreadMessageA(threadId_, kQuit, 0, 0);
    thread_.join();
    UnregisterClassA(kPlayerClass, instance_);
    current_ = nullptr;
  }

  HWND hwnd() const { return hwnd_; }

  // Waits until the window's thread has taken every message posted before the call, then
  // returns the protocol messages recorded since the last take.
  std::vector<Recorded> take() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const unsigned ticket = ++markerSent_;
      PostThreadMessageA(threadId_, kMarker, ticket, 0);
      cv_.wait(lock, [this, ticket] { return markerSeen_ >= ticket; });
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Recorded> out;
    out.swap(record_);
    return out;
  }

 private:
  static constexpr UINT kMarker = WM_APP + 0x51;
  static constexpr UINT kQuit = WM_APP + 0x52;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (current_ && IsProtocol(msg) && InSendMessage()) {
      std::lock_guard<std::mutex> lock(current_->mutex_);
      current_->record_.push_back({msg, wParam, lParam, true});
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  void Run(const std::string& title) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance_;
    wc.lpszClassName = kPlayerClass;
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, kPlayerClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             100, 100, 275, 116, nullptr, nullptr, instance_, nullptr);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hwnd_ = h;
      threadId_ = GetCurrentThreadId();
      ready_ = true;
    }
    cv_.notify_all();
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
      if (m.hwnd == nullptr && m.message == kQuit) break;
      if (m.hwnd == nullptr && m.message == kMarker) {
        std::lock_guard<std::mutex> lock(mutex_);
        markerSeen_ = static_cast<unsigned>(m.wParam);
        cv_.notify_all();
        continue;
      }
      if (m.hwnd == hwnd_ && IsProtocol(m.message)) {
        std::lock_guard<std::mutex> lock(mutex_);
        record_.push_back({m.message, m.wParam, m.lParam, false});
      }
      DispatchMessageA(&m);
    }
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }

  static SilentPlayer* current_;
  HINSTANCE instance_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool ready_ = false;
  HWND hwnd_ = nullptr;
  DWORD threadId_ = 0;
  unsigned markerSent_ = 0;
  unsigned markerSeen_ = 0;
  std::vector<Recorded> record_;
};
SilentPlayer* SilentPlayer::current_ = nullptr;

// The silent window's title: longer than GetAmpCaption's 254 characters.
std::string SilentTitle() {
  std::string t;
  for (int i = 0; i < 300; ++i) t += static_cast<char>('A' + i % 26);
  return t;
}

// Sets up one of the three links and undoes it: no window of the player's class is left, and
// PlayerHandle is 0 again.
class LinkState {
 public:
  explicit LinkState(Link link) : link_(link) {
    EXPECT_EQ(FindWindowA(kPlayerClass, nullptr), nullptr) << "a player window is left over";
    auto findWinamp = Export<int(WINAPI*)()>("FindWinamp");
    switch (link) {
      case Link::Null:
        lyrobe_test::ResetLink();
        handle_ = nullptr;
        break;
      case Link::Stale:
        fixture_ = std::make_unique<standin::Fixture>();
        EXPECT_EQ(findWinamp(), 1);
        fixture_->destroyWindow();
        handle_ = fixture_->hwnd();
        EXPECT_FALSE(IsWindow(handle_));
        break;
      case Link::Silent:
        silent_ = std::make_unique<SilentPlayer>(SilentTitle());
        EXPECT_EQ(findWinamp(), 0) << "a window that answers 0 is no player";
        handle_ = silent_->hwnd();
        silent_->take();
        break;
    }
    EXPECT_EQ(reinterpret_cast<HWND>(Export<int(WINAPI*)()>("WinampWindow")()), handle_);
    TakeThreadMessages();
  }

  ~LinkState() {
    silent_.reset();
    fixture_.reset();
    lyrobe_test::ResetLink();
    TakeThreadMessages();
  }

  Link link() const { return link_; }
  HWND handle() const { return handle_; }
  SilentPlayer* silent() const { return silent_.get(); }

  // What the call was seen to send: the silent window's record, or for the other links the
  // messages that arrived in the caller's own queue (posts to a null handle go there).
  std::vector<Recorded> observed() {
    if (link_ == Link::Silent) {
      std::vector<Recorded> own = TakeThreadMessages();
      EXPECT_TRUE(own.empty()) << "posted to the caller's queue:\n" << standin::Describe(own);
      return silent_->take();
    }
    return TakeThreadMessages();
  }

  // What of `sent` can be seen for this link: all of it at the silent window; only the posted
  // messages with a null handle (in the caller's queue); nothing with a stale one.
  std::vector<Recorded> visible(const std::vector<Recorded>& sent) const {
    switch (link_) {
      case Link::Silent: return sent;
      case Link::Null: return PostedOnly(sent);
      default: return {};
    }
  }

 private:
  Link link_;
  HWND handle_ = nullptr;
  std::unique_ptr<standin::Fixture> fixture_;
  std::unique_ptr<SilentPlayer> silent_;
};

// ---------------------------------------------------------------------------------------------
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
  std::function<Expect(Link, uint32_t, uint32_t)> result;
  // Every message the call sends or posts, in order, when no message gets a nonzero answer.
  std::function<std::vector<Recorded>(uint32_t, uint32_t)> messages;
  uint32_t mask = 0xFFFFFFFFu;  // 0xFF for byte results, whose upper bits carry no meaning
  bool windowCall = false;      // works on the window itself: a real window does answer
};

using Fn0 = int32_t(WINAPI*)();
using Fn1 = int32_t(WINAPI*)(uint32_t);
using Fn2 = int32_t(WINAPI*)(uint32_t, uint32_t);
using Void1 = void(WINAPI*)(uint32_t);

uint32_t Low(uint32_t v) { return v & 0xFFu; }

// An export without arguments that sends one message and maps the zero answer to `value`.
Row Query(const char* name, Recorded message, int32_t value, uint32_t mask = 0xFFFFFFFFu) {
  Fn0 f = Export<Fn0>(name);
  return {name, 0, [f](uint32_t, uint32_t) { return f(); },
          [value](Link, uint32_t, uint32_t) { return Exactly(value); },
          [message](uint32_t, uint32_t) { return std::vector<Recorded>{message}; }, mask};
}

Row Command(const char* name, WPARAM id) { return Query(name, SentCommand(id), 0); }

Row One(const char* name, std::function<Expect(uint32_t)> result,
        std::function<std::vector<Recorded>(uint32_t)> messages) {
  Fn1 f = Export<Fn1>(name);
  return {name, 1, [f](uint32_t a, uint32_t) { return f(a); },
          [result](Link, uint32_t a, uint32_t) { return result(a); },
          [messages](uint32_t a, uint32_t) { return messages(a); }};
}

Row OneVoid(const char* name, std::function<std::vector<Recorded>(uint32_t)> messages) {
  Void1 f = Export<Void1>(name);
  return {name, 1,
          [f](uint32_t a, uint32_t) {
            f(a);
            return 0;
          },
          [](Link, uint32_t, uint32_t) { return NoResult(); },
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
  rows.push_back(Query("GetAmpState", SentUser(0, 104), 2, 0xFFu));
  rows.push_back(Query("GetSongPos", SentUser(0, 105), 0));
  rows.push_back(Query("GetSongLength", SentUser(1, 105), 0));
  rows.push_back(Query("GetStereo", SentUser(2, 126), 0));
  rows.push_back(Query("GetBitRate", SentUser(1, 126), 0));
  rows.push_back(Query("GetSampleRate", SentUser(0, 126), 0));
  for (const char* name : {"JumpToTime", "SetSongPos"}) {
    rows.push_back(One(
        name, [](uint32_t) { return Exactly(1); },
        [](uint32_t t) { return std::vector<Recorded>{SentUser(t, 106)}; }));
  }
  // Playlist.
  rows.push_back(Query("DeleteList", SentUser(0, 101), 0));
  rows.push_back(Query("StartPlay", SentUser(0, 102), 0));
  rows.push_back(Query("WriteList", SentUser(0, 120), 0));
  rows.push_back(Query("GetListLength", SentUser(0, 124), 0));
  rows.push_back(Query("GetPlayListPos", SentUser(0, 125), 1));
  rows.push_back(One(
      "SetPlayListPos", [](uint32_t) { return Exactly(0); },
      [](uint32_t p) { return std::vector<Recorded>{SentUser(p - 1u, 121)}; }));
  // Sound settings.
  rows.push_back(One(
      "SetVolume", [](uint32_t) { return Exactly(0); },
      [](uint32_t v) { return std::vector<Recorded>{SentUser(Low(v), 122)}; }));
  rows.push_back(One(
      "SetPanning", [](uint32_t) { return Exactly(0); },
      [](uint32_t p) {
        return std::vector<Recorded>{
            SentUser(static_cast<uint32_t>(static_cast<int32_t>(Low(p)) - 127), 123)};
      }));
  rows.push_back(One(
      "GetEQ", [](uint32_t) { return Exactly(0); },
      [](uint32_t pos) { return std::vector<Recorded>{SentUser(Low(pos), 127)}; }));
  {
    Fn2 f = Export<Fn2>("SetEQ");
    // The zero answer equals a value of 0, so then only the query goes; otherwise the set
    // follows, and its zero answer is the result.
    rows.push_back({"SetEQ", 2, [f](uint32_t a, uint32_t b) { return f(a, b); },
                    [](Link, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t pos, uint32_t value) {
                      std::vector<Recorded> seq{SentUser(Low(pos), 127)};
                      if (Low(value) != 0) seq.push_back(SentUser(Low(value), 128));
                      return seq;
                    }});
  }
  rows.push_back(Query("GetEQOn", SentUser(11, 127), 0));
  rows.push_back(Query("GetEQAutoLoad", SentUser(12, 127), 0));
  rows.push_back(OneVoid("SetEQOn", [](uint32_t on) { return SwitchMessages(11, on); }));
  rows.push_back(OneVoid("SetEQAutoLoad", [](uint32_t on) { return SwitchMessages(12, on); }));
  // Transport and dialog commands.
  rows.push_back(Command("Play", 40045));
  rows.push_back(Command("Pause", 40046));
  rows.push_back(Command("Stop", 40047));
  rows.push_back(Command("Next", 40048));
  rows.push_back(Command("Previous", 40044));
  rows.push_back(Command("LoadFileBox", 40029));
  rows.push_back(Command("PrefBox", 40012));
  rows.push_back(Command("EQWindow", 40036));
  rows.push_back(Command("PlayListWindow", 40040));
  rows.push_back(Command("AboutBox", 40041));
  rows.push_back(Command("ForcePrevSong", 40198));
  rows.push_back(Command("ChangeAlwaysOnTop", 40019));
  rows.push_back(One(
      "Volume", [](uint32_t) { return Exactly(0); },
      [](uint32_t up) { return std::vector<Recorded>{SentCommand(Low(up) ? 40058 : 40059)}; }));
  rows.push_back(One(
      "FFwd_Rew", [](uint32_t) { return Exactly(0); },
      [](uint32_t fwd) { return std::vector<Recorded>{SentCommand(Low(fwd) ? 40060 : 40061)}; }));
  {
    Fn2 f = Export<Fn2>("PressButton");
    // With PlayerHandle 0 nothing is sent and the result is 0; otherwise a button and key type
    // that name a command send it, and the answer is 0 or the failed send's 0.
    rows.push_back({"PressButton", 2, [f](uint32_t a, uint32_t b) { return f(a, b); },
                    [](Link, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t button, uint32_t keyType) {
                      const WPARAM id = ButtonId(Low(button), Low(keyType));
                      return id ? std::vector<Recorded>{SentCommand(id)} : None();
                    }});
  }
  {
    Fn0 f = Export<Fn0>("PlayLater");
    // The post succeeds for a null handle (the caller's own queue) and for a live window, and
    // fails for a destroyed one.
    rows.push_back({"PlayLater", 0, [f](uint32_t, uint32_t) { return f(); },
                    [](Link link, uint32_t, uint32_t) {
                      return link == Link::Stale ? Exactly(0) : Nonzero();
                    },
                    [](uint32_t, uint32_t) { return std::vector<Recorded>{PostedCommand(40045)}; }});
  }
  {
    Fn1 f = Export<Fn1>("SendKey");
    rows.push_back({"SendKey", 1, [f](uint32_t a, uint32_t) { return f(a); },
                    [](Link link, uint32_t, uint32_t) {
                      return link == Link::Stale ? Exactly(0) : Nonzero();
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
  for (const char* name : {"ShiftDown", "CtrlDown", "AltDown"}) {
    Fn0 f = Export<Fn0>(name);
    rows.push_back({name, 0, [f](uint32_t, uint32_t) { return f(); },
                    [](Link, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }});
  }
  rows.push_back(One(
      "ShiftToKeyType",
      [](uint32_t m) { return Exactly((m & 1u) ? 2 : (m & 4u) ? 1 : 0); },
      [](uint32_t) { return None(); }));
  rows.back().mask = 0xFFu;
  // The version query: a zero answer is no player.
  rows.push_back(Query("GetVersion", SentUser(0, 0), 0));
  rows.push_back(Query("GetIsWinamp", SentUser(0, 0), 0));
  {
    // PlayerFound is false (or made false by GetIsWinamp) in every link, so nothing is sent.
    Fn0 f = Export<Fn0>("AmpFound");
    rows.push_back({"AmpFound", 0, [f](uint32_t, uint32_t) { return f(); },
                    [](Link, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }});
  }
  // Window calls: reading or changing no window gives 0. The silent window is a real window and
  // answers them; its own test follows below.
  rows.push_back(Query("GetAmpWindowState", SentUser(0, 0), 0, 0xFFu));
  rows.back().messages = [](uint32_t, uint32_t) { return None(); };
  rows.back().windowCall = true;
  rows.push_back(One(
      "SetAmpWindowState", [](uint32_t) { return Exactly(0); }, [](uint32_t) { return None(); }));
  rows.back().windowCall = true;
  {
    Fn2 f = Export<Fn2>("SetAmpPos");
    rows.push_back({"SetAmpPos", 2, [f](uint32_t a, uint32_t b) { return f(a, b); },
                    [](Link, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }, 0xFFFFFFFFu, true});
  }
  {
    // The silent window is never topmost (it ignores command 40019), as no window is.
    Fn0 f = Export<Fn0>("GetOnTop");
    rows.push_back({"GetOnTop", 0, [f](uint32_t, uint32_t) { return f(); },
                    [](Link, uint32_t, uint32_t) { return Exactly(0); },
                    [](uint32_t, uint32_t) { return None(); }});
  }
  // Not topmost, so every wanted state but a low byte of 0 sends the switch command.
  rows.push_back(OneVoid("SetOnTop", [](uint32_t on) {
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

std::string Label(const Row& row, Args args, Link link) {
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

class BadInput : public ::testing::TestWithParam<Link> {};

TEST_P(BadInput, NumberArgumentsGiveTheDocumentedResultAndMessages) {
  const Link link = GetParam();
  ToggledKeys keys;
  LinkState state(link);
  auto winampWindow = Export<int(WINAPI*)()>("WinampWindow");
  for (const Row& row : NumberRows()) {
    if (link == Link::Silent && row.windowCall) continue;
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
      EXPECT_EQ(reinterpret_cast<HWND>(winampWindow()), state.handle());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Text buffers: canary bytes on both sides; only the cut text (at most 255 characters) and its
// NUL may be written.

using lyrobe_test::GuardedBuffer;
constexpr unsigned char kCanary = GuardedBuffer::kCanary;

// The maximum lengths tried for a text of `length` characters: the boundary values, read as
// signed, and 1 short of, exactly and 1 beyond the text.
std::vector<int32_t> MaxLens(int32_t length) {
  std::vector<int32_t> out;
  for (uint32_t v : kBoundary) out.push_back(static_cast<int32_t>(v));
  for (int32_t v : {length - 1, length, length + 1, 1000}) out.push_back(v);
  return out;
}

std::string Cut(const std::string& text, int32_t maxLen) {
  if (maxLen <= 0) return "";
  return text.substr(0, std::min<size_t>(static_cast<size_t>(maxLen), text.size()));
}

const std::string kVersionError = "Error: Return String from non-winamp application";
const std::string kVersionDefault = "Not known winamp version, but still valid Winamp...";

std::string VersionName(uint32_t version) {
  const uint32_t n = version & 0xFFFFu;
  if (n == 0) return kVersionError;
  if (n == 8201) return "2.09";
  return kVersionDefault + std::to_string(n);
}

using TextFn = int32_t(WINAPI*)(char*, int32_t);
using ConvFn = int32_t(WINAPI*)(uint32_t, char*, int32_t);
using TimeFn = int32_t(WINAPI*)(int32_t, uint32_t, char*, int32_t);

TEST(BadInputText, ConvVersionCutsWithinTheBuffer) {
  auto conv = Export<ConvFn>("ConvVersion");
  std::vector<uint32_t> versions(std::begin(kBoundary), std::end(kBoundary));
  versions.push_back(8201);
  versions.push_back(0x00012009u);  // upper bits set over 8201
  for (uint32_t version : versions) {
    const std::string text = VersionName(version);
    for (int32_t maxLen : MaxLens(static_cast<int32_t>(text.size()))) {
      SCOPED_TRACE("ConvVersion(" + Hex(version) + ", MaxLen " + std::to_string(maxLen) + ")");
      const std::string cut = Cut(text, maxLen);
      GuardedBuffer buf;
      EXPECT_EQ(conv(version, buf.buffer(), maxLen), static_cast<int32_t>(cut.size()));
      EXPECT_TRUE(buf.holds(cut));
      // A null buffer receives nothing; the result is still the cut length.
      EXPECT_EQ(conv(version, nullptr, maxLen), static_cast<int32_t>(cut.size()));
    }
  }
}

// The expected time texts of the boundary times, by format 0..3 (all hour digits in format 0,
// the whole second count in format 3).
struct TimeTexts {
  int32_t time;
  const char* text[4];
};
const TimeTexts kTimeTexts[] = {
    {0, {"00:00:00.000", "0:00.000", "0:00", "0.000"}},
    {1, {"00:00:00.001", "0:00.001", "0:00", "0.001"}},
    {255, {"00:00:00.255", "0:00.255", "0:00", "0.255"}},
    {256, {"00:00:00.256", "0:00.256", "0:00", "0.256"}},
    {0x7FFFFFFF, {"596:31:23.647", "35791:23.647", "35791:23", "2147483.647"}},
    {static_cast<int32_t>(0x80000000u),
     {"-596:31:23.648", "-35791:23.648", "-35791:23", "-2147483.648"}},
    {-1, {"-00:00:00.001", "-0:00.001", "-0:00", "-0.001"}},
};

TEST(BadInputText, IntToTimeStrCutsWithinTheBuffer) {
  auto timeText = Export<TimeFn>("IntToTimeStr");
  std::vector<uint32_t> formats(std::begin(kBoundary), std::end(kBoundary));
  formats.push_back(2);
  formats.push_back(3);
  for (const TimeTexts& row : kTimeTexts) {
    for (uint32_t format : formats) {
      const uint32_t f = Low(format);
      const std::string text = f <= 3 ? row.text[f] : "";
      for (int32_t maxLen : MaxLens(static_cast<int32_t>(text.size()))) {
        SCOPED_TRACE("IntToTimeStr(" + std::to_string(row.time) + ", " + Hex(format) +
                     ", MaxLen " + std::to_string(maxLen) + ")");
        const std::string cut = Cut(text, maxLen);
        GuardedBuffer buf;
        EXPECT_EQ(timeText(row.time, format, buf.buffer(), maxLen),
                  static_cast<int32_t>(cut.size()));
        EXPECT_TRUE(buf.holds(cut));
        EXPECT_EQ(timeText(row.time, format, nullptr, maxLen), static_cast<int32_t>(cut.size()));
      }
    }
  }
}

TEST_P(BadInput, GetVersionStrGivesTheErrorTextWithinTheBuffer) {
  LinkState state(GetParam());
  auto versionStr = Export<TextFn>("GetVersionStr");
  for (int32_t maxLen : MaxLens(static_cast<int32_t>(kVersionError.size()))) {
    SCOPED_TRACE("GetVersionStr(MaxLen " + std::to_string(maxLen) + ")");
    const std::string cut = Cut(kVersionError, maxLen);
    GuardedBuffer buf;
    EXPECT_EQ(versionStr(buf.buffer(), maxLen), static_cast<int32_t>(cut.size()));
    EXPECT_TRUE(buf.holds(cut));
    EXPECT_EQ(versionStr(nullptr, maxLen), static_cast<int32_t>(cut.size()));
    EXPECT_EQ(state.observed(), state.visible({SentUser(0, 0), SentUser(0, 0)}));
  }
}

// GetAmpCaption's second argument is never read: every value gives the same. No window gives
// the empty text and 0; the silent window's caption of 300 characters is cut to 254 and its NUL,
// the fixed capacity of 255 bytes.
TEST_P(BadInput, GetAmpCaptionWritesAtMost255Bytes) {
  LinkState state(GetParam());
  auto caption = Export<TextFn>("GetAmpCaption");
  const std::string want = GetParam() == Link::Silent ? SilentTitle().substr(0, 254) : "";
  for (uint32_t unused : kBoundary) {
    SCOPED_TRACE("GetAmpCaption(buffer, " + Hex(unused) + ")");
    GuardedBuffer buf;
    EXPECT_EQ(caption(buf.buffer(), static_cast<int32_t>(unused)),
              static_cast<int32_t>(want.size()));
    EXPECT_TRUE(buf.holds(want));
    EXPECT_EQ(caption(nullptr, static_cast<int32_t>(unused)), 0);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

// ---------------------------------------------------------------------------------------------
// Counted strings: header lengths of 0, negative and large, null pointers, NULs and high
// characters inside; the string and its header are left exactly as built.

class CountedBlock {
 public:
  CountedBlock(const std::string& chars, int32_t headerLength, int32_t refCount)
      : bytes_(12 + chars.size() + 1 + 16, kCanary) {
    const uint16_t codePage = 0, elemSize = 1;
    memcpy(&bytes_[0], &codePage, 2);
    memcpy(&bytes_[2], &elemSize, 2);
    memcpy(&bytes_[4], &refCount, 4);
    memcpy(&bytes_[8], &headerLength, 4);
    memcpy(&bytes_[12], chars.data(), chars.size());
    bytes_[12 + chars.size()] = 0;
    copy_ = bytes_;
  }
  const char* ptr() const { return reinterpret_cast<const char*>(&bytes_[12]); }
  bool unchanged() const { return bytes_ == copy_; }

 private:
  std::vector<unsigned char> bytes_;
  std::vector<unsigned char> copy_;
};

struct CountedCase {
  const char* label;
  bool null;
  std::string chars;
  int32_t headerLength;
  int32_t refCount;
  std::string caption;  // what SetWindowTextA makes of it: the text up to its first NUL
};

std::vector<CountedCase> CountedCases() {
  std::string longName;
  for (int i = 0; i < 260; ++i) longName += static_cast<char>('a' + i % 26);
  return {
      {"null pointer", true, "", 0, 1, ""},
      {"empty", false, "", 0, 1, ""},
      {"constant (reference count -1)", false, "ab", 2, -1, "ab"},
      {"negative length -1", false, "abc", -1, 1, "abc"},
      {"negative length 0x80000000", false, "abc", static_cast<int32_t>(0x80000000u), 1, "abc"},
      {"NUL inside", false, std::string("a\0b", 3), 3, 1, "a"},
      {"high characters", false, "\xE9\x80\xFF", 3, 1, "\xE9\x80\xFF"},
      {"260 characters", false, longName, 260, 1, longName},
  };
}

// The text transfer on selector 100: each character's unsigned code, then 0.
std::vector<Recorded> Transfer(const CountedCase& c, bool sent) {
  std::vector<Recorded> seq;
  const int32_t n = c.null || c.headerLength < 0 ? 0 : c.headerLength;
  for (int32_t i = 0; i < n; ++i) {
    seq.push_back({WM_USER, static_cast<unsigned char>(c.chars[static_cast<size_t>(i)]), 100, sent});
  }
  seq.push_back({WM_USER, 0, 100, sent});
  return seq;
}

using TextArg = void(WINAPI*)(const char*);

TEST_P(BadInput, CountedStringsAreReadAsTheirHeaderSays) {
  LinkState state(GetParam());
  struct Export3 {
    const char* name;
    bool sent;
  };
  for (const Export3& e : {Export3{"AddFileToList", false}, Export3{"AddFileToListNow", true},
                           Export3{"ChangeDirectory", false}}) {
    auto f = Export<TextArg>(e.name);
    for (const CountedCase& c : CountedCases()) {
      SCOPED_TRACE(std::string(e.name) + " with " + c.label);
      CountedBlock block(c.chars, c.headerLength, c.refCount);
      f(c.null ? nullptr : block.ptr());
      EXPECT_TRUE(block.unchanged());
      const std::vector<Recorded> expected = state.visible(Transfer(c, e.sent));
      const std::vector<Recorded> observed = state.observed();
      EXPECT_EQ(observed, expected) << "expected:\n"
                                    << standin::Describe(expected) << "got:\n"
                                    << standin::Describe(observed);
    }
  }
}

TEST_P(BadInput, SetAmpCaptionTakesTheTextUpToItsNul) {
  LinkState state(GetParam());
  auto setCaption = Export<TextArg>("SetAmpCaption");
  for (const CountedCase& c : CountedCases()) {
    SCOPED_TRACE(std::string("SetAmpCaption with ") + c.label);
    CountedBlock block(c.chars, c.headerLength, c.refCount);
    setCaption(c.null ? nullptr : block.ptr());
    EXPECT_TRUE(block.unchanged());
    if (GetParam() == Link::Silent) {
      char text[400];
      EXPECT_EQ(GetWindowTextA(state.handle(), text, sizeof text),
                static_cast<int>(c.caption.size()));
      EXPECT_EQ(std::string(text), c.caption);
    }
    EXPECT_EQ(state.observed(), std::vector<Recorded>{});
  }
}

// ---------------------------------------------------------------------------------------------
// GetAmpPos with null pointers and guarded variables: only the two variables are written.

using PosFn = void(WINAPI*)(int32_t*, int32_t*);

TEST_P(BadInput, GetAmpPosWritesOnlyItsTwoVariables) {
  LinkState state(GetParam());
  auto getPos = Export<PosFn>("GetAmpPos");
  RECT rect = {};
  if (GetParam() == Link::Silent) GetWindowRect(state.handle(), &rect);
  const int32_t wantX = GetParam() == Link::Silent ? rect.left : 0;
  const int32_t wantY = GetParam() == Link::Silent ? rect.top : 0;
  for (int mask = 0; mask < 4; ++mask) {
    SCOPED_TRACE("GetAmpPos with pointers " + std::to_string(mask));
    int32_t guard[5] = {0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A, 0x5A5A5A5A};
    getPos((mask & 1) ? &guard[1] : nullptr, (mask & 2) ? &guard[3] : nullptr);
    EXPECT_EQ(guard[0], 0x5A5A5A5A);
    EXPECT_EQ(guard[1], (mask & 1) ? wantX : 0x5A5A5A5A);
    EXPECT_EQ(guard[2], 0x5A5A5A5A);
    EXPECT_EQ(guard[3], (mask & 2) ? wantY : 0x5A5A5A5A);
    EXPECT_EQ(guard[4], 0x5A5A5A5A);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

// The silent window is a real window: the window calls act on it with any argument, and the
// results are the platform's.
TEST(BadInputSilentWindow, WindowCallsActOnTheWindowWithAnyArgument) {
  LinkState state(Link::Silent);
  const HWND h = state.handle();
  auto setPos = Export<Fn2>("SetAmpPos");
  auto getPos = Export<PosFn>("GetAmpPos");
  auto setState = Export<Fn1>("SetAmpWindowState");
  auto getState = Export<Fn0>("GetAmpWindowState");
  auto styleState = [h]() -> uint32_t {
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    if (style & WS_MINIMIZE) return 2;
    if (style & WS_MAXIMIZE) return 1;
    return 0;
  };
  EXPECT_EQ(static_cast<uint32_t>(getState()) & 0xFFu, 0u);
  for (uint32_t x : kBoundary) {
    for (uint32_t y : kBoundary) {
      SCOPED_TRACE("SetAmpPos(" + Hex(x) + ", " + Hex(y) + ")");
      RECT before, after;
      GetWindowRect(h, &before);
      EXPECT_NE(setPos(x, y), 0);
      GetWindowRect(h, &after);
      // The size stays; the corner is where the platform put it (it clamps huge coordinates).
      EXPECT_EQ(after.right - after.left, before.right - before.left);
      EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
      int32_t gx = 1, gy = 1;
      getPos(&gx, &gy);
      EXPECT_EQ(gx, after.left);
      EXPECT_EQ(gy, after.top);
    }
  }
  // Show states by the low byte: 0 normal, 1 maximised, 2 minimised, the rest call nothing and
  // give 0. A minimise comes last: from there a normal show would restore the maximised state.
  std::vector<uint32_t> values(std::begin(kBoundary), std::end(kBoundary));
  values.push_back(2);
  values.push_back(0x102);
  uint32_t current = 0;
  for (uint32_t v : values) {
    SCOPED_TRACE("SetAmpWindowState(" + Hex(v) + ")");
    const int32_t result = setState(v);
    if (Low(v) <= 2) {
      EXPECT_NE(result, 0) << "the window was visible";
      current = Low(v);
    } else {
      EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(styleState(), current);
    EXPECT_EQ(static_cast<uint32_t>(getState()) & 0xFFu, current);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

// ---------------------------------------------------------------------------------------------
// Discovery, launching and closing with no player.

bool LaunchKeyRegistered() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "Winamp.file\\shell\\Open\\command", 0, KEY_QUERY_VALUE,
                    &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

TEST_P(BadInput, DiscoveryAndClosingFindNoPlayer) {
  LinkState state(GetParam());
  auto winampWindow = [] { return reinterpret_cast<HWND>(Export<Fn0>("WinampWindow")()); };
  ASSERT_FALSE(LaunchKeyRegistered()) << "another test left the launch key registered";
  // StartWinampAndWait without a launch command: CreateProcessA fails, nothing changes.
  EXPECT_EQ(Export<Fn0>("StartWinampAndWait")(), 0);
  EXPECT_EQ(winampWindow(), state.handle());
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});

  // FindWinamp replaces the handle with 0 when no window is there, and keeps a window that does
  // not answer as a player.
  EXPECT_EQ(Export<Fn0>("FindWinamp")(), 0);
  const HWND kept = GetParam() == Link::Silent ? state.handle() : nullptr;
  EXPECT_EQ(winampWindow(), kept);
  EXPECT_EQ(state.observed(), state.visible({SentUser(0, 0)}));
  EXPECT_EQ(Export<Fn0>("AmpFound")(), 0);

  // CloseWinAmp: no answer is 0. DefWindowProc answers the close request by destroying the
  // silent window; the stale handle stays until the next discovery.
  EXPECT_EQ(Export<Fn0>("CloseWinAmp")(), 0);
  EXPECT_EQ(winampWindow(), kept);
  if (GetParam() == Link::Silent) {
    EXPECT_EQ(state.silent()->take(), std::vector<Recorded>({{WM_CLOSE, 0, 0, true}}));
    EXPECT_FALSE(IsWindow(kept));
    EXPECT_EQ(Export<Fn0>("GetVersion")(), 0);
    EXPECT_EQ(Export<Fn0>("FindWinamp")(), 0);
    EXPECT_EQ(winampWindow(), nullptr);
  }
  EXPECT_EQ(TakeThreadMessages(), std::vector<Recorded>{});
}

// ---------------------------------------------------------------------------------------------
// Message boxes, closed from a watcher thread that reads what they show.

struct Box {
  std::string caption;
  std::string text;
  HWND owner;
};

class BoxWatcher {
 public:
  explicit BoxWatcher(DWORD thread) : thread_(thread) {
    worker_ = std::thread([this] { Run(); });
  }
  ~BoxWatcher() { stop(); }

  std::vector<Box> stop() {
    if (worker_.joinable()) {
      done_ = true;
      worker_.join();
    }
    return boxes_;
  }

 private:
  static BOOL CALLBACK Each(HWND hwnd, LPARAM self) {
    auto* w = reinterpret_cast<BoxWatcher*>(self);
    char cls[32] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(hwnd) || w->seen_.count(hwnd)) return TRUE;
    w->seen_.insert(hwnd);
    char caption[256] = "", text[1024] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    if (HWND label = GetDlgItem(hwnd, 0xFFFF)) GetWindowTextA(label, text, sizeof text);
    w->boxes_.push_back({caption, text, GetWindow(hwnd, GW_OWNER)});
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
  }

  void Run() {
    while (!done_) {
      EnumThreadWindows(thread_, Each, reinterpret_cast<LPARAM>(this));
      Sleep(5);
    }
  }

  DWORD thread_;
  std::thread worker_;
  std::atomic<bool> done_{false};
  std::set<HWND> seen_;
  std::vector<Box> boxes_;
};

std::string ShellErrorText(int code) {
  switch (code) {
    case 0: return "Error: Out of Memory";
    case 2: return "Error: File not found";
    case 3: return "Error: Directory not";
    case 11: return "Fehler: Wrong format in EXE";
    default: return "Error Nr: " + std::to_string(code) + " in ShellExecute";
  }
}

int ShellCode(HWND owner, const char* file) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(owner, "open", file, nullptr, nullptr, SW_SHOWNORMAL)));
}

// The error box a shell function shows: owned by PlayerHandle, whatever it holds. The platform
// refuses to show a box whose owner is a destroyed window, so with a stale handle none appears.
// A stale handle cannot own a box (the platform refuses to show it), so the library shows the
// error box without an owner then: the user is told of the failure either way.
std::vector<Box> ExpectedErrorBoxes(Link link, HWND handle, int code) {
  if (code > 32) return {};
  return {{"Error DedidadUzi", ShellErrorText(code), link == Link::Stale ? nullptr : handle}};
}

void ExpectBoxes(const std::vector<Box>& want, const std::vector<Box>& got) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].caption, want[i].caption);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].owner, want[i].owner);
  }
}

using OpenFn = int(WINAPI*)(const char*);

TEST_P(BadInput, ShellFunctionsReportFailuresInABoxAndReturnFalse) {
  const Link link = GetParam();
  LinkState state(link);
  ASSERT_FALSE(LaunchKeyRegistered()) << "another test left the launch key registered";
  std::string longPath = "C:\\";
  for (int i = 0; i < 300; ++i) longPath += 'x';
  const char* files[] = {nullptr, "", "C:\\no\\such\\file.lyrobe", longPath.c_str()};
  for (const char* file : files) {
    SCOPED_TRACE(std::string("OpenWinampFile(") + (file ? "\"" + std::string(file).substr(0, 40) + "\"" : "null") + ")");
    // The shell is asked first, with the same owner, for the code it gives for this file.
    const int code = ShellCode(state.handle(), file);
    BoxWatcher watcher(GetCurrentThreadId());
    const int result = Export<OpenFn>("OpenWinampFile")(file);
    ExpectBoxes(ExpectedErrorBoxes(link, state.handle(), code), watcher.stop());
    EXPECT_EQ(result, code > 32 ? 1 : 0);
  }
  {
    SCOPED_TRACE("StartWinamp without a launch command");
    const int code = ShellCode(GetDesktopWindow(), "");
    BoxWatcher watcher(GetCurrentThreadId());
    const int result = Export<Fn0>("StartWinamp")();
    ExpectBoxes(ExpectedErrorBoxes(link, state.handle(), code), watcher.stop());
    EXPECT_EQ(result, code > 32 ? 1 : 0);
  }
  {
    SCOPED_TRACE("DllAbout");
    BoxWatcher watcher(GetCurrentThreadId());
    EXPECT_EQ(Export<Fn0>("DllAbout")(), IDOK);
    const std::vector<Box> boxes = watcher.stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Velmora Software - Lyrobe DLL");
    const std::string last = "Version: Updated 15/01/1999 - Winamp v2.09";
    ASSERT_GE(boxes[0].text.size(), last.size());
    EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - last.size()), last);
  }
  EXPECT_EQ(state.observed(), std::vector<Recorded>{});
}

INSTANTIATE_TEST_SUITE_P(Links, BadInput,
                         ::testing::Values(Link::Null, Link::Stale, Link::Silent),
                         [](const ::testing::TestParamInfo<Link>& info) {
                           return std::string(Name(info.param));
                         });

// ---------------------------------------------------------------------------------------------
// Every export of the DLL is called above.

std::vector<std::string> DllExportNames() {
  std::vector<std::string> names;
  auto base = reinterpret_cast<const unsigned char*>(lyrobe_test::Dll());
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    names.push_back(reinterpret_cast<const char*>(base + nameRvas[i]));
  }
  return names;
}

TEST(BadInputCoverage, EveryExportIsCalled) {
  std::set<std::string> called;
  for (const Row& row : NumberRows()) called.insert(row.name);
  // Exports with text buffers, counted strings, pointers, boxes and the discovery, called by the
  // tests above.
  for (const char* name :
       {"ConvVersion", "GetVersionStr", "IntToTimeStr", "GetAmpCaption", "AddFileToList",
        "AddFileToListNow", "ChangeDirectory", "SetAmpCaption", "GetAmpPos", "FindWinamp",
        "WinampWindow", "StartWinampAndWait", "CloseWinAmp", "OpenWinampFile", "StartWinamp",
        "DllAbout"}) {
    called.insert(name);
  }
  for (const std::string& name : DllExportNames()) {
    EXPECT_TRUE(called.count(name)) << name << " is not called by the bad input tests";
  }
}

}  // namespace
