/*
 * Loads LYROBE_DLL_NAME from this module's own folder and hands out its export table. The first
 * call of Lyrobe runs Load under a one-time guard; later calls only read the table or the error
 * text that Load left.
 */
#include "host/lyrobe_link.h"

#include "host/wide_text.h"
#include "lyrobe_host.h"

namespace lyrobe_host {

namespace {

INIT_ONCE g_once = INIT_ONCE_STATIC_INIT;
LyrobeExports g_exports;
bool g_loaded = false;
std::string g_error;

// Returns TRUE on failure too: the guard then counts as done, and the failure is kept instead of
// being tried again at the next call.
BOOL CALLBACK Load(PINIT_ONCE, PVOID, PVOID*) {
  wchar_t path[MAX_PATH + 32];
  DWORD n = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    g_error = "cannot find the folder of " LYROBE_HOST_DLL_NAME;
    return TRUE;
  }
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  path[n] = 0;
  const std::wstring file = std::wstring(path) + L"" LYROBE_DLL_NAME;
  HMODULE module = LoadLibraryW(file.c_str());
  if (!module) {
    g_error = "cannot load " + WideToUtf8(file) + " (error " +
              std::to_string(GetLastError()) + ")";
    return TRUE;
  }
  const int found = lyrobe_load_exports(module, &g_exports);
  if (found != LYROBE_EXPORT_COUNT) {
    g_error = WideToUtf8(file) + " lacks " + std::to_string(LYROBE_EXPORT_COUNT - found) +
              " of its " + std::to_string(LYROBE_EXPORT_COUNT) + " exports";
    return TRUE;
  }
  g_loaded = true;
  return TRUE;
}

}  // namespace

const LyrobeExports* Lyrobe(std::string* error) {
  InitOnceExecuteOnce(&g_once, Load, nullptr, nullptr);
  if (!g_loaded && error) *error = g_error;
  return g_loaded ? &g_exports : nullptr;
}

HMODULE ThisModule() {
  HMODULE module = nullptr;
  // The reference count stays as it is, so the caller has nothing to free.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace lyrobe_host
