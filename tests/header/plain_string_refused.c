/* A plain C string passed where a counted string is due must not compile. The library reads a
 * counted string's length from the 4 bytes before its first character, so a plain string would
 * have it read the host's memory: the header gives counted strings a pointer type of their own.
 *
 * expect_refused.cmake compiles this file as C99 (-Werror) and as C++: with LYROBE_MISUSE
 * undefined it must build (the correct call), with LYROBE_MISUSE=1 (through the export table)
 * and LYROBE_MISUSE=2 (through the linked declaration) it must fail, with a diagnostic that
 * names LyrobeCountedString. */
#include "lyrobe.h"

int add_one_file(LyrobeExports* dll, void* storage, size_t size);

int add_one_file(LyrobeExports* dll, void* storage, size_t size) {
  const char* plain = "C:\\music\\a.mp3";
#if !defined(LYROBE_MISUSE)
  LyrobeCountedString name = lyrobe_counted_string(storage, size, plain, -1, 1);
  dll->AddFileToListNow(name);
  AddFileToListNow(name);
#elif LYROBE_MISUSE == 1
  dll->AddFileToListNow(plain);
  (void)storage;
  (void)size;
#elif LYROBE_MISUSE == 2
  AddFileToListNow(plain);
  (void)dll;
  (void)storage;
  (void)size;
#endif
  return 0;
}
