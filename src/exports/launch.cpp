// Starting the player from its registered open command, opening files through the shell, and
// closing the player.
#include "exports/player_link.h"  // windows.h first

#include <shellapi.h>

#include "abi/arg_forms.h"
#include "core/launch_command.h"
#include "core/shell_errors.h"

namespace lyrobe {
namespace {

constexpr char kLaunchKey[] = "Winamp.file\\shell\\Open\\command";
constexpr int32_t kShellSuccessAbove = 32;

// The launch command: a NUL-terminated text owned for the duration of one call.
class LaunchCommand {
 public:
  LaunchCommand() = default;
  ~LaunchCommand() {
    if (owned_) HeapFree(GetProcessHeap(), 0, owned_);
  }
  LaunchCommand(const LaunchCommand&) = delete;
  LaunchCommand& operator=(const LaunchCommand&) = delete;

  const char* text() const { return owned_ ? owned_ : ""; }
  void adopt(char* text) { owned_ = text; }

 private:
  char* owned_ = nullptr;
};

// Reads the registered value as outside input: only the bytes the query returned are used,
// whether or not they end in a NUL; any other type than a string type gives the empty command.
// Returns the raw value in a heap block (its length in *length), or nullptr.
char* ReadRawValue(HKEY key, size_t* length) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size == 0 || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return nullptr;
  }
  char* raw = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, size));
  if (!raw) return nullptr;
  DWORD got = size;
  if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(raw), &got) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || got > size) {
    HeapFree(GetProcessHeap(), 0, raw);
    return nullptr;
  }
  size_t n = 0;
  while (n < got && raw[n] != '\0') ++n;  // the text ends at its first NUL
  *length = n;
  return raw;
}

// The registered open command of the player's files, cleaned into the bare program path; the
// empty text when there is none. The key is opened read-only: the library never writes it.
void ReadLaunchCommand(LaunchCommand* command) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kLaunchKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return;
  }
  size_t length = 0;
  char* raw = ReadRawValue(key, &length);
  RegCloseKey(key);
  if (!raw) return;
  char* clean = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, length + 1));
  if (clean) {
    CleanLaunchCommand(raw, length, clean);
    command->adopt(clean);
  }
  HeapFree(GetProcessHeap(), 0, raw);
}

// The box is owned by the player's window. A stale handle cannot own a box (the platform
// refuses to show it, and the user would never learn of the failure), so then it has no owner,
// as with a null handle.
void ReportShellExecuteError(int32_t code) {
  char text[kShellErrorTextSize];
  ShellErrorText(code, text);
  const HWND owner = IsWindow(PlayerHandle) ? PlayerHandle : nullptr;
  MessageBoxA(owner, text, kShellErrorCaption, MB_OK);
}

int ShellOpen(HWND owner, const char* file) {
  const int32_t code = static_cast<int32_t>(reinterpret_cast<INT_PTR>(
      ShellExecuteA(owner, "open", file, nullptr, nullptr, SW_SHOWNORMAL)));
  if (code > kShellSuccessAbove) return FlagResult(true);
  ReportShellExecuteError(code);
  return FlagResult(false);
}

}  // namespace
}  // namespace lyrobe

using namespace lyrobe;

extern "C" LyrobeFlag LYROBE_CALL StartWinamp() {
  LaunchCommand command;
  ReadLaunchCommand(&command);
  return ShellOpen(GetDesktopWindow(), command.text());
}

// Returns the discovery's flag after the started player is ready for input; 0 (and nothing
// changed) when the process could not be created.
extern "C" LyrobeFlag LYROBE_CALL StartWinampAndWait() {
  LaunchCommand command;
  ReadLaunchCommand(&command);
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  // The command is the program file itself: no search along the path, no arguments.
  if (!CreateProcessA(command.text(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return FlagResult(false);
  }
  WaitForInputIdle(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return FindWinamp();
}

extern "C" LyrobeFlag LYROBE_CALL OpenWinampFile(const char* fileName) {
  return ShellOpen(PlayerHandle, fileName);
}

extern "C" int32_t LYROBE_CALL CloseWinAmp() {
  return static_cast<int32_t>(SendMessageA(PlayerHandle, WM_CLOSE, 0, 0));
}
