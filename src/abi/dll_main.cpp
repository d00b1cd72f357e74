// The module's entry point. Loading, unloading and thread attach/detach do nothing: both
// library-wide variables start at zero, and nothing is searched, sent or shown.
#include <windows.h>

#include <type_traits>

#include "lyrobe.h"

namespace {

// The number of parameters of a row's function type.
template <class F> struct ParamCount;
template <class R, class... A> struct ParamCount<R(A...)> {
  static constexpr int kValue = sizeof...(A);
};

}  // namespace

// Every export's declaration has the type of its row in the export table (and every definition
// compiles against its declaration), so the table, the header and the library agree; a row's
// argument bytes are 4 per parameter, its ordinal its place.
#define LYROBE_X_SAME(result, name, cname, ordinal, bytes, params)                   \
  static_assert(std::is_same<decltype(&cname), LyrobeFn_##name>::value, #name);      \
  static_assert(bytes == 4 * ParamCount<result params>::kValue, #name " bytes");       \
  static_assert(ordinal >= 1 && ordinal <= LYROBE_EXPORT_COUNT, #name);
LYROBE_EXPORTS(LYROBE_X_SAME)
#undef LYROBE_X_SAME
#define LYROBE_X_ONE(result, name, cname, ordinal, bytes, params) +1
static_assert(0 LYROBE_EXPORTS(LYROBE_X_ONE) == LYROBE_EXPORT_COUNT, "one row per export");
#undef LYROBE_X_ONE

// Called by the platform only; no header declares it.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
