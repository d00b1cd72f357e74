// Loads lyrobeDLL.dll from the test program's own folder with LoadLibrary, as a host does, and
// hands out exports as function pointers of their exact stdcall signatures.
#pragma once

#include <windows.h>

#include <cstdint>

namespace lyrobe_test {

HMODULE Dll();  // loaded once; aborts the test program when the DLL cannot be loaded

// Export by name; aborts when it is missing.
FARPROC ExportAddress(const char* name);
template <class F>
F Export(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(ExportAddress(name)));
}

// Frequently used signatures.
using Fn0 = int(WINAPI*)();
using Fn1 = int(WINAPI*)(uint32_t);
using Fn2 = int(WINAPI*)(uint32_t, uint32_t);
using FnText = void(WINAPI*)(const char*);  // CountedString argument

// The two library-wide variables are reset by running the discovery with no player window:
// FindWinamp sets PlayerHandle to 0 and PlayerFound to false.
void ResetLink();

// A counted string as a Pascal host builds it: code page and element size (2+2 bytes),
// reference count at -8, length at -4, the characters, then a NUL.
class CountedText {
 public:
  CountedText(const char* chars, int32_t length, int32_t refCount = 1);
  ~CountedText();
  const char* ptr() const { return chars_; }
  int32_t refCount() const;
  int32_t length() const;
  bool unchanged() const;  // header, characters and NUL exactly as built
 private:
  unsigned char* block_;
  unsigned char* copy_;
  size_t size_;
  char* chars_;
};

}  // namespace lyrobe_test
