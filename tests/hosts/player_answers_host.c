/* A host that keeps itself responsive with lyrobe_player_answers: run against a stand-in
 * started with --hang-on 104, it finds the player, sees it answer, has a worker thread ask for
 * the play state (which hangs the player for good), and then sees lyrobe_player_answers say
 * "no" within its time-out while the worker stays blocked. One PASS or FAIL line per check;
 * exit status 0 when all pass. */
#include <stdio.h>
#include <string.h>

#include "lyrobe.h"

#include "host_checks.h"

static void host_put(const char* text) {
  fputs(text, stdout);
  fflush(stdout);
}

static LyrobeExports dll;

static DWORD WINAPI ask_state(void* unused) {
  (void)unused;
  return dll.GetAmpState(); /* never returns: the stand-in hangs on selector 104 */
}

int main(void) {
  HMODULE module = LoadLibraryA(LYROBE_DLL_NAME);
  DWORD start, spent;
  HANDLE worker;
  int loaded = lyrobe_load_exports(module, &dll);
  check_true("the DLL loads with every export", loaded == LYROBE_EXPORT_COUNT, loaded);
  if (loaded != LYROBE_EXPORT_COUNT) return 1;
  check_true("FindWinamp finds the stand-in", dll.FindWinamp() != 0, 0);
  check_true("a NULL window does not answer", lyrobe_player_answers(NULL, 100) == 0, 0);
  check_true("the player answers before the hang", lyrobe_player_answers(dll.WinampWindow(), 2000) == 1, 0);

  worker = CreateThread(NULL, 0, ask_state, NULL, 0, NULL);
  check_true("the worker thread starts", worker != NULL, (long)GetLastError());
  check_true("the worker's call is still blocked after 300 ms",
        WaitForSingleObject(worker, 300) == WAIT_TIMEOUT, 0);
  start = GetTickCount();
  check_true("the hung player does not answer", lyrobe_player_answers(dll.WinampWindow(), 400) == 0, 0);
  spent = GetTickCount() - start;
  check_true("the answer comes after about the time-out (400 ms), not later", spent >= 350 && spent < 1500,
        (long)spent);
  check_true("the worker's call is still blocked", WaitForSingleObject(worker, 0) == WAIT_TIMEOUT, 0);
  printf("player_answers_host: %d failures\n", host_failures);
  fflush(stdout);
  /* The worker stays blocked in the library for good: end the process without waiting for it. */
  TerminateProcess(GetCurrentProcess(), host_failures ? 1 : 0);
  return host_failures ? 1 : 0;
}
