/* Compiled as C99 and as C++ with every warning an error, natively (no Windows header in reach)
 * and in both Windows builds (where LYROBE_HOST_CALL is stdcall in 32 bits): every row of
 * lyrobe_host_table.h expands into the declaration lyrobe_host.h makes of that function, and
 * the table holds LYROBE_HOST_FUNCTION_COUNT rows. In C a row whose result, parameters or
 * calling convention differ from the header's is a conflicting redeclaration; in C++ (where it
 * would be an overload) the function's type is compared with the row's. A function that the
 * header declares and the table lacks is found by the native contract test, which reads the
 * header's declarations. */
#include "lyrobe_host_table.h"

#ifdef _WINDOWS_
#error "lyrobe_host_table.h must not bring in <windows.h>"
#endif

#ifdef __cplusplus
#include <type_traits>
#define HOST_TABLE_CHECK host_table_check_cpp
#else
#define HOST_TABLE_CHECK host_table_check_c
#endif

/* Each row's pointer type. */
#define HOST_X_TYPE(result, name, params) typedef result(LYROBE_HOST_CALL* HostTableFn_##name) params;
LYROBE_HOST_FUNCTIONS(HOST_X_TYPE)
#undef HOST_X_TYPE

#ifdef __cplusplus
#define HOST_X_SAME(result, name, params)                                                  \
  static_assert(std::is_same<decltype(&lyrobe_host_##name), HostTableFn_##name>::value, \
                "lyrobe_host_" #name ": the header's declaration is not its table row");
LYROBE_HOST_FUNCTIONS(HOST_X_SAME)
#undef HOST_X_SAME
#else
/* The row's declaration again: C refuses it where it is not the header's. */
#define HOST_X_DECLARE(result, name, params) LYROBE_HOST_API result LYROBE_HOST_CALL lyrobe_host_##name params;
LYROBE_HOST_FUNCTIONS(HOST_X_DECLARE)
#undef HOST_X_DECLARE
#endif

/* The count. */
enum {
#define HOST_X_PLACE(result, name, params) HostTablePlace_##name,
  LYROBE_HOST_FUNCTIONS(HOST_X_PLACE)
#undef HOST_X_PLACE
  HostTableRows
};
typedef char HostTableCount[HostTableRows == LYROBE_HOST_FUNCTION_COUNT ? 1 : -1];

int HOST_TABLE_CHECK(void);
int HOST_TABLE_CHECK(void) {
  int found = 0;
#define HOST_X_POINTER(result, name, params)              \
  {                                                       \
    HostTableFn_##name declared = &lyrobe_host_##name;    \
    found += declared != 0;                               \
  }
  LYROBE_HOST_FUNCTIONS(HOST_X_POINTER)
#undef HOST_X_POINTER
  return found == HostTableRows;
}
