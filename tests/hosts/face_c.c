/* The C face of the cross-face acts (tests/suites/faces.sh): one act of the suite's table,
 * named by the argument, done through the host library's C API (lyrobe_host.h) against the
 * stand-in the suite started. Prints "code N" (the act's result code), the act's output lines,
 * then "elapsed MS" (the act's own call); exits with the code.
 *
 * Every act: lyrobe_host_wait, the act's setup, the mark "GetEQ 201", the act, and when the
 * player is still there, the mark "GetEQ 202": the suite compares the journal between the
 * marks. An add that succeeds reads the list after it ("entries N"), as lyrobe add does. The
 * acts' texts are the table's, as UTF-8 bytes. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "lyrobe_host.h"

/* The table's texts (faces.sh; the same bytes in every face). */
#define NAME_UNHELD "\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f \xe2\x80\x93 \xd0\x81\xd0\xbb\xd0\xba\xd0\xb0.mp3"
#define NAME_SLOW "C:\\music\\a-slow-player-never-cuts-a-long-name.mp3"
#define CAPTION_1252 "Caf\xc3\xa9 \xe2\x80\x93 5 \xe2\x82\xac"
#define CAPTION_1251 "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe2\x80\x93 \xd0\xbc\xd0\xb8\xd1\x80"
#define CAPTION_UNHELD "\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0"

static void mark(LyrobeHost* host, int32_t n) {
  int32_t value;
  lyrobe_host_get_eq(host, 200 + n, &value);
}

int main(int argc, char** argv) {
  const char* act = argc > 1 ? argv[1] : "";
  uint32_t timeout = 2000;
  LyrobeHost* host = NULL;
  LyrobeHostStatus status;
  char text[LYROBE_HOST_CAPTION_SIZE] = "";
  int32_t code, value, entries = -1, after = 1;
  DWORD t0, t1;

  if (!strcmp(act, "hung")) timeout = 1000;
  if (!strcmp(act, "slow_long_name")) timeout = 300;
  code = lyrobe_host_wait(10000, timeout, &host);
  if (code != LYROBE_OK) {
    printf("code %d\nno player to start from\n", (int)code);
    return code;
  }
  if (!strcmp(act, "pos_beyond") || !strcmp(act, "pos_zero")) {
    lyrobe_host_clear(host);
    lyrobe_host_add(host, "a.mp3");
    lyrobe_host_add(host, "b.mp3");
  }
  mark(host, 1);
  t0 = GetTickCount();
  if (!strcmp(act, "probe")) {
    code = LYROBE_OK;
  } else if (!strcmp(act, "add_short") || !strcmp(act, "add_unheld") || !strcmp(act, "slow_long_name")) {
    code = lyrobe_host_add(host, !strcmp(act, "slow_long_name") ? NAME_SLOW : NAME_UNHELD);
    if (code == LYROBE_OK) code = lyrobe_host_list(host, &value, &entries);
  } else if (!strcmp(act, "pos_beyond")) {
    code = lyrobe_host_set_position(host, 5);
  } else if (!strcmp(act, "pos_zero")) {
    code = lyrobe_host_set_position(host, 0);
  } else if (!strcmp(act, "ends_mid_status")) {
    code = lyrobe_host_status(host, &status);
    after = code == LYROBE_OK;
  } else if (!strcmp(act, "hung")) {
    code = lyrobe_host_state(host, &value);
    after = code == LYROBE_OK;
  } else if (!strcmp(act, "caption_1252") || !strcmp(act, "caption_1251") ||
             !strcmp(act, "caption_unheld")) {
    const char* caption = !strcmp(act, "caption_1252")   ? CAPTION_1252
                          : !strcmp(act, "caption_1251") ? CAPTION_1251
                                                         : CAPTION_UNHELD;
    code = lyrobe_host_set_caption(host, caption);
    if (code == LYROBE_OK) code = lyrobe_host_caption(host, text, sizeof text);
  } else {
    printf("code %d\nunknown act %s\n", LYROBE_BAD_ARGUMENT, act);
    return LYROBE_BAD_ARGUMENT;
  }
  t1 = GetTickCount();
  printf("code %d\n", (int)code);
  if (!strncmp(act, "caption_", 8) && code == LYROBE_OK) printf("caption %s\n", text);
  if (entries >= 0 && code == LYROBE_OK) printf("entries %d\n", (int)entries);
  printf("elapsed %lu\n", (unsigned long)(t1 - t0));
  if (after) mark(host, 2);
  fflush(stdout);
  /* A call may still be blocked on a hung player: the process ends at once all the same. */
  ExitProcess((UINT)code);
}
