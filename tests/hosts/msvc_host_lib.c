/* A host of the host library built the MSVC way: compiled by clang for i686-pc-windows-msvc
 * (x86_64 for the 64-bit build), linked by lld-link with lyrobeHost.lib (COFF import library)
 * and no C runtime (its own entry point and routines, output through WriteFile), as
 * msvc_host.c is for lyrobeDLL.lib. It calls the host library by name through the import table
 * against the stand-in that tests/suites/msvc_host.sh started with --version 8198 and an empty
 * playlist, and closes it at the end. One PASS/FAIL line per check. */
#define LYROBE_HOST_API __declspec(dllimport) /* call through the import table */
#include "lyrobe.h"
#include "lyrobe_host.h"

#include "no_runtime.h" /* memcpy, memset, strlen, memcmp, host_put */
#include "host_checks.h"

void HostMain(void) {
  LyrobeHost* host = NULL;
  LyrobeHostStatus status;
  char text[LYROBE_HOST_CAPTION_SIZE];
  int32_t number = 0;

  check_int("lyrobe_host_wait finds the stand-in", LYROBE_OK, lyrobe_host_wait(10000, 2000, &host));
  if (!host) ExitProcess(1);
  check_int("lyrobe_host_timeout", 2000, lyrobe_host_timeout(host));
  check_true("lyrobe_host_window is the stand-in's window",
             lyrobe_host_window(host) == (uintptr_t)FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, NULL), 0);
  check_int("lyrobe_host_version", LYROBE_OK, lyrobe_host_version(host, &number, text, sizeof text));
  check_int("lyrobe_host_version: the number", 8198, number);
  check_text("lyrobe_host_version: the name", "2.06", text);
  check_int("lyrobe_host_status", LYROBE_OK, lyrobe_host_status(host, &status));
  check_int("lyrobe_host_status: stopped", 2, status.state);
  check_int("lyrobe_host_status: an empty list", 0, status.list_length);
  check_int("lyrobe_host_set_position(1) on an empty list", LYROBE_OUT_OF_RANGE, lyrobe_host_set_position(host, 1));
  check_true("lyrobe_host_detail says why", lyrobe_host_detail(text, sizeof text) == LYROBE_OUT_OF_RANGE && text[0], 0);
  check_int("lyrobe_host_set_caption in UTF-8", LYROBE_OK, lyrobe_host_set_caption(host, "Caf\xc3\xa9 MSVC"));
  check_int("lyrobe_host_caption", LYROBE_OK, lyrobe_host_caption(host, text, sizeof text));
  check_text("lyrobe_host_caption gives it back in UTF-8", "Caf\xc3\xa9 MSVC", text);
  check_true("lyrobe_host_message(4) names the time-out", lyrobe_host_message(4)[0] != '\0', 0);
  check_int("lyrobe_host_close", LYROBE_OK, lyrobe_host_close(host));
  lyrobe_host_free(host);
  host_put(host_failures ? "msvc_host_lib: some checks failed\n" : "msvc_host_lib: all checks passed\n");
  ExitProcess(host_failures ? 1 : 0);
}
