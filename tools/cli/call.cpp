// `lyrobe call EXPORT [ARG...]`: any export by name, its raw result printed. Each row of the
// header's export table is expanded into a call of the export's own type: the arguments are
// built by their C types (the numbers its check read, the texts from the command line, buffers
// and variables provided here and printed after the call), never by reading the row's text.
// The export's name, its words and its texts were checked with the command, before any player
// was looked for.
//
// The export runs on a thread of its own while this one asks the player's window the null
// message, so that a hung player ends the call with exit 4 as every other command's. (The host
// library bounds its own calls; a raw export has no such call there, so its bound is kept here
// until the host library offers one for a host's own function.)
#include <cstdio>
#include <cstring>
#include <deque>
#include <tuple>
#include <type_traits>

#include "call.h"
#include "core/player_lock_name.h"
#include "host/pure/messages.h"
#include "export_rows.h"
#include "format.h"
#include "host_loader.h"
#include "text_args.h"

namespace lyrobe_cli {

using namespace lyrobe_acts;

namespace {

// The words of the call and what lyrobe provides, in the order of the parameters.
struct CallArgs {
  CallArgs(const std::vector<std::string>& w, const std::vector<uint32_t>& n)
      : words(w), numbers(n) {}
  std::vector<std::string> words;
  std::vector<uint32_t> numbers;
  size_t next = 1, nextNumber = 0;
  char buffer[LYROBE_CAPTION_SIZE + 1] = {0};
  bool hasBuffer = false;
  int32_t vars[2] = {0, 0};
  int varCount = 0;
  std::deque<std::string> texts;  // the code page's form of the text arguments
  std::deque<std::vector<unsigned char>> counted;
  std::string shown;

  const std::string& Word() { return words[next++]; }
  uint32_t Number() {
    ++next;
    return numbers[nextNumber++];
  }
  void Show(const std::string& what) { shown += (shown.empty() ? "" : ", ") + what; }
};

template <class T> struct Arg;
template <> struct Arg<uint32_t> {
  static uint32_t Get(CallArgs& c) {
    const uint32_t v = c.Number();
    c.Show(std::to_string(v));
    return v;
  }
};
template <> struct Arg<int32_t> {
  static int32_t Get(CallArgs& c) {
    const int32_t v = static_cast<int32_t>(c.Number());
    c.Show(std::to_string(v));
    return v;
  }
};
template <> struct Arg<char*> {
  static char* Get(CallArgs& c) {
    c.hasBuffer = true;
    c.Show("buffer");
    return c.buffer;
  }
};
template <> struct Arg<int32_t*> {
  static int32_t* Get(CallArgs& c) {
    c.Show(c.varCount == 0 ? "&a" : "&b");
    return &c.vars[c.varCount++];
  }
};
template <> struct Arg<const char*> {
  static const char* Get(CallArgs& c) {
    const std::string& word = c.Word();
    c.Show(QuotedText(word));
    c.texts.push_back(CheckedAnsi(word));
    return c.texts.back().c_str();
  }
};
template <> struct Arg<LyrobeCountedString> {
  static LyrobeCountedString Get(CallArgs& c) {
    const std::string& word = c.Word();
    c.Show(QuotedText(word));
    const std::string ansi = CheckedAnsi(word);
    c.counted.emplace_back(LYROBE_COUNTED_STRING_SIZE(ansi.size()));
    auto& storage = c.counted.back();
    return lyrobe_counted_string(storage.data(), storage.size(), ansi.data(),
                                 static_cast<int32_t>(ansi.size()), 1);
  }
};

// A result as `call` prints it, by the row's result kind (LyrobeFlag and LyrobeByte are the
// same C type).
std::string ResultText(const std::string& kind, uint32_t raw) {
  if (kind == "LyrobeFlag") return std::to_string(raw & 0xFFu) + ((raw & 0xFFu) ? " (true)" : " (false)");
  if (kind == "LyrobeByte") return std::to_string(raw & 0xFFu);
  if (kind == "LyrobeWindow") return HexHandle(raw);
  return std::to_string(static_cast<int32_t>(raw));
}

template <class R> uint32_t Raw(R r) { return static_cast<uint32_t>(r); }
inline uint32_t Raw(HWND window) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

template <auto Member> struct ExportCall;
template <typename R, typename... A, R(LYROBE_CALL* LyrobeExports::*Member)(A...)>
struct ExportCall<Member> {
  // The arguments in a braced list: built from left to right.
  static std::string Run(const LyrobeExports& x, const ExportInfo& e, CallArgs& c) {
    std::tuple<A...> args{Arg<A>::Get(c)...};
    std::string line = std::string(e.name) + "(" + c.shown + ")";
    if constexpr (std::is_void_v<R>) {
      std::apply(x.*Member, args);
    } else {
      const R r = std::apply(x.*Member, args);
      line += " = " + ResultText(e.result, Raw(r));
    }
    return line;
  }
};

using CallFn = std::string (*)(const LyrobeExports&, const ExportInfo&, CallArgs&);
#define LYROBE_X_CALL(result, name, cname, ordinal, bytes, params) \
  &ExportCall<&LyrobeExports::cname>::Run,
const CallFn kCalls[] = {LYROBE_EXPORTS(LYROBE_X_CALL)};
#undef LYROBE_X_CALL

Reply List() {
  std::string out;
  for (const auto& e : Exports()) {
    char line[160];
    // The list names the window handle's type as C hosts know it.
    const char* result = std::strcmp(e.result, "LyrobeWindow") == 0 ? "HWND" : e.result;
    std::snprintf(line, sizeof line, "%2d  %-18s %s -> %s", e.ordinal, e.name,
                  ParamList(e).c_str(), result);
    out += std::string(line) + "\n";
  }
  return Reply{out, "", kExitOk};
}

// One call on its thread: everything it touches is its own, so that a call left blocked in a
// hung player never touches memory that is gone.
struct Job {
  Job(const LyrobeExports& exports, size_t r, const Invocation& inv)
      : x(exports), row(r), args(inv.args, inv.values.callNumbers) {}
  const LyrobeExports& x;
  size_t row;
  CallArgs args;
  std::string line;
  DWORD error = 0;
  // The player lock, for the exports that hold it: taken here first, waiting at most the
  // time-out (the export finds it its own: a mutex is re-entrant for its owner). Without
  // this a holder that sends nothing would keep the export waiting for the library's own
  // bound, 10 s, while the player answers every probe.
  HANDLE lock = nullptr;
  DWORD lockWaitMs = 0;
  bool lockBusy = false;
};

DWORD WINAPI RunJob(void* param) {
  Job* job = static_cast<Job*>(param);
  bool held = false;
  if (job->lock) {
    const DWORD r = WaitForSingleObject(job->lock, job->lockWaitMs);
    job->lockBusy = r == WAIT_TIMEOUT;
    held = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
  }
  if (!job->lockBusy) {
    SetLastError(0);
    job->line = kCalls[job->row](job->x, Exports()[job->row], job->args);
    job->error = GetLastError();
  }
  if (held) ReleaseMutex(job->lock);
  return 0;
}

// The exports that wait for a person (their boxes), not for the player.
bool WaitsForAPerson(const char* name) {
  return std::strcmp(name, "DllAbout") == 0 || std::strcmp(name, "StartWinamp") == 0 ||
         std::strcmp(name, "OpenWinampFile") == 0;
}

// Runs the job within the time-out per answer: false when the player stopped answering.
bool Bounded(Job* job, HWND window, uint32_t timeoutMs) {
  HANDLE worker = CreateThread(nullptr, 0, RunJob, job, 0, nullptr);
  if (!worker) {  // no thread to spare: run it here rather than not at all
    RunJob(job);
    return true;
  }
  ULONGLONG answered = GetTickCount64();
  while (WaitForSingleObject(worker, 20) == WAIT_TIMEOUT) {
    if (!timeoutMs || !window) continue;
    const ULONGLONG quiet = GetTickCount64() - answered;
    if (quiet >= timeoutMs) return false;  // the worker is left to the player
    DWORD_PTR reply = 0;
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK,
                            static_cast<UINT>(timeoutMs - quiet), &reply))
      answered = GetTickCount64();
  }
  CloseHandle(worker);
  return true;
}

const LyrobeExports* Lyrobe(std::string* error) {
  static LyrobeExports x;
  static bool loaded = false;
  if (!loaded) loaded = lyrobe_binding::LoadLyrobe(&x, error);
  return loaded ? &x : nullptr;
}

}  // namespace

Reply RawCall(const Invocation& inv, Session& s) {
  if (inv.has("--list")) return List();
  std::string error;
  const LyrobeExports* x = Lyrobe(&error);
  if (!x) return Failed(kExitNoPlayer, error);
  const size_t row = static_cast<size_t>(inv.values.callRow);
  const ExportInfo& e = Exports()[row];
  HWND window = x->WinampWindow();
  Job* job = new Job(*x, row, inv);
  std::string lockName;
  if (window && s.timeoutMs && lyrobe::HoldsPlayerLock(e.name)) {
    char name[lyrobe::kPlayerLockNameSize];
    lyrobe::PlayerLockName(reinterpret_cast<uintptr_t>(window), name);
    lockName = name;
    // A lock that cannot be made is gone without, as the export does. (Kept open for the
    // process's life: a job left to a hung player may still hold it.)
    job->lock = CreateMutexA(nullptr, FALSE, name);
    job->lockWaitMs = s.timeoutMs;
  }
  if (!Bounded(job, WaitsForAPerson(e.name) ? nullptr : window, s.timeoutMs))
    return NoAnswer(s);  // the job stays with its thread
  if (job->lockBusy) {
    delete job;
    return Failed(kExitNoAnswer, lyrobe_host::LockDetail(lockName.c_str(), s.timeoutMs));
  }
  // Nothing read from a player that went away during the call is printed; its going away is
  // what CloseWinAmp asks for.
  const bool gone = s.host && std::strcmp(e.name, "CloseWinAmp") != 0 &&
                    (job->error == ERROR_INVALID_WINDOW_HANDLE || !IsWindow(window));
  std::string out = job->line + "\n";
  CallArgs& c = job->args;
  if (c.hasBuffer) out += "buffer: " + QuotedText(AnsiToUtf8(c.buffer)) + "\n";
  for (int i = 0; i < c.varCount; ++i)
    out += std::string(i == 0 ? "a" : "b") + ": " + std::to_string(c.vars[i]) + "\n";
  delete job;
  if (gone) return Failed(kExitNoPlayer, "the player went away");
  return Reply{out, "", kExitOk};
}

}  // namespace lyrobe_cli
