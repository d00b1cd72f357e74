/* Compiled natively as C99 and as C++ with every warning an error, with no Windows header in
 * reach: lyrobe_table.h alone must build, and every row of its table must expand into a
 * function type, and its ordinal must be its place. A broken row fails the build (the native
 * contract test checks the argument bytes against each row's parameters). */
#include "lyrobe_table.h"

#ifdef _WINDOWS_
#error "lyrobe_table.h must not bring in <windows.h>"
#endif

#ifdef __cplusplus
#define TABLE_CHECK table_only_cpp
#else
#define TABLE_CHECK table_only_c
#endif

/* Each row's function type, and a pointer of it: a row whose types do not spell one fails. */
#define TABLE_X_TYPE(result, name, cname, ordinal, bytes, params) typedef result TableFn_##name params;
LYROBE_EXPORTS(TABLE_X_TYPE)
#undef TABLE_X_TYPE

/* The rows in order: row N has ordinal N. */
enum {
#define TABLE_X_PLACE(result, name, cname, ordinal, bytes, params) TablePlace_##name,
  LYROBE_EXPORTS(TABLE_X_PLACE)
#undef TABLE_X_PLACE
  TableRows
};
#define TABLE_X_ORDINAL(result, name, cname, ordinal, bytes, params) \
  typedef char TableOrdinal_##name[(ordinal) == TablePlace_##name + 1 ? 1 : -1];
LYROBE_EXPORTS(TABLE_X_ORDINAL)
#undef TABLE_X_ORDINAL
typedef char TableCount[TableRows == LYROBE_EXPORT_COUNT ? 1 : -1];

int TABLE_CHECK(void);
int TABLE_CHECK(void) { return TableRows; }
