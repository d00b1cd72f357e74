#include "lyrobe_dll.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lyrobe_test {

HMODULE Dll() {
  static HMODULE module = [] {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
    path[n] = 0;
    strcat(path, "lyrobeDLL.dll");
    HMODULE m = LoadLibraryA(path);
    if (!m) {
      fprintf(stderr, "cannot load %s (error %lu)\n", path, GetLastError());
      abort();
    }
    return m;
  }();
  return module;
}

FARPROC ExportAddress(const char* name) {
  FARPROC p = GetProcAddress(Dll(), name);
  if (!p) {
    fprintf(stderr, "export %s is missing\n", name);
    abort();
  }
  return p;
}

void ResetLink() {
  // Only valid while no window of the player's class exists.
  Export<Fn0>("FindWinamp")();
}

CountedText::CountedText(const char* chars, int32_t length, int32_t refCount) {
  size_ = 12 + static_cast<size_t>(length) + 1;
  block_ = static_cast<unsigned char*>(calloc(1, size_));
  copy_ = static_cast<unsigned char*>(calloc(1, size_));
  uint16_t codePage = 0, elemSize = 1;
  memcpy(block_, &codePage, 2);
  memcpy(block_ + 2, &elemSize, 2);
  memcpy(block_ + 4, &refCount, 4);
  memcpy(block_ + 8, &length, 4);
  if (length > 0) memcpy(block_ + 12, chars, static_cast<size_t>(length));
  block_[12 + length] = 0;
  memcpy(copy_, block_, size_);
  chars_ = reinterpret_cast<char*>(block_ + 12);
}

CountedText::~CountedText() {
  free(block_);
  free(copy_);
}

int32_t CountedText::refCount() const {
  int32_t v;
  memcpy(&v, block_ + 4, 4);
  return v;
}

int32_t CountedText::length() const {
  int32_t v;
  memcpy(&v, block_ + 8, 4);
  return v;
}

bool CountedText::unchanged() const { return memcmp(block_, copy_, size_) == 0; }

}  // namespace lyrobe_test
