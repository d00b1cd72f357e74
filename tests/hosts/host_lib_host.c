/* A C host of lyrobeHost.dll, linked with its MinGW import library (liblyrobeHost.a). Each act
 * of tests/suites/host_library.sh is one mode; the host prints what the host library answered,
 * one line per call ("CALL: CODE" and the detail where there is one), and the suite compares
 * those lines and the stand-in's journal exactly. Times are shown only as checks against their
 * bound ("within 1000 ms + 1.5 s: yes"), never as figures.
 *
 *   status                       the whole status, every field
 *   add NAME                     lyrobe_host_add of NAME (UTF-8), then the list's length
 *   set-position N               lyrobe_host_set_position(N)
 *   status-ends                  a status read while the player ends (stand-in --exit-after)
 *   hung TIMEOUT                 a status on a player that hangs: LYROBE_TIMEOUT within the
 *                                bound, the thread back; a second call asks first
 *   slow-add TIMEOUT NAME        a long name at the stand-in's --delay: never cut
 *   caption TEXT                 the caption set and read back (UTF-8 both ways)
 *   threads TIMEOUT              eight threads on one handle; one of them hangs the player
 *   two-windows STANDIN JOURNAL  a second player started; the first handle no longer reaches
 *   hold-lock MS                 holds the player lock by its name for MS ms (another process)
 *   locked TIMEOUT               a status while another process holds the lock
 *   raw-eq                       lyrobeDLL.dll's GetEQ(0) while another process holds the lock
 *   exit-blocked                 ends the process with a call still blocked in a hung player
 *   unload-blocked               unloads lyrobeHost.dll with a call still blocked, then ends
 *   bad-input                    NULLs, ranges and cuts that are refused before any message
 */
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lyrobe_host.h"

static int failures = 0;

static void say(const char* what, int32_t code) {
  char detail[LYROBE_HOST_DETAIL_SIZE];
  lyrobe_host_detail(detail, sizeof detail);
  if (detail[0])
    printf("%s: %d (%s)\n", what, (int)code, detail);
  else
    printf("%s: %d\n", what, (int)code);
  fflush(stdout);
}

static LyrobeHost* open_player(uint32_t timeout_ms) {
  LyrobeHost* host = NULL;
  int32_t code = lyrobe_host_open(timeout_ms, &host);
  if (code != LYROBE_OK) {
    say("open", code);
    exit(10);
  }
  return host;
}

static ULONGLONG now_ms(void) { return GetTickCount64(); }

static void within(const char* what, ULONGLONG elapsed, ULONGLONG bound) {
  printf("%s within %llu ms: %s\n", what, (unsigned long long)bound, elapsed <= bound ? "yes" : "no");
  if (elapsed > bound) {
    ++failures;
    fprintf(stderr, "%s took %llu ms\n", what, (unsigned long long)elapsed);
  }
  fflush(stdout);
}

static void print_status(const LyrobeHostStatus* s) {
  printf("state %d, position %d ms, length %d ms, %d kbit/s, %d kHz, stereo %d, entry %d of %d, "
         "eq on %d, autoload %d, window %d at %d,%d, on top %d, caption \"%s\"\n",
         (int)s->state, (int)s->position_ms, (int)s->length_ms, (int)s->bit_rate_kbps,
         (int)s->sample_rate_khz, (int)s->stereo, (int)s->list_position, (int)s->list_length,
         (int)s->eq_on, (int)s->eq_autoload, (int)s->window_state, (int)s->x, (int)s->y,
         (int)s->on_top, s->caption);
  fflush(stdout);
}

/* ---- the acts ------------------------------------------------------------------------- */

static int act_status(void) {
  LyrobeHost* host = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  LyrobeHostStatus s;
  int32_t code = lyrobe_host_status(host, &s);
  say("status", code);
  if (code == LYROBE_OK) {
    print_status(&s);
    printf("%s, window %s\n", lyrobe_host_state_name(s.state),
           lyrobe_host_window_state_name(s.window_state));
  }
  lyrobe_host_free(host);
  return 0;
}

static int act_add(const char* name) {
  LyrobeHost* host = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  int32_t position = 0, length = 0, code;
  say("add", lyrobe_host_add(host, name));
  code = lyrobe_host_list(host, &position, &length);
  say("list", code);
  if (code == LYROBE_OK) printf("entry %d of %d\n", (int)position, (int)length);
  lyrobe_host_free(host);
  return 0;
}

/* The name as the add would send it, asked without a player. */
static int act_check_name(const char* name) {
  char sent[LYROBE_HOST_CAPTION_SIZE];
  const int32_t code = lyrobe_host_check_name(name, sent, sizeof sent);
  say("check_name", code);
  if (code == LYROBE_OK) printf("name %s\n", sent);
  return 0;
}

static int act_set_position(int32_t n) {
  LyrobeHost* host = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  say("set_position", lyrobe_host_set_position(host, n));
  lyrobe_host_free(host);
  return 0;
}

static int act_status_ends(void) {
  LyrobeHost* host = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  LyrobeHostStatus s;
  s.state = 77;
  say("status", lyrobe_host_status(host, &s));
  printf("status untouched: %s\n", s.state == 77 ? "yes" : "no");
  lyrobe_host_free(host);
  return 0;
}

static int act_hung(uint32_t timeout_ms) {
  LyrobeHost* host = open_player(timeout_ms);
  LyrobeHostStatus s;
  int32_t state = 0;
  ULONGLONG t0 = now_ms();
  say("status", lyrobe_host_status(host, &s));
  within("the status's time-out", now_ms() - t0, timeout_ms + 1500);
  /* The thread is back: a second call on the same thread, which asks the window first. */
  t0 = now_ms();
  say("state", lyrobe_host_state(host, &state));
  within("the second call's time-out", now_ms() - t0, timeout_ms + 1500);
  lyrobe_host_free(host);
  return 0;
}

static int act_slow_add(uint32_t timeout_ms, const char* name) {
  LyrobeHost* host = open_player(timeout_ms);
  say("add", lyrobe_host_add(host, name));
  lyrobe_host_free(host);
  return 0;
}

static int act_caption(const char* text) {
  LyrobeHost* host = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  char back[LYROBE_HOST_CAPTION_SIZE];
  int32_t code;
  say("set_caption", lyrobe_host_set_caption(host, text));
  code = lyrobe_host_caption(host, back, sizeof back);
  say("caption", code);
  if (code == LYROBE_OK) printf("caption \"%s\"\n", back);
  printf("round trip: %s\n", code == LYROBE_OK && strcmp(back, text) == 0 ? "same" : "differs");
  lyrobe_host_free(host);
  return 0;
}

/* Eight threads on one handle, each reading and checking answers it knows, until one of them
 * (thread 0, after a while) asks the equaliser, on which the stand-in hangs (--hang-on 127).
 * Every call afterwards must end with LYROBE_TIMEOUT within its bound; every answer before it
 * must be right. */
#define THREADS 8
typedef struct {
  LyrobeHost* host;
  int index;
  int calls, right, wrong, timeouts, others;
  ULONGLONG longest;
} Worker;

static volatile LONG g_hung = 0;
static uint32_t g_timeout = 0;

static DWORD WINAPI worker(void* param) {
  Worker* w = (Worker*)param;
  int i;
  for (i = 0; i < 400; ++i) {
    int32_t code = LYROBE_OK, a = 0, b = 0;
    char text[LYROBE_HOST_NAME_SIZE];
    int ok = 0;
    ULONGLONG t0 = now_ms(), took;
    if (w->index == 0 && i == 30) {
      InterlockedExchange(&g_hung, 1);
      code = lyrobe_host_get_eq(w->host, 0, &a);
      ok = 0;
    } else {
      switch ((i + w->index) % 4) {
        case 0:
          code = lyrobe_host_version(w->host, &a, text, sizeof text);
          ok = a == 8201 && strcmp(text, "2.09") == 0;
          break;
        case 1:
          code = lyrobe_host_list(w->host, &a, &b);
          ok = a == 1 && b == 2;
          break;
        case 2:
          code = lyrobe_host_window_position(w->host, &a, &b);
          ok = a == 0 && b == 0;
          break;
        default: {
          char caption[LYROBE_HOST_CAPTION_SIZE];
          code = lyrobe_host_caption(w->host, caption, sizeof caption);
          ok = strcmp(caption, "eight threads") == 0;
        }
      }
    }
    took = now_ms() - t0;
    if (took > w->longest) w->longest = took;
    ++w->calls;
    if (code == LYROBE_OK) {
      if (ok) ++w->right; else ++w->wrong;
    } else if (code == LYROBE_TIMEOUT) {
      ++w->timeouts;
      if (w->timeouts >= 2) break;  /* the one that timed out, and one that asked first */
    } else {
      ++w->others;
    }
    if (!g_hung && code == LYROBE_TIMEOUT) ++w->others;  /* a time-out before the hang */
  }
  return 0;
}

static int act_threads(uint32_t timeout_ms) {
  LyrobeHost* host = open_player(timeout_ms);
  Worker w[THREADS];
  HANDLE t[THREADS];
  int i, all_right = 1, all_timed_out = 1, none_other = 1, none_long = 1, returned, some_right = 1;
  DWORD r;
  g_timeout = timeout_ms;
  say("set_caption", lyrobe_host_set_caption(host, "eight threads"));
  for (i = 0; i < THREADS; ++i) {
    memset(&w[i], 0, sizeof w[i]);
    w[i].host = host;
    w[i].index = i;
    t[i] = CreateThread(NULL, 0, worker, &w[i], 0, NULL);
  }
  r = WaitForMultipleObjects(THREADS, t, TRUE, 60000);
  returned = r != WAIT_TIMEOUT;
  printf("the eight threads returned: %s\n", returned ? "yes" : "no");
  for (i = 0; i < THREADS; ++i) {
    if (w[i].wrong) all_right = 0;
    if (w[i].right == 0) some_right = 0;
    if (w[i].timeouts < 1) all_timed_out = 0;
    if (w[i].others) none_other = 0;
    if (w[i].longest > timeout_ms + 1500) none_long = 0;
    if (w[i].wrong || w[i].others || w[i].longest > timeout_ms + 1500)
      fprintf(stderr, "thread %d: %d calls, %d right, %d wrong, %d time-outs, %d others, longest %llu ms\n",
              i, w[i].calls, w[i].right, w[i].wrong, w[i].timeouts, w[i].others,
              (unsigned long long)w[i].longest);
  }
  printf("every thread had right answers before the hang: %s\n", some_right ? "yes" : "no");
  printf("every answer before the hang right: %s\n", all_right ? "yes" : "no");
  printf("every thread ended with LYROBE_TIMEOUT: %s\n", all_timed_out ? "yes" : "no");
  printf("no other result: %s\n", none_other ? "yes" : "no");
  printf("no call longer than %u ms + 1.5 s: %s\n", (unsigned)timeout_ms, none_long ? "yes" : "no");
  fflush(stdout);
  lyrobe_host_free(host);
  return 0;
}

/* Starts a second stand-in and binds a second handle to it; the first handle must then fail
 * with LYROBE_NO_PLAYER and never reach the second window. */
static int act_two_windows(const char* standin, const char* journal) {
  LyrobeHost* first = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  LyrobeHost* second = NULL;
  HWND a = (HWND)lyrobe_host_window(first), b = NULL;
  char command[2 * MAX_PATH + 64];
  STARTUPINFOA si;
  PROCESS_INFORMATION pi;
  char caption[LYROBE_HOST_CAPTION_SIZE];
  int32_t code;
  int i;
  say("set_caption (first)", lyrobe_host_set_caption(first, "first"));
  snprintf(command, sizeof command, "\"%s\" --journal \"%s\" --title second --pos 300 300", standin,
           journal);
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    printf("the second stand-in could not be started\n");
    return 11;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  /* Until the class's first window is another one (the newest window is found first). */
  for (i = 0; i < 200; ++i) {
    b = FindWindowA("Winamp v1.x", NULL);
    if (b && b != a) break;
    Sleep(50);
  }
  code = lyrobe_host_wait(10000, LYROBE_HOST_DEFAULT_TIMEOUT_MS, &second);
  say("wait (second)", code);
  if (code != LYROBE_OK) return 12;
  printf("two windows: %s\n", (HWND)lyrobe_host_window(second) != a ? "yes" : "no");
  code = lyrobe_host_set_caption(first, "through the first handle");
  {
    char detail[LYROBE_HOST_DETAIL_SIZE], want[LYROBE_HOST_DETAIL_SIZE];
    lyrobe_host_detail(detail, sizeof detail);
    snprintf(want, sizeof want,
             "this handle is bound to the window 0x%08X, but another discovery in this process "
             "moved the library to the window 0x%08X; nothing was sent",
             (unsigned)(uintptr_t)a, (unsigned)lyrobe_host_window(second));
    printf("set_caption (first): %d\n", (int)code);
    printf("the detail names both windows: %s\n", strcmp(detail, want) == 0 ? "yes" : "no");
    if (strcmp(detail, want) != 0) fprintf(stderr, "detail: %s\n", detail);
    lyrobe_host_last_detail(first, detail, sizeof detail);
    printf("the handle's last detail is the same: %s\n", strcmp(detail, want) == 0 ? "yes" : "no");
  }
  say("set_caption (second)", lyrobe_host_set_caption(second, "through the second handle"));
  code = lyrobe_host_caption(second, caption, sizeof caption);
  say("caption (second)", code);
  printf("caption (second) \"%s\"\n", caption);
  say("close (second)", lyrobe_host_close(second));
  lyrobe_host_free(second);
  lyrobe_host_free(first);
  return 0;
}

static int act_hold_lock(DWORD ms) {
  HWND window = FindWindowA("Winamp v1.x", NULL);
  char name[64];
  HANDLE mutex;
  snprintf(name, sizeof name, "Local\\lyrobe-player-%08X", (unsigned)(uintptr_t)window);
  mutex = CreateMutexA(NULL, TRUE, name);
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
    printf("the lock %s could not be taken\n", name);
    return 13;
  }
  printf("holding %s\n", name);
  fflush(stdout);
  Sleep(ms);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return 0;
}

static int act_locked(uint32_t timeout_ms) {
  LyrobeHost* host = open_player(timeout_ms);
  LyrobeHostStatus s;
  ULONGLONG t0 = now_ms();
  int32_t state = 0;
  say("status", lyrobe_host_status(host, &s));
  within("the status under another's lock", now_ms() - t0, timeout_ms + 1500);
  /* An export that needs no lock still goes through. */
  say("state", lyrobe_host_state(host, &state));
  lyrobe_host_free(host);
  return 0;
}

typedef int32_t(__stdcall* GetEQFn)(uint32_t);
typedef unsigned char(__stdcall* FindFn)(void);

static int act_raw_eq(void) {
  HMODULE dll = LoadLibraryA("lyrobeDLL.dll");
  FindFn find = (FindFn)(void (*)(void))GetProcAddress(dll, "FindWinamp");
  GetEQFn get_eq = (GetEQFn)(void (*)(void))GetProcAddress(dll, "GetEQ");
  ULONGLONG t0, took;
  int32_t value;
  if (!find || !get_eq || !find()) {
    printf("no player through lyrobeDLL.dll\n");
    return 14;
  }
  t0 = now_ms();
  value = get_eq(0);
  took = now_ms() - t0;
  printf("GetEQ(0): %d\n", (int)value);
  /* The lock's bound is 10000 ms: it waited that long, and no longer than the bound + 1.5 s. */
  printf("GetEQ waited for the lock's bound: %s\n", took >= 9900 ? "yes" : "no");
  within("GetEQ under another's lock", took, 10000 + 1500);
  return 0;
}

static DWORD WINAPI blocked_status(void* param) {
  LyrobeHostStatus s;
  lyrobe_host_status((LyrobeHost*)param, &s);
  return 0;
}

static int act_exit_blocked(void) {
  LyrobeHost* host = open_player(30000);
  HANDLE t = CreateThread(NULL, 0, blocked_status, host, 0, NULL);
  /* The status is in the hung player now; the process ends without waiting for it. */
  Sleep(500);
  printf("ending with a call blocked: %s\n", WaitForSingleObject(t, 0) == WAIT_TIMEOUT ? "yes" : "no");
  fflush(stdout);
  return 0; /* exit(), then ExitProcess */
}

typedef int32_t(__stdcall* OpenFn)(uint32_t, LyrobeHost**);
typedef int32_t(__stdcall* StatusFn)(LyrobeHost*, LyrobeHostStatus*);

static int act_unload_blocked(void) {
  HMODULE dll = LoadLibraryA("lyrobeHost.dll");
  OpenFn open = (OpenFn)(void (*)(void))GetProcAddress(dll, "lyrobe_host_open");
  StatusFn status = (StatusFn)(void (*)(void))GetProcAddress(dll, "lyrobe_host_status");
  LyrobeHost* host = NULL;
  LyrobeHostStatus s;
  int32_t code;
  if (!open || !status) {
    printf("lyrobeHost.dll not loaded\n");
    return 15;
  }
  code = open(1000, &host);
  printf("open: %d\n", (int)code);
  code = status(host, &s);
  printf("status: %d\n", (int)code);
  printf("unloaded: %s\n", FreeLibrary(dll) ? "yes" : "no");
  Sleep(300);  /* a crash in the blocked thread would come now */
  printf("still running: yes\n");
  fflush(stdout);
  return 0;
}

static int act_bad_input(void) {
  LyrobeHost* host = open_player(LYROBE_HOST_DEFAULT_TIMEOUT_MS);
  LyrobeHostStatus s;
  char small[4];
  int32_t v = 0;
  say("status (NULL handle)", lyrobe_host_status(NULL, &s));
  say("status (NULL status)", lyrobe_host_status(host, NULL));
  say("set_volume 256", lyrobe_host_set_volume(host, 256));
  say("set_volume -1", lyrobe_host_set_volume(host, -1));
  say("set_panning 300", lyrobe_host_set_panning(host, 300));
  say("set_eq 0 256", lyrobe_host_set_eq(host, 0, 256));
  say("get_eq 256", lyrobe_host_get_eq(host, 256, &v));
  say("set_eq_on 2", lyrobe_host_set_eq_on(host, 2));
  say("button 6", lyrobe_host_button(host, 6, 0));
  say("button 2 key type 3", lyrobe_host_button(host, 2, 3));
  say("seek -1", lyrobe_host_seek(host, -1, 0, NULL));
  say("set_position 0", lyrobe_host_set_position(host, 0));
  say("set_window_state 3", lyrobe_host_set_window_state(host, 3));
  say("dialog 5", lyrobe_host_dialog(host, 5));
  say("open timeout 0", lyrobe_host_open(0, &host));
  say("add \"\"", lyrobe_host_add(host, ""));
  say("add (not UTF-8)", lyrobe_host_add(host, "\xC3("));
  say("set_caption (not UTF-8)", lyrobe_host_set_caption(host, "\xE2\x82"));
  say("next_change interval 5", lyrobe_host_next_change(host, &s, 5, 100, &v));
  say("detail (size 0)", lyrobe_host_detail(small, 0));
  printf("message 9: %s\n", lyrobe_host_message(9));
  /* A caption cut to a small buffer ends on a character boundary: "é" is two bytes. */
  say("set_caption", lyrobe_host_set_caption(host, "a\xC3\xA9"));
  say("caption (4 bytes)", lyrobe_host_caption(host, small, 3));
  printf("cut \"%s\" (%u bytes)\n", small, (unsigned)strlen(small));
  lyrobe_host_free(host);
  return 0;
}

/* The entry's two lines of a caption, into buffers of `size` bytes; "-" for a NULL caption. */
static int act_entry_name(const char* caption, uint32_t size) {
  char artist[256], title[256];
  int32_t code;
  if (size > sizeof artist) size = sizeof artist;
  artist[0] = title[0] = 0;
  code = lyrobe_host_entry_name(strcmp(caption, "-") ? caption : NULL, artist, size, title, size);
  say("entry_name", code);
  if (code == LYROBE_OK) printf("artist \"%s\" title \"%s\"\n", artist, title);
  fflush(stdout);
  return 0;
}

/* The arguments in UTF-8, from the wide command line (argv is in the ANSI code page, which
 * cannot hold every name these acts give). */
static char** utf8_arguments(int* argc) {
  int n = 0, i;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n);
  char** out = (char**)calloc((size_t)n + 1, sizeof *out);
  for (i = 0; i < n; ++i) {
    int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, NULL, 0, NULL, NULL);
    out[i] = (char*)malloc((size_t)size);
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, out[i], size, NULL, NULL);
  }
  *argc = n;
  return out;
}

int main(void) {
  int argc = 0;
  char** argv = utf8_arguments(&argc);
  const char* mode = argc > 1 ? argv[1] : "";
  int rc = 2;
  if (!strcmp(mode, "status")) rc = act_status();
  else if (!strcmp(mode, "add") && argc > 2) rc = act_add(argv[2]);
  else if (!strcmp(mode, "check-name") && argc > 2) rc = act_check_name(argv[2]);
  else if (!strcmp(mode, "set-position") && argc > 2) rc = act_set_position(atoi(argv[2]));
  else if (!strcmp(mode, "status-ends")) rc = act_status_ends();
  else if (!strcmp(mode, "hung") && argc > 2) rc = act_hung((uint32_t)atoi(argv[2]));
  else if (!strcmp(mode, "slow-add") && argc > 3) rc = act_slow_add((uint32_t)atoi(argv[2]), argv[3]);
  else if (!strcmp(mode, "caption") && argc > 2) rc = act_caption(argv[2]);
  else if (!strcmp(mode, "entry-name") && argc > 3) rc = act_entry_name(argv[2], (uint32_t)atoi(argv[3]));
  else if (!strcmp(mode, "threads") && argc > 2) rc = act_threads((uint32_t)atoi(argv[2]));
  else if (!strcmp(mode, "two-windows") && argc > 3) rc = act_two_windows(argv[2], argv[3]);
  else if (!strcmp(mode, "hold-lock") && argc > 2) rc = act_hold_lock((DWORD)atoi(argv[2]));
  else if (!strcmp(mode, "locked") && argc > 2) rc = act_locked((uint32_t)atoi(argv[2]));
  else if (!strcmp(mode, "raw-eq")) rc = act_raw_eq();
  else if (!strcmp(mode, "exit-blocked")) rc = act_exit_blocked();
  else if (!strcmp(mode, "unload-blocked")) rc = act_unload_blocked();
  else if (!strcmp(mode, "bad-input")) rc = act_bad_input();
  else fprintf(stderr, "usage: host_lib_host MODE [ARGS]\n");
  fflush(stdout);
  return rc ? rc : (failures ? 1 : 0);
}
