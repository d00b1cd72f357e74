/* Compiled as C99 and as C++ with every warning an error: the header must build clean in
 * both, and each declaration must match its row of the export table (a mismatch is an
 * incompatible pointer assignment). */
#include "lyrobe.h"

#ifdef __cplusplus
#define CHECK_NAME header_check_cpp
#else
#define CHECK_NAME header_check_c
#endif

int CHECK_NAME(void);

int CHECK_NAME(void) {
  char storage[LYROBE_COUNTED_STRING_SIZE(3)];
  LyrobeCountedString text = lyrobe_counted_string(storage, sizeof storage, "abc", 3, 1);
  LyrobeExports table;
  int matches = 0;
#define CHECK_X(result, name, cname, ordinal, bytes, params) \
  {                                                   \
    LyrobeFn_##name declared = &cname;                \
    table.cname = declared;                           \
    matches += table.cname == declared;               \
  }
  LYROBE_EXPORTS(CHECK_X)
#undef CHECK_X
  return text != NULL && matches == LYROBE_EXPORT_COUNT;
}
