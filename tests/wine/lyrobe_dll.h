// The DLL as a host loads it: LoadLibrary from the test program's own folder, then every export
// through the header's table (LyrobeExports, filled by lyrobe_load_exports). Names, ordinals and
// argument bytes come from the header's LYROBE_EXPORTS table as data; no test keeps its own.
// Counted strings are built by the header's lyrobe_counted_string.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Tests call the exports through the loaded table only; the linked declarations stay out.
#define LYROBE_NO_PROTOTYPES
#include "lyrobe.h"

namespace lyrobe_test {

HMODULE Dll();  // loaded once; aborts the test program when the DLL cannot be loaded

// Every export of the loaded DLL, members named as in the header (LyrobeGetVersion for the
// export "GetVersion"); aborts the test program when one is missing.
const LyrobeExports& Lib();

// One row of the header's export table, as data.
struct ExportRow {
  const char* name;   // the export name
  int ordinal;
  int argumentBytes;  // what the 32-bit stdcall callee removes from the stack
  bool hasResult;     // false for the exports declared void
  FARPROC address;    // in the loaded DLL (by name)
};
// In ordinal order.
const std::vector<ExportRow>& ExportRows();

// The table's name of an export's address ("?" for an address that is none of them).
const char* ExportNameAt(FARPROC address);
template <class F>
const char* ExportName(F f) {
  return ExportNameAt(reinterpret_cast<FARPROC>(f));
}

// The export's pointer with a 32-bit result, so that a test sees all of EAX where the header
// promises only the low byte (flags and bytes; this library returns them clean).
template <class R, class... P>
auto Wide(R(WINAPI* f)(P...)) {
  return reinterpret_cast<int32_t(WINAPI*)(P...)>(f);
}

// The two library-wide variables are reset by running the discovery with no player window:
// FindWinamp sets PlayerHandle to 0 and PlayerFound to false.
void ResetLink();

// A counted string built by lyrobe_counted_string in storage of its own, with canary bytes
// after it; unchanged() tells whether anything in the storage was written since.
class CountedText {
 public:
  CountedText(const char* chars, int32_t length, int32_t refCount = 1);
  explicit CountedText(const std::string& chars, int32_t refCount = 1)
      : CountedText(chars.data(), static_cast<int32_t>(chars.size()), refCount) {}
  LyrobeCountedString ptr() const { return ptr_; }
  const char* chars() const { return reinterpret_cast<const char*>(ptr_); }
  int32_t refCount() const;
  int32_t length() const;
  // A header no builder makes (a negative length, say): written over the built one.
  void setHeaderLength(int32_t length);
  bool unchanged() const { return storage_ == copy_; }  // every byte exactly as built

 private:
  std::vector<unsigned char> storage_;
  std::vector<unsigned char> copy_;
  LyrobeCountedString ptr_ = nullptr;
};

}  // namespace lyrobe_test
