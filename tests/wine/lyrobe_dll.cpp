/*
 * Loads the DLL once per test program and presents its exports as a call table and as rows of
 * data. Lib() and ExportRows() both go through Dll(), and each of the three keeps its result in a
 * function-local static, so the first call does the work. CountedText builds a string in its own
 * buffer and keeps a second copy to compare with.
 */
#include "lyrobe_dll.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "paths.h"

namespace lyrobe_test {

HMODULE Dll() {
  static HMODULE module = [] {
    const std::string path = DllPath();
    HMODULE m = LoadLibraryA(path.c_str());
    if (!m) {
      fprintf(stderr, "cannot load %s (error %lu)\n", path.c_str(), GetLastError());
      abort();
    }
    return m;
  }();
  return module;
}

const LyrobeExports& Lib() {
  static const LyrobeExports table = [] {
    LyrobeExports t;
    const int found = lyrobe_load_exports(Dll(), &t);
    if (found != LYROBE_EXPORT_COUNT) {
      fprintf(stderr, "the DLL has %d of the %d exports\n", found, LYROBE_EXPORT_COUNT);
      abort();
    }
    return t;
  }();
  return table;
}

const std::vector<ExportRow>& ExportRows() {
  static const std::vector<ExportRow> rows = [] {
    std::vector<ExportRow> out;
// An export the DLL lacks gets a null address here, not an abort as in Lib().
#define LYROBE_TEST_ROW(result, name, cname, ordinal, bytes, params)                      \
  out.push_back({#name, ordinal, bytes, !std::is_void<result>::value,                     \
                 GetProcAddress(Dll(), #name)});
    LYROBE_EXPORTS(LYROBE_TEST_ROW)
#undef LYROBE_TEST_ROW
    return out;
  }();
  return rows;
}

const char* ExportNameAt(FARPROC address) {
  for (const ExportRow& row : ExportRows()) {
    if (row.address == address) return row.name;
  }
  return "?";
}

void ResetLink() {
  // Only valid while no window of the player's class exists.
  Lib().FindWinamp();
}

namespace {
constexpr unsigned char kCanary = 0xA5;
constexpr size_t kCanaryBytes = 16;
}  // namespace

CountedText::CountedText(const char* chars, int32_t length, int32_t refCount) {
  // A negative length is built as an empty text.
  const size_t n = length > 0 ? static_cast<size_t>(length) : 0u;
  storage_.assign(LYROBE_COUNTED_STRING_SIZE(n) + kCanaryBytes, kCanary);
  ptr_ = lyrobe_counted_string(storage_.data(), LYROBE_COUNTED_STRING_SIZE(n), chars,
                               static_cast<int32_t>(n), refCount);
  if (!ptr_) {
    fprintf(stderr, "lyrobe_counted_string refused a text of %d characters\n", length);
    abort();
  }
  // Copied after the build, so unchanged() sees only later writes, including those into the 16
  // canary bytes.
  copy_ = storage_;
}

int32_t CountedText::refCount() const {
  int32_t v;
  // The count is read at byte 4 of the storage, the length at byte 8.
  memcpy(&v, storage_.data() + 4, 4);
  return v;
}

int32_t CountedText::length() const {
  int32_t v;
  memcpy(&v, storage_.data() + 8, 4);
  return v;
}

void CountedText::setHeaderLength(int32_t length) {
  memcpy(storage_.data() + 8, &length, 4);
  // Without a new copy, unchanged() would report this write.
  copy_ = storage_;
}

}  // namespace lyrobe_test
