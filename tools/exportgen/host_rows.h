// The host library's table (LYROBE_HOST_FUNCTIONS) as values, by expansion: the result and each
// parameter's type come from the compiler's own reading of the row (its function type), never
// from the row's text. Plain C++, no Windows header.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "lyrobe_host_table.h"

namespace exportgen {

struct HostRow {
  std::string result;               // "int32_t", "const char*", "void", ...
  std::string name;                 // without "lyrobe_host_": open, set_volume, ...
  std::vector<std::string> params;  // parameter types, spelled as "LyrobeHost**"; empty for (void)
};

// The name of each type the table uses; any other type does not compile.
template <class T> struct HostType;
#define LYROBE_HOST_TYPE_NAME(type, text) \
  template <> struct HostType<type> { static constexpr const char* kName = text; };
LYROBE_HOST_TYPE_NAME(void, "void")
LYROBE_HOST_TYPE_NAME(int32_t, "int32_t")
LYROBE_HOST_TYPE_NAME(uint32_t, "uint32_t")
LYROBE_HOST_TYPE_NAME(uintptr_t, "uintptr_t")
LYROBE_HOST_TYPE_NAME(int32_t*, "int32_t*")
LYROBE_HOST_TYPE_NAME(char*, "char*")
LYROBE_HOST_TYPE_NAME(const char*, "const char*")
LYROBE_HOST_TYPE_NAME(LyrobeHost*, "LyrobeHost*")
LYROBE_HOST_TYPE_NAME(const LyrobeHost*, "const LyrobeHost*")
LYROBE_HOST_TYPE_NAME(LyrobeHost**, "LyrobeHost**")
LYROBE_HOST_TYPE_NAME(LyrobeHostStatus*, "LyrobeHostStatus*")
LYROBE_HOST_TYPE_NAME(const LyrobeHostStatus*, "const LyrobeHostStatus*")
#undef LYROBE_HOST_TYPE_NAME

template <class F> struct HostSignature;
template <class R, class... A> struct HostSignature<R(A...)> {
  static std::string Result() { return HostType<R>::kName; }
  static std::vector<std::string> Params() { return {HostType<A>::kName...}; }
};

// Every row, in the table's order (the library's ordinals from 1).
inline const std::vector<HostRow>& HostRows() {
#define LYROBE_X_HOST_ROW(result, name, params)                                   \
  HostRow{HostSignature<result params>::Result(), #name,                          \
          HostSignature<result params>::Params()},
  static const std::vector<HostRow> rows = {LYROBE_HOST_FUNCTIONS(LYROBE_X_HOST_ROW)};
#undef LYROBE_X_HOST_ROW
  return rows;
}

}  // namespace exportgen
