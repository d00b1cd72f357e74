#include "host_loader.h"

namespace lyrobe_binding {

namespace {

// A file name for a message, in UTF-8.
std::string Utf8(const std::wstring& wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), &out[0], n,
                        nullptr, nullptr);
  return out;
}

// A library beside lyrobe.exe.
HMODULE LoadBeside(const wchar_t* name, std::wstring* file, std::string* error) {
  wchar_t path[MAX_PATH + 32];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    *error = "cannot find the folder of lyrobe.exe";
    return nullptr;
  }
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  path[n] = 0;
  *file = std::wstring(path) + name;
  HMODULE module = LoadLibraryW(file->c_str());
  if (!module)
    *error = "cannot load " + Utf8(*file) + " (error " + std::to_string(GetLastError()) + ")";
  return module;
}

}  // namespace

bool LoadHost(HostApi* api, std::string* error) {
  std::wstring file;
  HMODULE module = LoadBeside(L"" LYROBE_HOST_DLL_NAME, &file, error);
  if (!module) return false;
  int missing = 0, all = 0;
#define LYROBE_X_LOAD(result, name, params)                                                   \
  ++all;                                                                                      \
  api->name = reinterpret_cast<decltype(api->name)>(                                          \
      reinterpret_cast<void (*)()>(GetProcAddress(module, "lyrobe_host_" #name)));            \
  if (!api->name) ++missing;
  LYROBE_HOST_FUNCTIONS(LYROBE_X_LOAD)
#undef LYROBE_X_LOAD
  if (missing) {
    *error = Utf8(file) + " lacks " + std::to_string(missing) + " of the host library's " +
             std::to_string(all) + " functions";
    return false;
  }
  return true;
}

bool LoadLyrobe(LyrobeExports* x, std::string* error) {
  std::wstring file;
  HMODULE module = LoadBeside(L"" LYROBE_DLL_NAME, &file, error);
  if (!module) return false;
  const int found = lyrobe_load_exports(module, x);
  if (found != LYROBE_EXPORT_COUNT) {
    *error = Utf8(file) + " lacks " + std::to_string(LYROBE_EXPORT_COUNT - found) +
             " of its " + std::to_string(LYROBE_EXPORT_COUNT) + " exports";
    return false;
  }
  return true;
}

}  // namespace lyrobe_binding
