/*
 * lyrobe_host.h: the C interface of lyrobeHost.dll, the host library: the host's rules once,
 * over the 67 exports of lyrobeDLL.dll, for hosts that must not hang.
 *
 * lyrobeHost.dll loads lyrobeDLL.dll from its own folder and calls its exports as any host
 * does; every message they send is unchanged. What it adds:
 *   - Every call is bounded. The exports run on a thread of the library's own while a second
 *     thread asks the player's window WM_NULL with a time-out; each answer moves the deadline.
 *     A slow player that keeps answering is never cut; one that stops gives LYROBE_TIMEOUT
 *     within timeout_ms (+ about a second) of its last answer, and the calling thread is free
 *     again. The call left blocked holds one thread of the library's until the player answers;
 *     later calls on that player first ask it, with the time-out, whether it answers now.
 *     Nothing waits for such a thread when the process ends or the library is unloaded.
 *   - A handle is bound to the window it found. lyrobeDLL.dll keeps one player window per
 *     process, rewritten by every discovery: when a later discovery in the process has moved it
 *     to another window, calls on the earlier handle fail with LYROBE_NO_PLAYER (the detail says
 *     so) and never reach the other window.
 *   - No success from a vanished window: a window that goes away during a call gives
 *     LYROBE_NO_PLAYER, never values read from nothing.
 *   - Exact text both ways: every text in and out is UTF-8. Text for the player is converted to
 *     the ANSI code page exactly (no best fit); a text the code page cannot hold is
 *     LYROBE_BAD_ARGUMENT and nothing is sent. File names fall back to their 8.3 short names.
 *   - Checked values: a number out of its range is LYROBE_BAD_ARGUMENT; nothing is sent.
 *   - The cross-process player lock (lyrobeDLL.dll's, for the exports whose one change is
 *     several messages) is waited for at most timeout_ms: LYROBE_TIMEOUT, naming the lock.
 *
 * Threads: any number of threads may share one LyrobeHost; calls on it may run at once.
 * lyrobe_host_free must not race with a call on the same handle.
 *
 * Every function returns one of the result codes below (the exit statuses of lyrobe.exe),
 * except lyrobe_host_message, the two state names, lyrobe_host_window, lyrobe_host_timeout,
 * lyrobe_host_free and lyrobe_host_differs.
 * Out-parameters are written only on LYROBE_OK. A NULL handle or a NULL out-pointer is
 * LYROBE_BAD_ARGUMENT. Text buffers: `size` bytes, the NUL included; a text that does not fit
 * is cut at a character boundary (never inside a UTF-8 sequence), and the call still succeeds.
 *
 * The detail of a failure (which window, which argument, which lock), one line of UTF-8:
 * lyrobe_host_detail for the calling thread's last failed call, lyrobe_host_last_detail for the
 * last failed call on a handle (for hosts whose calls run on pool threads).
 *
 * Calling convention: stdcall in 32 bits (LYROBE_HOST_CALL), as lyrobeDLL.dll's exports;
 * exported by these plain names. Link with liblyrobeHost.a (MinGW) or lyrobeHost.lib (MSVC),
 * or load it at run time. Compiles as C99 and C++; includes only <stdint.h>. The functions
 * are also one table, LYROBE_HOST_FUNCTIONS in lyrobe_host_table.h, which a host that loads the
 * library at run time can expand into its pointers; each declaration below is its row's.
 */
#ifndef LYROBE_HOST_H
#define LYROBE_HOST_H

#include <stdint.h>

#define LYROBE_HOST_DLL_NAME "lyrobeHost.dll"

#if defined(_WIN32) && !defined(_WIN64)
#define LYROBE_HOST_CALL __stdcall
#else
#define LYROBE_HOST_CALL
#endif

#ifndef LYROBE_HOST_API
#ifdef LYROBE_BUILDING_HOST
#define LYROBE_HOST_API __declspec(dllexport)
#else
#define LYROBE_HOST_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes: the exit statuses of lyrobe.exe. */
enum LyrobeHostCode {
  LYROBE_OK = 0,
  LYROBE_NO_PLAYER = 1,    /* no player, or it went away during the call, or the handle's
                              window is no longer the library's (a later discovery) */
  LYROBE_BAD_ARGUMENT = 2, /* a number out of its range, a text the ANSI code page cannot
                              hold, a NULL pointer: nothing was sent */
  LYROBE_OUT_OF_RANGE = 3, /* a playlist position beyond the list: nothing was sent */
  LYROBE_TIMEOUT = 4       /* the player did not answer a message within the time-out, or its
                              lock was held longer than that */
};
/* The same code 3 where the player or the shell refused what was asked (a seek it did not
 * take, a window that could not be moved, a launch or an open that failed). */
#define LYROBE_REFUSED LYROBE_OUT_OF_RANGE

/* Defaults that every face uses. */
#define LYROBE_HOST_DEFAULT_TIMEOUT_MS 5000u  /* the player's time to answer each message */
#define LYROBE_HOST_DEFAULT_WAIT_MS 10000u    /* lyrobe_host_wait's and launch's overall wait */
#define LYROBE_HOST_DEFAULT_INTERVAL_MS 500u  /* lyrobe_host_next_change's polling interval */
#define LYROBE_HOST_CAPTION_SIZE 1024         /* any caption in UTF-8, NUL included */
#define LYROBE_HOST_NAME_SIZE 64              /* any version name in UTF-8, NUL included */
#define LYROBE_HOST_TEXT_SIZE 32              /* any time text, NUL included */
#define LYROBE_HOST_DETAIL_SIZE 1024          /* any detail line, NUL included */

typedef struct LyrobeHost LyrobeHost;

/* The whole status, the fields of `lyrobe status --json`. state: LyrobeAmpState (0 playing,
 * 1 paused, 2 stopped, 3 other); window_state: LyrobeAmpWindowState (0 normal, 1 maximized,
 * 2 minimized, other values as the player gives them); stereo, eq_on, eq_autoload, on_top:
 * 0 or 1; list_position from 1, as GetPlayListPos gives it (1 also with an empty list:
 * list_length tells); caption: UTF-8. */
typedef struct LyrobeHostStatus {
  int32_t state;
  int32_t position_ms;
  int32_t length_ms;
  int32_t bit_rate_kbps;
  int32_t sample_rate_khz;
  int32_t stereo;
  int32_t list_position;
  int32_t list_length;
  int32_t eq_on;
  int32_t eq_autoload;
  int32_t window_state;
  int32_t x;
  int32_t y;
  int32_t on_top;
  char caption[LYROBE_HOST_CAPTION_SIZE];
} LyrobeHostStatus;

/* Dialogs and windows of the player (lyrobe_host_dialog). */
enum LyrobeHostDialog {
  LYROBE_DIALOG_LOAD = 0,     /* LoadFileBox */
  LYROBE_DIALOG_PREFS = 1,    /* PrefBox */
  LYROBE_DIALOG_EQ = 2,       /* EQWindow */
  LYROBE_DIALOG_PLAYLIST = 3, /* PlayListWindow */
  LYROBE_DIALOG_ABOUT = 4     /* AboutBox */
};

/* ---- Codes and details --------------------------------------------------------------- */

/* lyrobe_host_message: a code's text, in English, a static string; "unknown result code" for
 * a value that is none of the five. */
LYROBE_HOST_API const char* LYROBE_HOST_CALL lyrobe_host_message(int32_t code);
/* lyrobe_host_detail: the calling thread's last failure, one line of UTF-8 in buffer (cut to
 * size); "" when its last call succeeded. Result: the code of that failure (LYROBE_OK when
 * none); LYROBE_BAD_ARGUMENT for a NULL buffer or size 0. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_detail(char* buffer, uint32_t size);
/* lyrobe_host_last_detail: the same for the last failed call on host, or, with host NULL, for
 * the last failed lyrobe_host_open, _wait or _launch of the process. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_last_detail(const LyrobeHost* host,
                                                                 char* buffer, uint32_t size);

/* ---- Finding the player ---------------------------------------------------------------- */

/* lyrobe_host_open: finds the player (FindWinamp) and binds a new handle to its window.
 *   [in]  timeout_ms: the player's time to answer each message from now on, 1 and more
 *                     (0 is LYROBE_BAD_ARGUMENT).
 *   [out] host: the new handle, to give back to lyrobe_host_free.
 *   Result: LYROBE_OK; LYROBE_NO_PLAYER (no window of the player's class, or one that answers
 *           no version); LYROBE_TIMEOUT (a window that does not answer within timeout_ms). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_open(uint32_t timeout_ms, LyrobeHost** host);
/* lyrobe_host_wait: until a window of the player's class answers, one question in flight at a
 * time, then lyrobe_host_open.
 *   [in]  wait_ms: the longest wait; 0 looks once: lyrobe_host_open, with its results.
 *   [in]  timeout_ms: as lyrobe_host_open's.
 *   Result: LYROBE_OK; LYROBE_NO_PLAYER when none answered within wait_ms (the detail says
 *           whether a window was there). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_wait(uint32_t wait_ms, uint32_t timeout_ms,
                                                          LyrobeHost** host);
/* lyrobe_host_launch: starts the player from its registered launch command and waits for its
 * window (StartWinampAndWait, then as lyrobe_host_wait with wait_ms).
 *   Result: LYROBE_OK with a handle; LYROBE_NO_PLAYER naming the cause (no launch command
 *           registered, the system's error text, no window within wait_ms). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_launch(uint32_t wait_ms, uint32_t timeout_ms,
                                                            LyrobeHost** host);
/* lyrobe_host_free: releases a handle (NULL is ignored). Sends nothing. */
LYROBE_HOST_API void LYROBE_HOST_CALL lyrobe_host_free(LyrobeHost* host);
/* lyrobe_host_window: the window the handle is bound to, as a number (0 for NULL). */
LYROBE_HOST_API uintptr_t LYROBE_HOST_CALL lyrobe_host_window(const LyrobeHost* host);
/* lyrobe_host_timeout: the handle's time-out per answer, in milliseconds (0 for NULL). */
LYROBE_HOST_API uint32_t LYROBE_HOST_CALL lyrobe_host_timeout(const LyrobeHost* host);

/* ---- Reading ---------------------------------------------------------------------------- */

/* lyrobe_host_status: the whole status in one call: 14 exports (GetAmpState, GetSongPos,
 * GetSongLength, GetBitRate, GetSampleRate, GetStereo, GetPlayListPos, GetListLength, GetEQOn,
 * GetEQAutoLoad, GetAmpCaption, GetAmpWindowState, GetAmpPos, GetOnTop), in that order. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_status(LyrobeHost* host,
                                                            LyrobeHostStatus* status);
/* lyrobe_host_state_name: the name of a play state as every face shows it, a static string:
 * "playing" (0), "paused" (1), "stopped" (2), "other" for any other value. */
LYROBE_HOST_API const char* LYROBE_HOST_CALL lyrobe_host_state_name(int32_t state);
/* lyrobe_host_window_state_name: the same for a window state: "normal" (0), "maximized" (1),
 * "minimized" (2), "other". */
LYROBE_HOST_API const char* LYROBE_HOST_CALL lyrobe_host_window_state_name(int32_t state);
/* lyrobe_host_state: the play state alone (GetAmpState). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_state(LyrobeHost* host, int32_t* state);
/* lyrobe_host_song_position: the position in the current song, ms (GetSongPos). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_song_position(LyrobeHost* host,
                                                                   int32_t* position_ms);
/* lyrobe_host_list: the current entry (from 1) and the list's length (GetPlayListPos, then
 * GetListLength). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_list(LyrobeHost* host, int32_t* position,
                                                          int32_t* length);
/* lyrobe_host_version: the player's version number (GetVersion) and its name in UTF-8
 * (ConvVersion of that number; name may be NULL). A player that answers 0 has gone:
 * LYROBE_NO_PLAYER. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_version(LyrobeHost* host, int32_t* number,
                                                             char* name, uint32_t size);
/* lyrobe_host_caption: the player's window caption in UTF-8 (GetAmpCaption). A double-byte
 * character cut by the platform's limit is dropped, never shown as another. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_caption(LyrobeHost* host, char* caption,
                                                             uint32_t size);
/* lyrobe_host_get_eq: the equaliser value at position 0-255 (GetEQ). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_get_eq(LyrobeHost* host, int32_t position,
                                                            int32_t* value);
/* lyrobe_host_window_position: the window's top-left corner (GetAmpPos). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_window_position(LyrobeHost* host, int32_t* x,
                                                                     int32_t* y);

/* ---- Following -------------------------------------------------------------------------- */

/* lyrobe_host_differs: 1 when the two statuses differ as `follow` reports a change: any field
 * but bit rate, sample rate and stereo, with position and length in whole seconds; 0 when
 * they do not; 1 when either is NULL. A status whose state is -1 differs from every other. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_differs(const LyrobeHostStatus* a,
                                                             const LyrobeHostStatus* b);
/* lyrobe_host_next_change: reads the status every interval_ms (10 to 60000) until it differs
 * from *status (lyrobe_host_differs), at most wait_ms; then writes it to *status and sets
 * *changed to 1. When nothing changed within wait_ms: LYROBE_OK, *changed 0, *status as it
 * was. Start with state -1 to have the first read reported. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_next_change(LyrobeHost* host,
                                                                 LyrobeHostStatus* status,
                                                                 uint32_t interval_ms,
                                                                 uint32_t wait_ms,
                                                                 int32_t* changed);

/* ---- Buttons and playback --------------------------------------------------------------- */

/* lyrobe_host_button: a transport button, 1 previous, 2 play, 3 pause, 4 stop, 5 next (the
 * LyrobeButton values), plain (key_type 0: Previous, Play, Pause, Stop, Next) or a variant
 * (key_type 1 Ctrl, 2 Shift: PressButton); other values LYROBE_BAD_ARGUMENT. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_button(LyrobeHost* host, int32_t button,
                                                            int32_t key_type);
/* lyrobe_host_play_later: the play command posted (PlayLater); LYROBE_REFUSED when the
 * platform did not queue it. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_play_later(LyrobeHost* host);
/* lyrobe_host_toggle: play when stopped, pause when playing, resume when paused. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_toggle(LyrobeHost* host);
/* lyrobe_host_force_previous: the forced step to the previous song (ForcePrevSong). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_force_previous(LyrobeHost* host);
/* lyrobe_host_start_play: StartPlay. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_start_play(LyrobeHost* host);
/* lyrobe_host_seek: jumps in the current song (JumpToTime).
 *   [in]  ms: relative 0: the time, 0 or more (negative: LYROBE_BAD_ARGUMENT);
 *             relative 1: added to the position now (GetSongPos first), the sum held to 0 and
 *             INT32_MAX.
 *   [out] target_ms: the time asked for (may be NULL); written also with LYROBE_REFUSED.
 *   Result: LYROBE_OK; LYROBE_REFUSED when the player did not take the time. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_seek(LyrobeHost* host, int32_t ms,
                                                          int32_t relative, int32_t* target_ms);
/* lyrobe_host_step: a step forward (1) or back (0) in the song (FFwd_Rew). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_step(LyrobeHost* host, int32_t forward);

/* ---- The playlist ----------------------------------------------------------------------- */

/* lyrobe_host_check_name: the name as the add, change-directory and open calls would give it
 * to the player, without sending anything: a relative name made absolute against the current
 * folder, a URL (scheme://) as it is; in the ANSI code page exactly, else its 8.3 short name.
 * No name has a control character (U+0000-U+001F, U+007F-U+009F), and none is longer than
 * 259 bytes as it is sent (the code page's form without the NUL: MAX_PATH, the platform's
 * longest path without long-path support, which a player keeps its entries in; one message
 * per byte under the player lock).
 *   [out] full: that name in UTF-8, the one they send: the full name, or its 8.3 short name
 *         where the code page cannot hold the full one (may be NULL).
 *   Result: LYROBE_OK; LYROBE_BAD_ARGUMENT for "", a name that neither form can carry, a
 *   control character or a longer name. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_check_name(const char* utf8_name, char* full,
                                                                uint32_t size);
/* lyrobe_host_add: adds a file or URL to the playlist, named as lyrobe_host_check_name says,
 * sent and waited for (AddFileToListNow): the form the player lock keeps whole. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_add(LyrobeHost* host, const char* utf8_name);
/* lyrobe_host_add_later: the same, posted (AddFileToList): returns before the player has it,
 * and a sent add of another host may come between its characters. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_add_later(LyrobeHost* host,
                                                               const char* utf8_name);
/* lyrobe_host_change_directory: hands a folder to the player (ChangeDirectory, posted). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_change_directory(LyrobeHost* host,
                                                                      const char* utf8_name);
/* lyrobe_host_clear: empties the playlist (DeleteList). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_clear(LyrobeHost* host);
/* lyrobe_host_write_list: has the player write its playlist (WriteList); reply may be NULL. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_write_list(LyrobeHost* host, int32_t* reply);
/* lyrobe_host_set_position: the current entry, 1 to the list's length (GetListLength first):
 * 0 or below LYROBE_BAD_ARGUMENT, beyond the length LYROBE_OUT_OF_RANGE; nothing set then.
 * Then SetPlayListPos(position). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_position(LyrobeHost* host,
                                                                  int32_t position);

/* ---- Sound ------------------------------------------------------------------------------ */

/* lyrobe_host_set_volume: 0 to 255 (SetVolume). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_volume(LyrobeHost* host, int32_t volume);
/* lyrobe_host_step_volume: a step up (1) or down (0) (Volume). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_step_volume(LyrobeHost* host, int32_t up);
/* lyrobe_host_set_panning: 0 (left) to 255 (right), 127 the centre (SetPanning). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_panning(LyrobeHost* host,
                                                                 int32_t panning);
/* lyrobe_host_set_eq: the value 0-255 at position 0-255 (SetEQ). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_eq(LyrobeHost* host, int32_t position,
                                                            int32_t value);
/* lyrobe_host_set_eq_on / lyrobe_host_set_eq_autoload: the equaliser's switches, on 0 or 1
 * (SetEQOn, SetEQAutoLoad). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_eq_on(LyrobeHost* host, int32_t on);
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_eq_autoload(LyrobeHost* host, int32_t on);

/* ---- The window ------------------------------------------------------------------------- */

/* lyrobe_host_set_caption: the window's caption from UTF-8 (SetAmpCaption); a text the ANSI
 * code page cannot hold exactly is LYROBE_BAD_ARGUMENT. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_caption(LyrobeHost* host,
                                                                 const char* utf8_text);
/* lyrobe_host_check_text: LYROBE_OK when the ANSI code page holds utf8_text exactly, else
 * LYROBE_BAD_ARGUMENT naming the first character it cannot. Sends nothing. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_check_text(const char* utf8_text);
/* lyrobe_host_move: the window's top-left corner (SetAmpPos); LYROBE_REFUSED when the
 * platform did not move it. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_move(LyrobeHost* host, int32_t x, int32_t y);
/* lyrobe_host_set_window_state / lyrobe_host_window_state: LyrobeAmpWindowState 0-2
 * (SetAmpWindowState, GetAmpWindowState). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_window_state(LyrobeHost* host,
                                                                      int32_t state);
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_window_state(LyrobeHost* host,
                                                                  int32_t* state);
/* lyrobe_host_on_top / lyrobe_host_set_on_top / lyrobe_host_toggle_on_top: always-on-top
 * (GetOnTop, SetOnTop, ChangeAlwaysOnTop). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_on_top(LyrobeHost* host, int32_t* on);
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_set_on_top(LyrobeHost* host, int32_t on);
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_toggle_on_top(LyrobeHost* host);
/* lyrobe_host_check_keys: LYROBE_OK when the keyboard layout types every character of
 * utf8_chars with no modifier (SendKey sends none), else LYROBE_BAD_ARGUMENT naming them. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_check_keys(const char* utf8_chars);
/* lyrobe_host_send_keys: types the characters (SendKey each), after lyrobe_host_check_keys;
 * typed: how many keys (may be NULL). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_send_keys(LyrobeHost* host,
                                                               const char* utf8_chars,
                                                               int32_t* typed);
/* lyrobe_host_dialog: opens a dialog or window of the player (LyrobeHostDialog). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_dialog(LyrobeHost* host, int32_t dialog);
/* lyrobe_host_close: asks the player to close (CloseWinAmp); the window going away is the
 * expected outcome, not LYROBE_NO_PLAYER. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_close(LyrobeHost* host);

/* ---- Without a player ------------------------------------------------------------------- */

/* lyrobe_host_start: StartWinamp (through the shell; the library shows its error box on
 * failure, and waits for the user): LYROBE_OK or LYROBE_REFUSED. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_start(void);
/* lyrobe_host_open_file: OpenWinampFile with the name rule of lyrobe_host_check_name:
 * LYROBE_OK or LYROBE_REFUSED (the library's error box was shown). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_open_file(const char* utf8_name);
/* lyrobe_host_about: the library's about box (DllAbout); result: its reply (may be NULL). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_about(int32_t* result);
/* lyrobe_host_time_text: ms as time text in format 0-255 (IntToTimeStr). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_time_text(int32_t ms, uint32_t format,
                                                               char* text, uint32_t size);
/* lyrobe_host_version_name: the name of a version number, UTF-8 (ConvVersion). */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_version_name(uint32_t number, char* name,
                                                                  uint32_t size);
/* lyrobe_host_modifiers: the modifier keys as the calling thread sees them (ShiftDown,
 * CtrlDown, AltDown) and their key type (ShiftToKeyType); any pointer may be NULL. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_modifiers(int32_t* shift, int32_t* ctrl,
                                                               int32_t* alt, int32_t* key_type);
/* lyrobe_host_entry_name: the entry's name as every face shows it, from a caption (the
 * status's), in two parts: artist and title. Sends nothing; needs no player.
 *   1. A caption that is a path loses its folder: one that holds a '\', begins with a drive
 *      ("X:"), "\\" or "//", or is a URL ("scheme://") keeps what follows its last '\' or
 *      '/'. Any other caption stays whole ("AC/DC - Thunderstruck" keeps its "AC/").
 *   2. The extension goes: the last '.' and what follows, when that is 2 to 4 ASCII letters
 *      and digits with at least one letter and the '.' is not the first character ("a.mp3"
 *      gives "a"; "Vol. 2", "Take 1.25" and ".mp3" stay).
 *   3. Blanks (space, tab) at both ends go.
 *   4. The first " - " (space, hyphen-minus, space) or space, EN DASH (U+2013), space, with
 *      text on both sides, splits it: artist before, title after, each without blanks at its
 *      ends ("A - B - C" gives "A" and "B - C"). Without one, artist is "" and title the name.
 *   [in]  utf8_caption: the caption, UTF-8 (bytes that are not are kept as they are).
 *   [out] artist, title: the two parts, each cut to its size at a character boundary.
 *   Result: LYROBE_OK; LYROBE_BAD_ARGUMENT for a NULL pointer or a size 0. */
LYROBE_HOST_API int32_t LYROBE_HOST_CALL lyrobe_host_entry_name(const char* utf8_caption,
                                                                char* artist, uint32_t artist_size,
                                                                char* title, uint32_t title_size);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LYROBE_HOST_H */
