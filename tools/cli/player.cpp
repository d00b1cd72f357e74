/*
 * Stands between the commands and the player: it loads the export table, reads the player's state
 * through it, turns file names into code page bytes and waits for a player to answer. The table
 * must be loaded first, since the reads and the wait call through it. File names pass through up
 * to three forms, as given, made absolute and shortened, until one fits the code page.
 */
#include "player.h"

#include "parse.h"
#include "text_args.h"

namespace lyrobe_cli {

bool LoadLyrobe(LyrobeExports* x, std::string* error) {
  wchar_t path[MAX_PATH + 32];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    *error = "cannot find the folder of lyrobe.exe";
    return false;
  }
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  // Cuts after the last separator and keeps it, so "C:\a\lyrobe.exe" becomes "C:\a\" and the DLL
  // name can be appended directly.
  path[n] = 0;
  const std::wstring file = std::wstring(path) + L"" LYROBE_DLL_NAME;
  HMODULE module = LoadLibraryW(file.c_str());
  if (!module) {
    *error = "cannot load " + WideToUtf8(file) + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  int found = lyrobe_load_exports(module, x);
  if (found != LYROBE_EXPORT_COUNT) {
    *error = WideToUtf8(file) + " lacks " + std::to_string(LYROBE_EXPORT_COUNT - found) +
             " of its " + std::to_string(LYROBE_EXPORT_COUNT) + " exports";
    return false;
  }
  return true;
}

// chars_ is built inside storage_, so storage_ gets its full size first and must not be resized
// afterwards.
CountedArg::CountedArg(const std::string& ansi)
    : storage_(LYROBE_COUNTED_STRING_SIZE(ansi.size())) {
  chars_ = lyrobe_counted_string(storage_.data(), storage_.size(), ansi.data(),
                                 static_cast<int32_t>(ansi.size()), 1);
}

std::string TimeText(const LyrobeExports& x, int32_t ms, uint32_t format) {
  char buffer[LYROBE_TIME_TEXT_SIZE];
  x.IntToTimeStr(ms, format, buffer, LYROBE_TIME_TEXT_SIZE - 1);
  return buffer;
}

std::string Caption(const LyrobeExports& x) {
  char buffer[LYROBE_CAPTION_SIZE] = {0};
  x.GetAmpCaption(buffer, LYROBE_CAPTION_SIZE);
  return FromPlayer(buffer);
}

// Each value comes from a call of its own, so a track change midway can mix two moments. Position
// and length are read once and then formatted twice, which keeps their two texts in step.
Status ReadStatus(const LyrobeExports& x) {
  Status s;
  s.ampState = x.GetAmpState();
  s.positionMs = x.GetSongPos();
  s.lengthMs = x.GetSongLength();
  s.positionText = TimeText(x, s.positionMs, LYROBE_TIME_MIN_SEC_MS);
  s.lengthText = TimeText(x, s.lengthMs, LYROBE_TIME_MIN_SEC_MS);
  s.positionSeconds = TimeText(x, s.positionMs, LYROBE_TIME_MIN_SEC);
  s.lengthSeconds = TimeText(x, s.lengthMs, LYROBE_TIME_MIN_SEC);
  s.bitRate = x.GetBitRate();
  s.sampleRate = x.GetSampleRate();
  s.stereo = x.GetStereo() != 0;
  s.listPos = x.GetPlayListPos();
  s.listLength = x.GetListLength();
  s.eqOn = x.GetEQOn() != 0;
  s.eqAutoLoad = x.GetEQAutoLoad() != 0;
  s.caption = Caption(x);
  s.windowState = x.GetAmpWindowState();
  x.GetAmpPos(&s.x, &s.y);
  s.onTop = x.GetOnTop() != 0;
  return s;
}

std::string NoPlayerMessage(const LyrobeExports& x) {
  HWND window = x.WinampWindow();
  if (window)
    return "the window " + HandleText(window) +
           " of class \"" LYROBE_PLAYER_WINDOW_CLASS "\" does not answer as a player";
  return "no player window found (class \"" LYROBE_PLAYER_WINDOW_CLASS "\"): start the player, "
         "or `lyrobe launch --wait`, or the stand-in (lyrobe-standin.exe), then try again";
}

std::string HandleText(HWND window) {
  // Window handles carry only 32 significant bits, even in a 64-bit process, so the cast loses
  // nothing.
  return HexHandle(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
}

namespace {

std::wstring FullPathW(const std::wstring& name) {
  // The sizing call counts the terminating null and the second call does not, so success means
  // written < n. On failure the name comes back unchanged.
  DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return name;
  std::wstring full(n, L'\0');
  DWORD written = GetFullPathNameW(name.c_str(), n, &full[0], nullptr);
  if (written == 0 || written >= n) return name;
  full.resize(written);
  return full;
}

// The short form of path: the platform's own for a file that exists, else the short form of
// its folder with the last part as it is (a file that is yet to be created).
std::wstring ShortForm(const std::wstring& path, int depth = 0) {
  DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n) {
    std::wstring s(n, L'\0');
    DWORD m = GetShortPathNameW(path.c_str(), &s[0], n);
    if (m && m < n) {
      s.resize(m);
      return s;
    }
  }
  const size_t slash = path.find_last_of(L"\\/");
  // Stops at the root: in "C:\new.m3u" the last separator is at index 2, so the path is returned
  // as it is. For a missing "C:\Long folder\new.m3u" the folder is shortened and "\new.m3u" put
  // back.
  if (depth > 64 || slash == std::wstring::npos || slash < 3) return path;
  return ShortForm(path.substr(0, slash), depth + 1) + path.substr(slash);
}

}  // namespace

bool NameForPlayer(const std::string& utf8, size_t position, PlayerName* name,
                   std::string* error) {
  const std::wstring given = Utf8ToWide(utf8);
  const bool relative = NeedsFullPath(utf8);
  const std::wstring full = relative ? FullPathW(given) : given;
  // Set before the conversion, because the error message quotes it; it stays the long name even
  // when the player gets the short one.
  name->shown = WideToUtf8(full);
  AnsiWord ansi = ToCodePage(full, GetACP());
  if (!ansi.exact) {
    const std::wstring shortName = ShortForm(full);
    if (shortName != full) ansi = ToCodePage(shortName, GetACP());
  }
  if (!ansi.exact) {
    *error = NotRepresentable(
        (relative ? "the full name of argument " : "argument ") + std::to_string(position),
        name->shown);
    return false;
  }
  name->ansi = ansi.text;
  return true;
}

namespace {

// One version question on a thread of its own, so that it waits as long as the window takes
// without a second one being sent behind it.
struct Question {
  HWND window;
  // Set last by the thread, after answered; from then on the thread no longer touches the object
  // and the waiter may delete it.
  volatile LONG done = 0;
  bool answered = false;
};

DWORD WINAPI Ask(void* param) {
  auto* q = static_cast<Question*>(param);
  DWORD_PTR reply = 0;
  // Only whether the call returned in time counts; the reply's value is not looked at.
  q->answered = SendMessageTimeoutA(q->window, WM_USER, 0, 0, SMTO_BLOCK, 0x7FFFFFFF, &reply) != 0;
  InterlockedExchange(&q->done, 1);
  return 0;
}

}  // namespace

bool WaitForPlayer(const LyrobeExports& x, uint32_t limitMs, HWND* lastWindow) {
  const ULONGLONG end = GetTickCount64() + limitMs;
  Question* q = nullptr;  // the question in flight; left to its thread when it never returns
  *lastWindow = nullptr;
  for (;;) {
    HWND window = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr);
    if (window) *lastWindow = window;
    if (q && q->done) {
      // An answer counts only if the window that gave it is still the one found; otherwise the
      // current window is asked afresh.
      const bool answered = q->answered && q->window == window;
      delete q;
      q = nullptr;
      if (answered && x.FindWinamp()) return true;
    }
    // Dropped without delete, because its thread may still write to it.
    if (q && q->window != window) q = nullptr;  // that window is gone: ask the new one
    if (window && !q) {
      q = new Question{window};
      HANDLE t = CreateThread(nullptr, 0, Ask, q, 0, nullptr);
      if (t) CloseHandle(t);
      else { delete q; q = nullptr; }
    }
    // Tested at the end of a pass, so even a limit of 0 looks for the window once.
    if (GetTickCount64() >= end) {
      if (!window) *lastWindow = nullptr;
      return false;
    }
    // Polls faster while an answer is due than while there is no window to ask.
    Sleep(q ? 10 : 50);
  }
}

}  // namespace lyrobe_cli
