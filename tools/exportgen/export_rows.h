// The export table's rows as values, by expansion of LYROBE_EXPORTS: the result kind and each
// parameter's type come from the compiler's own reading of the row (its function type), never
// from the row's text. Plain C++, no Windows header.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "lyrobe_table.h"

namespace exportgen {

struct ExportRow {
  std::string result;               // the result kind: int32_t, LyrobeFlag, LyrobeByte, LyrobeWindow, void
  std::string name;                 // export name
  std::string cname;                // C name (LyrobeGetVersion for GetVersion)
  int ordinal = 0;
  int bytes = 0;                    // 32-bit argument bytes
  std::vector<std::string> params;  // parameter types; empty for (void)
};

// The name of each parameter type the table uses; any other type does not compile.
template <class T> struct ParamType;
template <> struct ParamType<uint32_t> { static constexpr const char* kName = "uint32_t"; };
template <> struct ParamType<int32_t> { static constexpr const char* kName = "int32_t"; };
template <> struct ParamType<char*> { static constexpr const char* kName = "char*"; };
template <> struct ParamType<const char*> { static constexpr const char* kName = "const char*"; };
template <> struct ParamType<int32_t*> { static constexpr const char* kName = "int32_t*"; };
template <> struct ParamType<LyrobeCountedString> {
  static constexpr const char* kName = "LyrobeCountedString";
};

template <class F> struct Signature;
template <class R, class... A> struct Signature<R(A...)> {
  static std::vector<std::string> Params() { return {ParamType<A>::kName...}; }
};

// Every row, in the table's order.
inline const std::vector<ExportRow>& ExportRows() {
#define LYROBE_X_ROW(result, name, cname, ordinal, bytes, params) \
  ExportRow{#result, #name, #cname, ordinal, bytes, Signature<result params>::Params()},
  static const std::vector<ExportRow> rows = {LYROBE_EXPORTS(LYROBE_X_ROW)};
#undef LYROBE_X_ROW
  return rows;
}

}  // namespace exportgen
