// The version resource of the DLL and of both programs, read as Explorer's file properties
// read it: GetFileVersionInfoA and VerQueryValueA of the platform's version.dll. Every file
// carries the project's one version (lyrobe_version.h, from the top project() call).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrobe_version.h"

namespace lyrobe_test {
namespace {

// version.dll is looked up at run time, so that the test program needs no import library of
// it; the calls are the ones a host would make.
using GetInfoSizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
using GetInfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
using QueryValueFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);

struct VersionApi {
  GetInfoSizeFn size = nullptr;
  GetInfoFn info = nullptr;
  QueryValueFn query = nullptr;
};

VersionApi LoadVersionApi() {
  VersionApi api;
  HMODULE dll = LoadLibraryA("version.dll");
  if (!dll) return api;
  api.size = reinterpret_cast<GetInfoSizeFn>(
      reinterpret_cast<void*>(GetProcAddress(dll, "GetFileVersionInfoSizeA")));
  api.info = reinterpret_cast<GetInfoFn>(
      reinterpret_cast<void*>(GetProcAddress(dll, "GetFileVersionInfoA")));
  api.query = reinterpret_cast<QueryValueFn>(
      reinterpret_cast<void*>(GetProcAddress(dll, "VerQueryValueA")));
  return api;
}

std::string BesideTestProgram(const char* file) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  path[n] = 0;
  return std::string(path) + file;
}

struct FileCase {
  const char* file;
  DWORD type;  // VFT_DLL or VFT_APP
  const char* description;
};

const FileCase kFiles[] = {
    {"lyrobeDLL.dll", VFT_DLL, "Lyrobe DLL: remote control of a media player"},
    {"lyrobe.exe", VFT_APP, "lyrobe: command-line host of lyrobeDLL.dll"},
    {"lyrobe-standin.exe", VFT_APP, "Lyrobe stand-in player"},
};

TEST(VersionResource, EachFileCarriesTheProjectVersionAndItsNames) {
  const VersionApi api = LoadVersionApi();
  ASSERT_TRUE(api.size && api.info && api.query) << "version.dll and its three calls";
  const DWORD packed_ms = (LYROBE_VERSION_MAJOR << 16) | LYROBE_VERSION_MINOR;
  const DWORD packed_ls = static_cast<DWORD>(LYROBE_VERSION_PATCH) << 16;

  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.file);
    const std::string path = BesideTestProgram(c.file);
    DWORD handle = 0;
    const DWORD size = api.size(path.c_str(), &handle);
    ASSERT_NE(0u, size) << "no version resource (error " << GetLastError() << ")";
    std::vector<char> block(size);
    ASSERT_TRUE(api.info(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixed_size = 0;
    ASSERT_TRUE(api.query(block.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &fixed_size));
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), fixed_size);
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    EXPECT_EQ(packed_ms, fixed->dwFileVersionMS);
    EXPECT_EQ(packed_ls, fixed->dwFileVersionLS);
    EXPECT_EQ(packed_ms, fixed->dwProductVersionMS);
    EXPECT_EQ(packed_ls, fixed->dwProductVersionLS);
    EXPECT_EQ(c.type, fixed->dwFileType);
    EXPECT_EQ(static_cast<DWORD>(VOS_NT_WINDOWS32), fixed->dwFileOS);

    // The translation the strings are listed under: U.S. English, Unicode.
    WORD* translation = nullptr;
    UINT translation_size = 0;
    ASSERT_TRUE(api.query(block.data(), "\\VarFileInfo\\Translation",
                          reinterpret_cast<LPVOID*>(&translation), &translation_size));
    ASSERT_EQ(4u, translation_size);
    EXPECT_EQ(0x0409, translation[0]);
    EXPECT_EQ(1200, translation[1]);

    const std::pair<const char*, std::string> strings[] = {
        {"FileVersion", LYROBE_VERSION_TEXT},
        {"ProductVersion", LYROBE_VERSION_TEXT},
        {"FileDescription", c.description},
        {"ProductName", LYROBE_PRODUCT_NAME},
        {"LegalCopyright", LYROBE_COPYRIGHT},
        {"OriginalFilename", c.file},
        {"CompanyName", "Velmora Software"},
    };
    for (const auto& s : strings) {
      SCOPED_TRACE(s.first);
      const std::string key = std::string("\\StringFileInfo\\040904B0\\") + s.first;
      char* value = nullptr;
      UINT length = 0;
      ASSERT_TRUE(api.query(block.data(), key.c_str(), reinterpret_cast<LPVOID*>(&value), &length));
      ASSERT_NE(nullptr, value);
      EXPECT_EQ(s.second, std::string(value));
    }
  }
}

}  // namespace
}  // namespace lyrobe_test
