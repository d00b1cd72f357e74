// The player lock: the exports whose one change is several messages, and the equaliser
// queries, wait for the named mutex of the player's window ("Local\lyrobe-player-" and the
// handle's low 32 bits in 8 uppercase hex digits) that any other host may hold; the other
// exports never do. An abandoned lock counts as free, a waiter handles the messages sent to
// its own thread as SendMessage would, a sent sequence waits for it at most 10000 ms, a posted
// sequence stops waiting once the platform deems the player hung, and a name the library
// cannot make a mutex of leaves it working unlocked.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "watchdog.h"

namespace lyrobe_test {
namespace {

using standin::PostedUser;
using standin::SentCommand;
using standin::SentUser;

constexpr LPARAM kAddChar = 100, kGetEQ = 127, kSetEQ = 128;
constexpr WPARAM kOnTopCommand = 40019;

// The name every host of the player's window uses, spelled out here on its own.
std::string LockName(HWND player) {
  char name[64];
  snprintf(name, sizeof name, "Local\\lyrobe-player-%08X",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(player)));
  return name;
}

class Event {
 public:
  Event() : h_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() { CloseHandle(h_); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  void set() { SetEvent(h_); }
  bool waitFor(DWORD ms) { return WaitForSingleObject(h_, ms) == WAIT_OBJECT_0; }

 private:
  HANDLE h_;
};

// Another host holding the lock of `player`, on a thread of its own, until release().
class LockHolder {
 public:
  explicit LockHolder(HWND player) : name_(LockName(player)) {
    thread_ = std::thread([this] {
      mutex_ = CreateMutexA(nullptr, FALSE, name_.c_str());
      took_ = mutex_ && WaitForSingleObject(mutex_, 10000) == WAIT_OBJECT_0;
      taken_.set();
      release_.waitFor(120000);
      if (took_) ReleaseMutex(mutex_);
    });
    taken_.waitFor(INFINITE);
    EXPECT_TRUE(took_) << "the test could not take " << name_;
  }
  ~LockHolder() {
    release();
    if (mutex_) CloseHandle(mutex_);
  }
  void release() {
    if (!thread_.joinable()) return;
    release_.set();
    thread_.join();
  }

 private:
  std::string name_;
  HANDLE mutex_ = nullptr;
  bool took_ = false;
  Event taken_, release_;
  std::thread thread_;
};

// A call on a thread of its own, to see whether it waits.
class CallInBackground {
 public:
  explicit CallInBackground(std::function<void()> call)
      : thread_([this, call] { call(); done_.set(); }) {}
  ~CallInBackground() { thread_.join(); }
  bool returnedWithin(DWORD ms) { return done_.waitFor(ms); }

 private:
  Event done_;
  std::thread thread_;
};

struct LockRow {
  const char* label;
  std::function<void(standin::Fixture&)> arrange;
  std::function<void()> call;
  std::vector<Recorded> expected;
};

std::vector<LockRow> LockedExports() {
  static const CountedText ab("ab", 2);
  const auto queryReply0 = [](standin::Fixture& f) { f.replyUser(kGetEQ, 0); };
  return {
      {"AddFileToList", nullptr, [] { Lib().AddFileToList(ab.ptr()); },
       {PostedUser(97, kAddChar), PostedUser(98, kAddChar), PostedUser(0, kAddChar)}},
      {"AddFileToListNow", nullptr, [] { Lib().AddFileToListNow(ab.ptr()); },
       {SentUser(97, kAddChar), SentUser(98, kAddChar), SentUser(0, kAddChar)}},
      {"ChangeDirectory", nullptr, [] { Lib().ChangeDirectory(ab.ptr()); },
       {PostedUser(97, kAddChar), PostedUser(98, kAddChar), PostedUser(0, kAddChar)}},
      {"SetEQ", queryReply0, [] { Lib().SetEQ(3, 40); }, {SentUser(3, kGetEQ), SentUser(40, kSetEQ)}},
      {"SetEQOn", queryReply0, [] { Lib().SetEQOn(1); }, {SentUser(11, kGetEQ), SentUser(1, kSetEQ)}},
      {"SetEQAutoLoad", queryReply0, [] { Lib().SetEQAutoLoad(1); },
       {SentUser(12, kGetEQ), SentUser(1, kSetEQ)}},
      {"GetEQ", nullptr, [] { Lib().GetEQ(5); }, {SentUser(5, kGetEQ)}},
      {"GetEQOn", nullptr, [] { Lib().GetEQOn(); }, {SentUser(11, kGetEQ)}},
      {"GetEQAutoLoad", nullptr, [] { Lib().GetEQAutoLoad(); }, {SentUser(12, kGetEQ)}},
      {"SetOnTop", nullptr, [] { Lib().SetOnTop(1); }, {SentCommand(kOnTopCommand)}},
  };
}

// Each waits while another host holds the window's lock, sends nothing meanwhile, and sends its
// whole sequence once the lock is free.
TEST(PlayerLock, SeveralMessageExportsWaitForTheWindowsNamedLock) {
  for (const LockRow& row : LockedExports()) {
    SCOPED_TRACE(row.label);
    auto f = LinkPlayer();
    if (row.arrange) row.arrange(*f);
    LockHolder holder(f->hwnd());
    CallInBackground call(row.call);
    EXPECT_FALSE(call.returnedWithin(300)) << "returned while another host held the lock";
    ExpectSequence({}, f->take());
    holder.release();
    EXPECT_TRUE(call.returnedWithin(10000)) << "still waiting after the lock was released";
    ExpectSequence(row.expected, f->take());
  }
}

// A holder that is not waiting for the player (here: a thread that keeps the lock and sends
// nothing) holds a sent sequence no longer than the lock's bound, 10000 ms; then the export
// sends its whole sequence unlocked. A row of each file whose exports send under the lock
// (SetOnTop's wait is the same code).
TEST(PlayerLock, SentSequencesWaitForAHeldLockAtMostTheBound) {
  for (const LockRow& row : LockedExports()) {
    const std::string label = row.label;
    if (label != "AddFileToListNow" && label != "SetEQ") continue;
    SCOPED_TRACE(row.label);
    auto f = LinkPlayer();
    if (row.arrange) row.arrange(*f);
    LockHolder holder(f->hwnd());
    const DWORD t0 = GetTickCount();
    CallInBackground call(row.call);
    EXPECT_FALSE(call.returnedWithin(9500)) << "returned long before the lock's bound";
    EXPECT_TRUE(call.returnedWithin(2500)) << "still waiting for the lock after its bound + 2 s";
    const DWORD waited = GetTickCount() - t0;
    EXPECT_GE(waited, 9900u);
    ExpectSequence(row.expected, f->take());
    holder.release();
  }
}

// The lock is the window's: another window's lock, or a lock held while the export addresses
// another window, does not hold it; and the single-message exports never wait for it.
TEST(PlayerLock, OtherWindowsLocksAndSingleMessageExportsGoOn) {
  static const CountedText ab("ab", 2);
  const struct {
    const char* label;
    std::function<void()> call;
    std::vector<Recorded> expected;
  } kRows[] = {
      {"SetVolume", [] { Lib().SetVolume(200); }, {SentUser(200, 122)}},
      {"GetListLength", [] { Lib().GetListLength(); }, {SentUser(0, 124)}},
      {"ChangeAlwaysOnTop", [] { Lib().ChangeAlwaysOnTop(); }, {SentCommand(kOnTopCommand)}},
      {"JumpToTime", [] { Lib().JumpToTime(5000); }, {SentUser(5000, 106)}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.label);
    auto f = LinkPlayer();
    LockHolder holder(f->hwnd());
    CallInBackground call(row.call);
    EXPECT_TRUE(call.returnedWithin(10000)) << "a single-message export waited for the lock";
    ExpectSequence(row.expected, f->take());
  }
  auto f = LinkPlayer();
  LockHolder other(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(f->hwnd()) ^ 0x10));
  CallInBackground call([] { Lib().AddFileToListNow(ab.ptr()); });
  EXPECT_TRUE(call.returnedWithin(10000)) << "another window's lock held this window's add";
  ExpectSequence({SentUser(97, kAddChar), SentUser(98, kAddChar), SentUser(0, kAddChar)},
                 f->take());
}

// A host that ends while holding the lock frees it: the next export takes it abandoned, sends
// its sequence, and leaves the lock free (taken and released, not left owned by its thread).
TEST(PlayerLock, AbandonedLockCountsAsFree) {
  auto f = LinkPlayer();
  f->replyUser(kGetEQ, 0);
  const std::string name = LockName(f->hwnd());
  HANDLE mutex = nullptr;
  std::thread([&] {
    mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_EQ(WaitForSingleObject(mutex, 10000), WAIT_OBJECT_0);
  }).join();  // the thread ends owning it: the mutex is abandoned, and stays (our handle)
  ASSERT_NE(mutex, nullptr);
  {
    Watchdog watchdog("SetEQ behind an abandoned lock", 30);
    std::thread([] { Lib().SetEQ(3, 40); }).join();
  }
  ExpectSequence({SentUser(3, kGetEQ), SentUser(40, kSetEQ)}, f->take());
  EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0))
      << "the export left the lock abandoned or owned";
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

// A host on the player's own thread (a plugin, say) waiting for the lock still answers the
// messages the holder sends to that thread, as it would inside SendMessage: no deadlock.
TEST(PlayerLock, WaiterOnThePlayersThreadAnswersTheHolder) {
  constexpr LPARAM kTrigger = 0x7B20, kHolderQuestion = 0x7B21;
  auto f = LinkPlayer();
  Event waiting, answered;
  f->setScript([&](UINT msg, WPARAM, LPARAM l, LRESULT* reply) {
    if (msg != WM_USER) return false;
    if (l == kTrigger) {
      waiting.set();
      Lib().SetEQ(3, 40);  // on the player's thread, behind the holder
      answered.set();
      *reply = 0;
      return true;
    }
    if (l == kHolderQuestion) {
      *reply = 0x5151;
      return true;
    }
    return false;
  });
  const std::string name = LockName(f->hwnd());
  DWORD_PTR holderReply = 0;
  LRESULT holderSent = 0;
  std::thread holder([&] {
    HANDLE m = CreateMutexA(nullptr, FALSE, name.c_str());
    WaitForSingleObject(m, 10000);
    PostMessageA(f->hwnd(), WM_USER, 0, kTrigger);
    waiting.waitFor(10000);
    Sleep(100);  // the player's thread is inside SetEQ, waiting for the lock
    holderSent = SendMessageTimeoutA(f->hwnd(), WM_USER, 0, kHolderQuestion, SMTO_NORMAL, 5000,
                                     &holderReply);
    ReleaseMutex(m);
    CloseHandle(m);
  });
  holder.join();
  EXPECT_NE(holderSent, 0) << "the waiting player thread did not answer the holder";
  EXPECT_EQ(holderReply, 0x5151u);
  EXPECT_TRUE(answered.waitFor(10000)) << "SetEQ on the player's thread did not return";
  f->setScript(nullptr);
}

// A posted sequence never waited for the player: behind a holder stuck with a hung player it
// waits only until the platform deems the player hung (no message taken for 5 s), then posts
// its whole text without the lock.
TEST(PlayerLock, PostedSequenceStopsWaitingOnceThePlayerIsHung) {
  constexpr LPARAM kBlock = 0x7B22;
  static const CountedText ab("ab", 2);
  auto f = LinkPlayer();
  Event blocked, unblock;
  f->setScript([&](UINT msg, WPARAM, LPARAM l, LRESULT* reply) {
    if (msg != WM_USER || l != kBlock) return false;
    blocked.set();
    unblock.waitFor(60000);
    *reply = 0;
    return true;
  });
  LockHolder holder(f->hwnd());
  std::thread sender([&] { SendMessageA(f->hwnd(), WM_USER, 0, kBlock); });
  ASSERT_TRUE(blocked.waitFor(10000));
  const DWORD t0 = GetTickCount();
  {
    Watchdog watchdog("AddFileToList behind a hung player's lock", 40);
    Lib().AddFileToList(ab.ptr());
  }
  const DWORD waited = GetTickCount() - t0;
  EXPECT_GE(waited, 4000u) << "it did not wait for the lock while the player was not yet hung";
  EXPECT_LT(waited, 15000u);
  unblock.set();
  sender.join();
  f->setScript(nullptr);
  ExpectSequence({SentUser(0, kBlock), PostedUser(97, kAddChar), PostedUser(98, kAddChar),
                  PostedUser(0, kAddChar)},
                 f->take());
}

// When the name is taken by an object that is not a mutex, there is no lock to be had: the
// exports send their sequences unlocked, as the library did before it had one.
TEST(PlayerLock, NameTakenByAnotherKindOfObjectLeavesTheExportsUnlocked) {
  auto f = LinkPlayer();
  f->replyUser(kGetEQ, 0);
  HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, LockName(f->hwnd()).c_str());
  ASSERT_NE(squatter, nullptr);
  {
    Watchdog watchdog("SetEQ with no lock to be had", 30);
    Lib().SetEQ(3, 40);
    Lib().SetOnTop(1);
  }
  ExpectSequence({SentUser(3, kGetEQ), SentUser(40, kSetEQ), SentCommand(kOnTopCommand)},
                 f->take());
  CloseHandle(squatter);
}

// Eight threads set a band each, over and over, while two others query other positions: each
// set lands in its own band (without the lock a query between another thread's query and set
// moves the set to the queried position).
TEST(PlayerLock, ConcurrentEqualiserSetsLandInTheirOwnBands) {
  constexpr int kSetters = 8, kRounds = 150;
  auto f = LinkPlayer();
  std::vector<int> wrong(kSetters, 0);
  std::atomic<bool> stop{false};
  {
    Watchdog watchdog("equaliser threads", 120);
    std::vector<std::thread> readers;
    for (uint32_t p : {9u, 10u}) {
      readers.emplace_back([p, &stop] {
        while (!stop) Lib().GetEQ(p);
      });
    }
    std::vector<std::thread> setters;
    for (int band = 0; band < kSetters; ++band) {
      setters.emplace_back([band, &wrong] {
        for (int i = 0; i < kRounds; ++i) {
          const uint32_t value = static_cast<uint32_t>(band * 30 + i) & 0xFF;
          Lib().SetEQ(static_cast<uint32_t>(band), value);
          if (Lib().GetEQ(static_cast<uint32_t>(band)) != static_cast<int32_t>(value)) ++wrong[band];
        }
      });
    }
    for (std::thread& t : setters) t.join();
    stop = true;
    for (std::thread& t : readers) t.join();
  }
  for (int band = 0; band < kSetters; ++band) {
    EXPECT_EQ(wrong[band], 0) << "band " << band << ": sets that did not land there";
    EXPECT_EQ(f->eq(band), (band * 30 + kRounds - 1) & 0xFF) << "band " << band;
  }
}

}  // namespace
}  // namespace lyrobe_test
