// The stand-in player as an in-process test fixture: see standin_fixture.h.
//
// The model lives on the window's thread and is touched only there; the record and the reply
// overrides are shared with the test's thread under a mutex. The test's thread reaches the
// window's thread by thread messages: a job to run (which is also the marker that take() waits
// for: posted messages are handled in order, so when the job runs, everything posted before it
// has been handled) and a stop.
#include "standin_fixture.h"

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>

#include "player_model.h"
#include "standin_window.h"

namespace standin {

namespace {

// Both are posted to the thread and not to the window, so they arrive with a null hwnd and never
// enter the record.
constexpr UINT kRunJob = WM_APP + 0x3F0;  // lParam: Job*
constexpr UINT kStop = WM_APP + 0x3F1;

// Lives on the stack of runOnThread, which must not return while the window's thread can still
// reach it.
struct Job {
  std::function<void()> fn;
  HANDLE done;
  // Tells a job that was carried out from one that was posted but never reached because the loop
  // ended first.
  bool ran = false;
};

// Either a fixed value or a queue. A queue stored in the map is never empty: an empty list is not
// stored, and the entry goes with its last value.
struct Override {
  bool always = false;
  LRESULT value = 0;
  std::deque<LRESULT> values;
};

// One class for every fixture of the process; each window finds its own Impl in its user data.
void RegisterPlayerClassOnce(WNDPROC proc) {
  // A local static is initialized once even when several fixtures start their threads together;
  // later calls skip the registration.
  static const ATOM atom = [proc] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kPlayerClass;
    return RegisterClassA(&wc);
  }();
  (void)atom;
}

}  // namespace

struct Fixture::Impl {
  std::string title;
  // Written by the window's thread before it signals ready, and read by the test's thread only
  // after that wait.
  HWND hwnd = nullptr;
  DWORD tid = 0;
  HANDLE thread = nullptr;
  HANDLE ready = nullptr;
  DWORD start = GetTickCount();
  // The subtraction is done in unsigned 32 bits, so it stays right when the tick count wraps:
  // start 0xFFFFFFF0 and now 0x10 give 32 ms.
  PlayerModel model{[this] { return static_cast<std::int64_t>(GetTickCount() - start); }};
  SourceTracker tracker;

  std::mutex mu;  // guards the members below
  std::vector<Recorded> record;
  std::vector<std::string> texts;
  Script script;
  std::map<LPARAM, Override> overrides;

  static DWORD WINAPI ThreadMain(void* arg);
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void loop();
  LRESULT handle(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, Source source);
  bool overrideReply(LPARAM selector, LRESULT* reply);
  void runOnThread(const std::function<void()>& fn);
};

LRESULT CALLBACK Fixture::Impl::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The Impl pointer comes with the creation parameters. Messages that arrive before it is stored
  // find no Impl and get default handling.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!impl) return DefWindowProcA(hwnd, msg, wParam, lParam);
  SourceTracker::Frame frame = impl->tracker.enter();
  LRESULT reply = impl->handle(hwnd, msg, wParam, lParam, frame.source);
  impl->tracker.leave(frame);
  return reply;
}

DWORD WINAPI Fixture::Impl::ThreadMain(void* arg) {
  auto* impl = static_cast<Impl*>(arg);
  RegisterPlayerClassOnce(&Proc);
  impl->hwnd = CreateWindowExA(0, kPlayerClass, impl->title.c_str(), WS_OVERLAPPEDWINDOW, 100, 100,
                               275, 116, nullptr, nullptr, GetModuleHandleA(nullptr), impl);
  if (impl->hwnd) ShowWindow(impl->hwnd, SW_SHOWNORMAL);
  // Signalled even when the window could not be created, so that the constructor does not wait on;
  // hwnd is then null and the thread ends.
  SetEvent(impl->ready);
  if (impl->hwnd) impl->loop();
  return 0;
}

void Fixture::Impl::loop() {
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    // Thread messages belong to no window, so DispatchMessage could not deliver them; they are
    // handled here.
    if (m.hwnd == nullptr) {
      if (m.message == kRunJob) {
        auto* job = reinterpret_cast<Job*>(m.lParam);
        job->fn();
        // Set before the event, because the waiting thread reads it as soon as it wakes.
        job->ran = true;
        SetEvent(job->done);
      } else if (m.message == kStop) {
        // WM_CLOSE may already have destroyed the window.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        return;
      }
      continue;
    }
    bool fromOutside = m.hwnd == hwnd && !IsSynthesized(m.message);
    if (fromOutside) {
      // Posted messages are recorded here and sent ones in handle(), which skips posted ones, so
      // each gets one entry.
      std::lock_guard<std::mutex> lock(mu);
      record.push_back({m.message, m.wParam, m.lParam, false});
    }
    tracker.dispatching(fromOutside);
    DispatchMessageA(&m);
    tracker.dispatching(false);
  }
}

// Answers in a fixed order: default handling for inside messages, then the script, the reply
// override, the model, and default handling for the rest.
LRESULT Fixture::Impl::handle(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, Source source) {
  if (source == Source::Inside) return DefWindowProcA(h, msg, wParam, lParam);
  Script s;
  {
    std::lock_guard<std::mutex> lock(mu);
    if (source == Source::Sent) {
      record.push_back({msg, wParam, lParam, true});
      // The text is copied now because the sender's pointer need only be valid during the call.
      if (msg == WM_SETTEXT) texts.push_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
    }
    // Copied so that the script runs without the lock; it may then call setScript() or
    // replyUser(), which take the same mutex.
    s = script;
  }
  LRESULT reply = 0;
  if (s && s(msg, wParam, lParam, &reply)) return reply;
  // A posted message has nobody to receive a reply, so it must not use up a value of a sequence.
  if (msg == WM_USER && source == Source::Sent && overrideReply(lParam, &reply)) return reply;
  PlayerModel::Kind kind;
  if (ModelKind(msg, &kind)) {
    PlayerModel::Outcome out = model.handle(kind, static_cast<std::uint32_t>(wParam),
                                            static_cast<std::int32_t>(lParam));
    ApplyOutcome(h, out);
    if (kind != PlayerModel::Kind::Close) return out.reply;
  }
  return DefWindowProcA(h, msg, wParam, lParam);  // WM_CLOSE: destroys the window
}

// With the values 5 and 7 for a selector, the first message gets 5, the second gets 7 and removes
// the entry, and the third returns false and falls to the model.
bool Fixture::Impl::overrideReply(LPARAM selector, LRESULT* reply) {
  std::lock_guard<std::mutex> lock(mu);
  auto it = overrides.find(selector);
  if (it == overrides.end()) return false;
  if (it->second.always) {
    *reply = it->second.value;
    return true;
  }
  *reply = it->second.values.front();
  it->second.values.pop_front();
  if (it->second.values.empty()) overrides.erase(it);
  return true;
}

// Runs fn on the window's thread after everything posted before; once the thread has ended,
// nothing can change any more and fn runs here.
void Fixture::Impl::runOnThread(const std::function<void()>& fn) {
  Job job{fn, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  if (PostThreadMessageA(tid, kRunJob, 0, reinterpret_cast<LPARAM>(&job))) {
    // Waiting on the thread as well keeps this from hanging when the loop stops with the job still
    // in the queue.
    HANDLE waits[2] = {job.done, thread};
    WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  }
  CloseHandle(job.done);
  if (!job.ran) fn();
}

Fixture::Fixture(const char* title) : impl_(new Impl) {
  impl_->title = title ? title : "";
  impl_->ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  impl_->thread = CreateThread(nullptr, 0, &Impl::ThreadMain, impl_, 0, &impl_->tid);
  HANDLE waits[2] = {impl_->ready, impl_->thread};
  // Returns on whichever comes first, the ready signal or the end of the thread.
  WaitForMultipleObjects(2, waits, FALSE, INFINITE);
}

Fixture::~Fixture() {
  // The thread uses Impl until it ends, so it must be joined before the handles are closed and
  // Impl is deleted.
  destroyWindow();
  CloseHandle(impl_->thread);
  CloseHandle(impl_->ready);
  delete impl_;
}

HWND Fixture::hwnd() const { return impl_->hwnd; }
DWORD Fixture::threadId() const { return impl_->tid; }

void Fixture::setScript(Script script) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->script = std::move(script);
}

void Fixture::replyUser(LPARAM selector, LRESULT value) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  Override o;
  o.always = true;
  o.value = value;
  impl_->overrides[selector] = o;
}

void Fixture::replyUserSequence(LPARAM selector, std::vector<LRESULT> values) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // An empty list removes the override, also one set by replyUser().
  if (values.empty()) {
    impl_->overrides.erase(selector);
    return;
  }
  Override o;
  o.values.assign(values.begin(), values.end());
  impl_->overrides[selector] = o;
}

// Messages filtered out here are gone from the record too; use takeAll() to see them.
std::vector<Recorded> Fixture::take() {
  std::vector<Recorded> all = takeAll();
  std::vector<Recorded> protocol;
  for (const Recorded& r : all) {
    if (IsProtocolMessage(r.msg)) protocol.push_back(r);
  }
  return protocol;
}

std::vector<Recorded> Fixture::takeAll() {
  // Must come before the lock: the loop needs the same mutex to record what is still queued, and
  // would block forever.
  impl_->runOnThread([] {});
  std::lock_guard<std::mutex> lock(impl_->mu);
  std::vector<Recorded> out;
  out.swap(impl_->record);
  impl_->texts.clear();
  return out;
}

void Fixture::clear() { takeAll(); }

// Does not wait for the loop. A text sent with SendMessage is already stored when that call
// returns.
std::vector<std::string> Fixture::setTexts() {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->texts;
}

void Fixture::destroyWindow() {
  // A zero timeout only asks whether the thread still runs, so a second call, or the destructor
  // after an explicit call, does nothing.
  if (WaitForSingleObject(impl_->thread, 0) == WAIT_TIMEOUT &&
      PostThreadMessageA(impl_->tid, kStop, 0, 0)) {
    WaitForSingleObject(impl_->thread, INFINITE);
  }
}

int Fixture::playState() {
  int v = 0;
  // Capturing v by reference works because runOnThread returns only after the job has run; the
  // other getters rely on this too.
  impl_->runOnThread([&] { v = impl_->model.playState(); });
  return v;
}

std::vector<std::string> Fixture::playlist() {
  std::vector<std::string> v;
  impl_->runOnThread([&] { v = impl_->model.playlist(); });
  return v;
}

int Fixture::playlistPos() {
  int v = 0;
  impl_->runOnThread([&] { v = impl_->model.playlistPos(); });
  return v;
}

int Fixture::volume() {
  int v = 0;
  impl_->runOnThread([&] { v = impl_->model.volume(); });
  return v;
}

int Fixture::panning() {
  int v = 0;
  impl_->runOnThread([&] { v = impl_->model.panning(); });
  return v;
}

int Fixture::eq(int position) {
  int v = 0;
  impl_->runOnThread([&] { v = impl_->model.eq(position); });
  return v;
}

std::string Describe(const Recorded& r) {
  // The low 32 bits are shown as signed, so an argument of 0xFFFFFFFF reads as -1.
  return std::string(r.sent ? "sent " : "posted ") + MessageName(r.msg) + "(" +
         std::to_string(static_cast<std::int32_t>(r.wParam)) + ", " +
         std::to_string(static_cast<std::int32_t>(r.lParam)) + ")";
}

std::string Describe(const std::vector<Recorded>& seq) {
  std::string out;
  for (const Recorded& r : seq) out += Describe(r) + "\n";
  return out;
}

void PrintTo(const Recorded& r, std::ostream* os) { *os << Describe(r); }

}  // namespace standin
