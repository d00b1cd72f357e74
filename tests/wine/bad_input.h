// The ground of the bad-input tests: the three ways of having no player (NoPlayer: a null
// handle, a stale one, and a silent window of the player's class that answers 0 to everything),
// set up and undone by LinkState, and the boundary values every argument slot is tried with.
// The tests themselves sit in one file per concern: bad_input_numbers_test.cpp (every export
// that takes numbers or nothing, one table), bad_input_text_test.cpp (text buffers),
// bad_input_counted_test.cpp (counted strings), bad_input_window_test.cpp (pointers and the
// window calls), bad_input_launch_test.cpp (discovery, closing, the shell's boxes).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lyrobe_dll.h"
#include "queues.h"
#include "standin_fixture.h"
#include "test_support.h"

namespace lyrobe_test {
namespace bad_input {

using standin::Recorded;

// The values every numeric argument slot is tried with.
constexpr uint32_t kBoundary[] = {0u, 1u, 255u, 256u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

inline uint32_t Low(uint32_t v) { return v & 0xFFu; }

inline std::vector<Recorded> PostedOnly(const std::vector<Recorded>& seq) {
  std::vector<Recorded> out;
  for (const Recorded& r : seq) {
    if (!r.sent) out.push_back(r);
  }
  return out;
}

inline bool IsProtocol(UINT msg) {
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
    instance_ = Dll();
    current_ = this;
    thread_ = std::thread([this, title] { Run(title); });
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [this] { return ready_; });
  }

  ~SilentPlayer() {
    PostThreadMessageA(threadId_, kQuit, 0, 0);
    thread_.join();
    UnregisterClassA(LYROBE_PLAYER_WINDOW_CLASS, instance_);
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
    wc.lpszClassName = LYROBE_PLAYER_WINDOW_CLASS;
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, LYROBE_PLAYER_WINDOW_CLASS, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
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

  inline static SilentPlayer* current_ = nullptr;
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

// The silent window's title: longer than GetAmpCaption's 254 characters.
inline std::string SilentTitle() {
  std::string t;
  for (int i = 0; i < 300; ++i) t += static_cast<char>('A' + i % 26);
  return t;
}

// Sets up one of the three links and undoes it: no window of the player's class is left, and
// PlayerHandle is 0 again.
class LinkState {
 public:
  explicit LinkState(NoPlayer link) : link_(link) {
    EXPECT_EQ(FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr), nullptr) << "a player window is left over";
    auto findWinamp = Wide(Lib().FindWinamp);
    switch (link) {
      case NoPlayer::Null:
        ResetLink();
        handle_ = nullptr;
        break;
      case NoPlayer::Stale:
        fixture_ = std::make_unique<standin::Fixture>();
        EXPECT_EQ(findWinamp(), 1);
        fixture_->destroyWindow();
        handle_ = fixture_->hwnd();
        EXPECT_FALSE(IsWindow(handle_));
        break;
      case NoPlayer::Silent:
        silent_ = std::make_unique<SilentPlayer>(SilentTitle());
        EXPECT_EQ(findWinamp(), 0) << "a window that answers 0 is no player";
        handle_ = silent_->hwnd();
        silent_->take();
        break;
    }
    EXPECT_EQ(reinterpret_cast<HWND>(Lib().WinampWindow()), handle_);
    TakeThreadMessages();
  }

  ~LinkState() {
    silent_.reset();
    fixture_.reset();
    ResetLink();
    TakeThreadMessages();
  }

  NoPlayer link() const { return link_; }
  HWND handle() const { return handle_; }
  SilentPlayer* silent() const { return silent_.get(); }

  // What the call was seen to send: the silent window's record, or for the other links the
  // messages that arrived in the caller's own queue (posts to a null handle go there).
  std::vector<Recorded> observed() {
    if (link_ == NoPlayer::Silent) {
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
      case NoPlayer::Silent: return sent;
      case NoPlayer::Null: return PostedOnly(sent);
      default: return {};
    }
  }

 private:
  NoPlayer link_;
  HWND handle_ = nullptr;
  std::unique_ptr<standin::Fixture> fixture_;
  std::unique_ptr<SilentPlayer> silent_;
};

// A bad-input test runs once for each way of having no player.
class BadInput : public ::testing::TestWithParam<NoPlayer> {};

inline std::string LinkLabel(const ::testing::TestParamInfo<NoPlayer>& info) {
  return Name(info.param);
}

}  // namespace bad_input
}  // namespace lyrobe_test

#define LYROBE_BAD_INPUT_LINKS(suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(Links, suite,                                                   \
                           ::testing::Values(::lyrobe_test::NoPlayer::Null,               \
                                             ::lyrobe_test::NoPlayer::Stale,              \
                                             ::lyrobe_test::NoPlayer::Silent),            \
                           ::lyrobe_test::bad_input::LinkLabel)
