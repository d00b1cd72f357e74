// lyrobe-standin.exe: the standalone stand-in player. A GUI program whose main window, of class
// "Winamp v1.x", answers the player's messages from the player model, paints its state and, if
// asked, journals every message that reaches it from outside.
//
//   lyrobe-standin [--version N] [--journal FILE] [--journal-all] [--title TEXT] [--pos X Y]
//
// --version N     the reply to the version query (decimal or 0x hex, 32 bits); default 8201
// --journal FILE  one line per protocol message from outside, written at once:
//                   <ms since start> <name or 0xNNNN> <wParam> <lParam> <sent|posted>
//                 wParam and lParam as signed 32-bit decimals; a sent WM_SETTEXT adds the new
//                 caption as a sixth field, quoted, with \" \\ and \xNN escapes
// --journal-all   journal every message from outside, not only the protocol messages
// --title TEXT    the window's caption; default "lyrobe stand-in player"
// --pos X Y       the window's top-left corner; default 100 100
// A bad or unknown option ends the program with status 2, without a word (tests run headless).
// Closing the window (WM_CLOSE) ends it with status 0.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "player_model.h"
#include "standin_paint.h"
#include "standin_window.h"

namespace {

using standin::PlayerModel;
using standin::Source;

constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintMs = 200;

struct Options {
  std::int32_t version = PlayerModel::kDefaultVersion;
  std::string journal;
  bool journalAll = false;
  std::string title = "lyrobe stand-in player";
  int x = 100, y = 100;
};

DWORD g_start = GetTickCount();
PlayerModel g_model([] { return static_cast<std::int64_t>(GetTickCount() - g_start); });
standin::SourceTracker g_tracker;
HANDLE g_journal = INVALID_HANDLE_VALUE;
bool g_journalAll = false;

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
    if (a == "--version" && i + 1 < argc && ParseInt(argv[i + 1], INT32_MIN, UINT32_MAX, &v)) {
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

bool IsOnTop(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Source source) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      standin::PaintPlayer(dc, client, g_model, IsOnTop(hwnd));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painter covers the whole client area
    case WM_TIMER:
      if (wParam == kRepaintTimer && g_model.playState() == 1) InvalidateRect(hwnd, nullptr, FALSE);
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
  PlayerModel::Kind kind;
  if (standin::ModelKind(msg, &kind)) {
    PlayerModel::Outcome out = g_model.handle(kind, static_cast<std::uint32_t>(wParam),
                                              static_cast<std::int32_t>(lParam));
    standin::ApplyOutcome(hwnd, out);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (kind != PlayerModel::Kind::Close) return out.reply;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);  // WM_CLOSE: destroys the window
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  standin::SourceTracker::Frame frame = g_tracker.enter();
  LRESULT reply = Handle(hwnd, msg, wParam, lParam, frame.source);
  g_tracker.leave(frame);
  return reply;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  Options opt;
  if (!ParseOptions(__argc, __argv, &opt)) return 2;
  g_model.setVersion(opt.version);
  g_journalAll = opt.journalAll;
  if (!opt.journal.empty()) {
    g_journal = CreateFileA(opt.journal.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_journal == INVALID_HANDLE_VALUE) return 2;
  }

  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.lpszClassName = standin::kPlayerClass;
  if (!RegisterClassA(&wc)) return 1;

  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT r{0, 0, standin::kClientWidth, standin::kClientHeight};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  HWND hwnd = CreateWindowExA(0, standin::kPlayerClass, opt.title.c_str(), style, opt.x, opt.y,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance,
                              nullptr);
  if (!hwnd) return 1;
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
