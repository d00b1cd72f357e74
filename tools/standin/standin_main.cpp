// lyrobe-standin.exe: the standalone stand-in player. A GUI program whose main window, of class
// "Winamp v1.x", answers the player's messages from the player model, paints its state and, if
// asked, journals every message that reaches it from outside, or misbehaves on purpose so that a
// host can be tried against a slow, hung or vanishing player. `lyrobe-standin --help` lists the
// options (kHelp below). A bad or unknown option ends the program with status 2 and a line on
// stderr; closing the window (WM_CLOSE) ends it with status 0.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "entry_caption.h"
#include "player_model.h"
#include "standin_paint.h"
#include "standin_window.h"

namespace {

using standin::PlayerModel;
using standin::Source;

constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintMs = 200;

const char kHelp[] =
    "usage: lyrobe-standin [OPTION...]\n"
    "\n"
    "A stand-in for the player: a window of class \"Winamp v1.x\" that answers the player's\n"
    "messages like a small player and paints its state.\n"
    "\n"
    "options:\n"
    "  --version N        the reply to the version question (decimal or 0x hex); default 8201\n"
    "  --journal FILE     one line per protocol message from outside, written at once:\n"
    "                     <ms since start> <message> <wParam> <lParam> <sent|posted>\n"
    "  --journal-all      journal every message from outside, not only the protocol ones\n"
    "  --title TEXT       the window's caption; default \"lyrobe stand-in player\"; it stands\n"
    "                     until the current entry changes, whose file name it then shows\n"
    "  --pos X Y          the window's top-left corner; default 100 100\n"
    "\n"
    "misbehaving on purpose (protocol messages: WM_USER, WM_COMMAND, WM_CLOSE, WM_KEYDOWN,\n"
    "WM_KEYUP, WM_SETTEXT from another thread or process):\n"
    "  --hang-on SELECTOR the window stops for good when a WM_USER message with this selector\n"
    "                     arrives (after journalling it); it never answers again\n"
    "  --hang-on command:ID\n"
    "                     the same for a WM_COMMAND message with this command id\n"
    "  --delay MS         every protocol message is answered MS milliseconds late\n"
    "  --exit-after N     the process ends abruptly (exit status 3, no window closed) once it\n"
    "                     has handled N protocol messages; the next one is never answered\n"
    "                     (0: the window is there, but the first message ends it)\n"
    "  --help             this text\n"
    "\n"
    "exit status: 0 closed by WM_CLOSE, 1 the window could not be made, 2 bad option,\n"
    "             3 ended by --exit-after\n";

constexpr int kExitAfterStatus = 3;

struct Options {
  std::int32_t version = PlayerModel::kDefaultVersion;
  std::string journal;
  bool journalAll = false;
  std::string title = "lyrobe stand-in player";
  int x = 100, y = 100;
  bool help = false;
  std::vector<std::int32_t> hangSelectors;
  std::vector<std::uint32_t> hangCommands;
  DWORD delayMs = 0;
  long long exitAfter = -1;  // -1: never
};

DWORD g_start = GetTickCount();
PlayerModel g_model([] { return static_cast<std::int64_t>(GetTickCount() - g_start); });
standin::SourceTracker g_tracker;
HANDLE g_journal = INVALID_HANDLE_VALUE;
bool g_journalAll = false;
Options g_opt;
long long g_handled = 0;  // protocol messages from outside handled so far
// Entries are in the ANSI code page, as the player receives them.
bool AnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != 0; }
standin::EntryCaption g_caption(AnsiLeadByte);

// The caption names the current entry once it changes (entry_caption.h). Set from the window's
// own thread, the text reaches the window procedure as its own message: it is not journalled.
void FollowEntry(HWND hwnd) {
  std::string caption;
  if (g_caption.changed(g_model, &caption)) {
    SetWindowTextA(hwnd, caption.c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

// A line to the standard output or error that the program was started with. A GUI program has
// no console of its own; started from one (or from a shell under Wine) it inherits its handles.
void WriteStd(DWORD which, const std::string& text) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  }
  DWORD written = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Complain(const std::string& line) { WriteStd(STD_ERROR_HANDLE, "lyrobe-standin: " + line + "\n"); }

// Decimal, or hex after 0x; a leading 0 is no octal.
bool ParseInt(const char* s, long long lo, long long hi, long long* out) {
  char* end = nullptr;
  const char* digits = s[0] == '-' ? s + 1 : s;
  bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  long long v = std::strtoll(s, &end, hex ? 16 : 10);
  if (!*s || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    long long v = 0, w = 0;
    if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (a == "--hang-on" && i + 1 < argc) {
      std::string what = argv[++i];
      const bool command = what.rfind("command:", 0) == 0;
      if (command ? !ParseInt(what.c_str() + 8, 0, 0xFFFF, &v)
                  : !ParseInt(what.c_str(), INT32_MIN, INT32_MAX, &v)) {
        Complain("bad option or value: " + a + " (lyrobe-standin --help lists the options)");
        return false;
      }
      if (command)
        o->hangCommands.push_back(static_cast<std::uint32_t>(v));
      else
        o->hangSelectors.push_back(static_cast<std::int32_t>(v));
    } else if (a == "--delay" && i + 1 < argc && ParseInt(argv[i + 1], 0, 600000, &v)) {
      o->delayMs = static_cast<DWORD>(v);
      i += 1;
    } else if (a == "--exit-after" && i + 1 < argc && ParseInt(argv[i + 1], 0, INT32_MAX, &v)) {
      o->exitAfter = v;
      i += 1;
    } else if (a == "--version" && i + 1 < argc && ParseInt(argv[i + 1], INT32_MIN, UINT32_MAX, &v)) {
      o->version = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
      i += 1;
    } else if (a == "--journal" && i + 1 < argc) {
      o->journal = argv[++i];
    } else if (a == "--journal-all") {
      o->journalAll = true;
    } else if (a == "--title" && i + 1 < argc) {
      o->title = argv[++i];
    } else if (a == "--pos" && i + 2 < argc && ParseInt(argv[i + 1], INT32_MIN, INT32_MAX, &v) &&
               ParseInt(argv[i + 2], INT32_MIN, INT32_MAX, &w)) {
      o->x = static_cast<int>(v);
      o->y = static_cast<int>(w);
      i += 2;
    } else {
      Complain("bad option or value: " + a + " (lyrobe-standin --help lists the options)");
      return false;
    }
  }
  return true;
}

std::string Quoted(const char* s) {
  std::string out = "\"";
  for (; s && *s; ++s) {
    unsigned char c = static_cast<unsigned char>(*s);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// One line per message, written straight to the file so that a reader sees it at once.
void Journal(UINT msg, WPARAM wParam, LPARAM lParam, bool sent) {
  if (g_journal == INVALID_HANDLE_VALUE) return;
  if (!g_journalAll && !standin::IsProtocolMessage(msg)) return;
  char head[96];
  std::snprintf(head, sizeof head, "%lu %s %ld %ld %s", GetTickCount() - g_start,
                standin::MessageName(msg).c_str(), static_cast<long>(wParam),
                static_cast<long>(lParam), sent ? "sent" : "posted");
  std::string line = head;
  if (msg == WM_SETTEXT && sent) line += " " + Quoted(reinterpret_cast<const char*>(lParam));
  line += "\n";
  DWORD written = 0;
  WriteFile(g_journal, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

bool HangsOn(UINT msg, WPARAM wParam, LPARAM lParam) {
  for (std::int32_t sel : g_opt.hangSelectors)
    if (msg == WM_USER && static_cast<std::int32_t>(lParam) == sel) return true;
  for (std::uint32_t id : g_opt.hangCommands)
    if (msg == WM_COMMAND && static_cast<std::uint32_t>(wParam & 0xFFFF) == id) return true;
  return false;
}

// Ends the process abruptly (--exit-after), the journal written out first.
[[noreturn]] void EndAbruptly() {
  if (g_journal != INVALID_HANDLE_VALUE) FlushFileBuffers(g_journal);
  TerminateProcess(GetCurrentProcess(), kExitAfterStatus);
  ExitProcess(kExitAfterStatus);
}

// The scenarios of --exit-after, --hang-on and --delay, for a protocol message from outside
// that is about to be handled. True when it is the last one that --exit-after lets through:
// the caller answers it, then ends the process.
bool Misbehave(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_opt.exitAfter >= 0 && g_handled >= g_opt.exitAfter) EndAbruptly();
  if (HangsOn(msg, wParam, lParam)) {
    InvalidateRect(hwnd, nullptr, FALSE);
    for (;;) Sleep(INFINITE);  // the window procedure never returns: the player hangs
  }
  if (g_opt.delayMs) Sleep(g_opt.delayMs);
  ++g_handled;
  return g_opt.exitAfter > 0 && g_handled == g_opt.exitAfter;
}

bool IsOnTop(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// What the player answers to a message from outside: the model's reply to a protocol message,
// the default handling for the rest (and for WM_CLOSE, which then destroys the window).
LRESULT Answer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  PlayerModel::Kind kind;
  if (standin::ModelKind(msg, &kind)) {
    PlayerModel::Outcome out = g_model.handle(kind, static_cast<std::uint32_t>(wParam),
                                              static_cast<std::int32_t>(lParam));
    standin::ApplyOutcome(hwnd, out);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (kind != PlayerModel::Kind::Close) {
      FollowEntry(hwnd);
      return out.reply;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);  // WM_CLOSE: destroys the window
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Source source) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      char caption[512] = {};
      GetWindowTextA(hwnd, caption, sizeof caption);
      standin::PaintPlayer(dc, client, g_model, IsOnTop(hwnd), caption);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painter covers the whole client area
    case WM_TIMER:
      if (wParam != kRepaintTimer) return 0;
      FollowEntry(hwnd);  // the clock moves play on to the next entry at the end of a song
      if (g_model.playState() == 1) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_WINDOWPOSCHANGED:  // the on-top lamp follows the window's stacking
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  if (source == Source::Inside) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (source == Source::Sent) Journal(msg, wParam, lParam, true);
  const bool last = standin::IsProtocolMessage(msg) && Misbehave(hwnd, msg, wParam, lParam);
  const LRESULT reply = Answer(hwnd, msg, wParam, lParam);
  if (msg == WM_SETTEXT) InvalidateRect(hwnd, nullptr, FALSE);  // the status line shows it
  if (last) {
    // The sender gets this answer at once; no later message is ever taken from the queue.
    if (source == Source::Sent) ReplyMessage(reply);
    EndAbruptly();
  }
  return reply;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  standin::SourceTracker::Frame frame = g_tracker.enter();
  LRESULT reply = Handle(hwnd, msg, wParam, lParam, frame.source);
  g_tracker.leave(frame);
  return reply;
}

// Without a graphics driver or a display there is no window to make: say why and what helps.
int NoWindow(const char* what) {
  const DWORD error = GetLastError();
  Complain(std::string(what) + (error ? " (error " + std::to_string(error) + ")" : "") +
           ": no graphics driver or display is available. Run it on a desktop, under X with "
           "DISPLAY set (xvfb-run gives a virtual one), or, under Wine without a display, with "
           "the null graphics driver: wine reg add 'HKCU\\Software\\Wine\\Drivers' /v Graphics "
           "/d null /f");
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  Options& opt = g_opt;
  if (!ParseOptions(__argc, __argv, &opt)) return 2;
  if (opt.help) {
    WriteStd(STD_OUTPUT_HANDLE, kHelp);
    return 0;
  }
  g_model.setVersion(opt.version);
  g_journalAll = opt.journalAll;
  if (!opt.journal.empty()) {
    g_journal = CreateFileA(opt.journal.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_journal == INVALID_HANDLE_VALUE) {
      Complain("cannot write the journal " + opt.journal + " (error " +
               std::to_string(GetLastError()) + ")");
      return 2;
    }
  }

  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.lpszClassName = standin::kPlayerClass;
  if (!RegisterClassA(&wc)) return NoWindow("cannot register its window class");

  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT r{0, 0, standin::kClientWidth, standin::kClientHeight};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  HWND hwnd = CreateWindowExA(0, standin::kPlayerClass, opt.title.c_str(), style, opt.x, opt.y,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance,
                              nullptr);
  if (!hwnd) return NoWindow("cannot create its window");
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  SetTimer(hwnd, kRepaintTimer, kRepaintMs, nullptr);

  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    bool fromOutside = m.hwnd == hwnd && !standin::IsSynthesized(m.message);
    if (fromOutside) Journal(m.message, m.wParam, m.lParam, false);
    g_tracker.dispatching(fromOutside);
    DispatchMessageA(&m);
    g_tracker.dispatching(false);
  }
  if (g_journal != INVALID_HANDLE_VALUE) CloseHandle(g_journal);
  return static_cast<int>(m.wParam);
}
