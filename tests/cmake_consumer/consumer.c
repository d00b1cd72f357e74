/* A host built with the lyrobe CMake package (MinGW): linked with the import library it
 * chose, calling the exports by name against a stand-in player that the suite started with
 * --version 8198. One PASS/FAIL line per check; exit 1 when any fails. */
#include <stdio.h>

#include "lyrobe.h"

static int failures = 0;

static void check(const char* what, long expected, long got) {
  if (expected == got) {
    printf("PASS consumer: %s\n", what);
  } else {
    printf("FAIL consumer: %s: expected %ld, got %ld\n", what, expected, got);
    ++failures;
  }
}

int main(void) {
  char text[LYROBE_TIME_TEXT_SIZE];
  int i, found = 0;
  for (i = 0; i < 200 && !found; ++i) {
    found = FindWinamp();
    if (!found) Sleep(50);
  }
  check("FindWinamp finds the stand-in", 1, found);
  check("LyrobeGetVersion", 8198, LyrobeGetVersion());
  check("IntToTimeStr returns the length", 4, IntToTimeStr(62500, LYROBE_TIME_MIN_SEC, text, 14));
  check("IntToTimeStr text is 1:02", 0, strcmp(text, "1:02"));
  CloseWinAmp();
  return failures ? 1 : 0;
}
