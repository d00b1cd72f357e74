/*
 * Finds the host library beside the running program, loads it and looks up each listed call by
 * name. The table is filled in a local copy and handed over only when complete, so a failed load
 * leaves the caller's as it was.
 */
#include "host_api.h"

#include <windows.h>

namespace lyrobe_serve {

namespace {

std::string Narrow(const std::wstring& w) {
  // The first call only measures; an empty text gives 0 and skips the second.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &out[0], n, nullptr,
                        nullptr);
  return out;
}

}  // namespace

bool LoadHostApi(HostApi* api, std::string* error) {
  wchar_t path[MAX_PATH + 32];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A return of MAX_PATH means the path was cut short, so it counts as a failure like 0.
  if (n == 0 || n >= MAX_PATH) {
    *error = "cannot find the folder of lyrobe.exe";
    return false;
  }
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  path[n] = 0;
  const std::wstring file = std::wstring(path) + L"" LYROBE_HOST_DLL_NAME;
  HMODULE module = LoadLibraryW(file.c_str());
  if (!module) {
    *error = "cannot load " + Narrow(file) + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  HostApi a;
  std::string missing;
// Gathers each absent name, so one message lists them all.
#define LYROBE_SERVE_LOAD(name)                                                         \
  a.name = reinterpret_cast<decltype(a.name)>(reinterpret_cast<void (*)()>(             \
      GetProcAddress(module, #name)));                                                  \
  if (!a.name) missing += std::string(missing.empty() ? "" : ", ") + #name;
  LYROBE_SERVE_HOST_CALLS(LYROBE_SERVE_LOAD)
#undef LYROBE_SERVE_LOAD
  if (!missing.empty()) {
    *error = Narrow(file) + " lacks " + missing;
    return false;
  }
  *api = a;
  return true;
}

}  // namespace lyrobe_serve
