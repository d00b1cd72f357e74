/*
 * lyrobe.h: the C and C++ interface of lyrobeDLL.dll, which remote-controls a running media
 * player (main window class "Winamp v1.x") by window messages.
 *
 * All 67 exports are stdcall, exported by plain name and by ordinal (1..67). Use them either
 *
 *   - at run time: LoadLibraryA(LYROBE_DLL_NAME), then lyrobe_load_exports() fills a
 *     LyrobeExports table with every export (or GetProcAddress one by one, casting to the
 *     LyrobeFn_<Name> pointer types below); or
 *   - by linking against the import library liblyrobeDLL.a (MinGW: -L<dir> -llyrobeDLL) and
 *     calling the functions declared below by name.
 *
 * GetVersion() IS THE PLATFORM'S FUNCTION, NOT THE PLAYER'S: <windows.h> declares kernel32's
 * GetVersion, and calling it compiles and answers Windows' own version. The export named
 * "GetVersion" is LyrobeGetVersion here, in both styles alike: the declaration a linked host
 * calls, LyrobeGetVersion(), and the member of the loaded table, dll.LyrobeGetVersion(). At run
 * time it is looked up by its export name, "GetVersion" (the table loader does). The import
 * library carries it as LyrobeGetVersion, imported from the DLL under the name "GetVersion";
 * never declare it as GetVersion yourself, or the linker may bind kernel32's function, or bind
 * your kernel32 calls to the player's.
 *
 * Result kinds:
 *   - int32_t: a 32-bit value, most often the player's reply passed on unchanged.
 *   - LyrobeFlag / LyrobeByte: only the low 8 bits count. They are declared unsigned char so
 *     that a caller reads the low byte only, which is all the interface promises (this DLL in
 *     fact returns a clean 0 or 1 for every flag). Through a pointer typed with int, mask with
 *     0xFF.
 *   - void: no defined result; do not read one.
 * Byte and flag arguments are passed in 32-bit slots of which only the low 8 bits count; they
 * are declared uint32_t so that any value can be passed, 0 or 1 for a flag.
 *
 * Counted strings: AddFileToList, AddFileToListNow, ChangeDirectory and SetAmpCaption take a
 * pointer to the first character of a Pascal-style counted string (32-bit reference count at
 * -8, 32-bit length at -4, a NUL after the text). Build one with lyrobe_counted_string() in
 * storage you provide. A null pointer is the empty string. The library reads the length and
 * the characters and changes nothing.
 *
 * Text buffers: ConvVersion, GetVersionStr and IntToTimeStr cut their text to MaxLen
 * characters, copy at most 255 of them, always write a NUL, and return the length after the
 * cut. LYROBE_VERSION_TEXT_SIZE and LYROBE_TIME_TEXT_SIZE bytes hold any of their texts;
 * GetAmpCaption needs LYROBE_CAPTION_SIZE bytes.
 *
 * Call FindWinamp (or StartWinampAndWait) before any export that talks to the player. Most
 * exports send their message and wait for the player without a time-out; PlayLater, SendKey,
 * AddFileToList and ChangeDirectory post and return at once.
 *
 * Each declaration below has a block of its own, in one form:
 *   [in] / [out]  one line per argument, in order: its unit, its range, which bits count;
 *                 [out] for a buffer or variable the export writes.
 *   Sends:        what goes to the player's main window, the stored player handle: WM_COMMAND
 *                 (0x0111) with a command id in wParam and 0 in lParam, or WM_USER (0x0400)
 *                 with an argument in wParam and a selector in lParam, or another message;
 *                 "sent" (SendMessageA: waits, without a time-out, until the player's window
 *                 has handled it) or "posted" (PostMessageA: returns at once). Or the platform
 *                 call made instead, or "nothing".
 *   Result:       the result and how the player's reply maps to it.
 *   No player:    the result while the stored handle is NULL (no discovery, or one that found
 *                 nothing) or stale (the player has gone). A message sent there fails and reads
 *                 as the reply 0; only PressButton tests the handle itself.
 * The declarations stand in sections, one per source file of the exports (src/exports/). The
 * reference beside them (docs/reference.md in the source tree) gathers the table of all exports
 * and the rules they share, among them the cross-process lock that ten exports hold.
 *
 * 64-bit hosts: the 64-bit lyrobeDLL.dll (same name, same 67 names at the same ordinals) takes
 * the same declarations. It uses the platform's one x64 calling convention (LYROBE_CALL means
 * it there). HWND, PlayerHandle and WinampWindow's result, is pointer-sized and returned whole;
 * every int32_t/uint32_t argument counts in its low 32 bits only (byte and flag arguments in
 * their low 8), every int32_t result is 32 bits (the upper half of the result register is not
 * part of it), flag and byte results count in their low 8 bits; the player's replies are 32-bit
 * and the messages it receives carry the same 32 bits as from the 32-bit DLL. Pointers are
 * passed whole; GetAmpPos writes two 32-bit integers. Counted strings keep the 32-bit header
 * layout (32-bit length at -4, 32-bit reference count at -8), which is also Delphi's 64-bit
 * AnsiString, so lyrobe_counted_string is one definition for both. Its import library has plain
 * names (no @N): LyrobeGetVersion imports "GetVersion".
 *
 * Compiles as C99 and later and as C++; needs only <windows.h>, <stdint.h>, <stddef.h>,
 * <string.h> and lyrobe_table.h (beside it), which holds the export table and the constants.
 */
#ifndef LYROBE_H
#define LYROBE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

/* WinampWindow's result, as the export table names it. */
#ifndef LYROBE_WINDOW_DEFINED
#define LYROBE_WINDOW_DEFINED
typedef HWND LyrobeWindow;
#endif

/* The export table, its count, the buffer sizes and the constants: no Windows header there. */
#include "lyrobe_table.h"

/* Calling convention of every export. */
#define LYROBE_CALL __stdcall

/* Decoration of the declarations below; define it as __declspec(dllimport) before including
 * this header to call through the import table directly (needs the import library). The
 * library's own build leaves it empty: its export table is the .def. */
#ifndef LYROBE_API
#define LYROBE_API
#endif

/* LYROBE_BUILDING_DLL is defined only while the library itself is compiled: every export is
 * then defined against the declarations below, so a definition that differs from its
 * declaration does not compile. Hosts never define it. */

#ifdef __cplusplus
extern "C" {
#endif

/* The declarations for linking hosts. A host that loads the DLL at run time and wants these
 * names for its own pointers defines LYROBE_NO_PROTOTYPES before including this header. */
#ifndef LYROBE_NO_PROTOTYPES

/* ==== Discovery: src/exports/discovery.cpp ================================================= */

/* FindWinamp: finds the player's main window and checks that a real player answers there.
 *   Sends:     FindWindowA for the class "Winamp v1.x" (any title); when a window is found,
 *              the version query to it: WM_USER, wParam 0, lParam selector 0, sent.
 *   Result:    flag, 1 when a window of the class exists and the low 16 bits of its version
 *              reply are not 0. The window found becomes the stored player handle (also one
 *              whose reply says no) and the flag the stored found flag.
 *   No player: 0; nothing is sent, and the stored handle becomes NULL, replacing any earlier
 *              one. */
LYROBE_API LyrobeFlag LYROBE_CALL FindWinamp(void);
/* GetIsWinamp: the version check of the stored handle; never searches.
 *   Sends:     the version query: WM_USER, wParam 0, lParam selector 0, sent.
 *   Result:    flag, 1 when the low 16 bits of the reply are not 0 (the upper 16 bits do not
 *              count); stored as the found flag.
 *   No player: 0 (a null or stale handle gives the reply 0), and the found flag is cleared. */
LYROBE_API LyrobeFlag LYROBE_CALL GetIsWinamp(void);
/* AmpFound: whether the player found before still answers.
 *   Sends:     nothing while the found flag is false; otherwise the version check of
 *              GetIsWinamp (WM_USER, wParam 0, lParam selector 0, sent).
 *   Result:    flag, 0 at once while the found flag is false; otherwise GetIsWinamp's flag,
 *              which is stored again. Once false it stays false, without a message, until
 *              FindWinamp or GetIsWinamp finds a player again.
 *   No player: 0. After the player has closed, the first call sends the check to the stale
 *              handle, gets 0 and clears the flag; later calls send nothing. */
LYROBE_API LyrobeFlag LYROBE_CALL AmpFound(void);
/* WinampWindow: the stored player handle.
 *   Sends:     nothing; no search either.
 *   Result:    the window handle stored by the last FindWinamp, whole (pointer-sized in the
 *              64-bit image).
 *   No player: NULL before any discovery or after one that found nothing; the old, stale
 *              handle after the player has closed, until the next FindWinamp. */
LYROBE_API LyrobeWindow LYROBE_CALL WinampWindow(void);
/* GetVersion (declared LyrobeGetVersion; exported as "GetVersion"): the player's version.
 *   Sends:     the version query: WM_USER, wParam 0, lParam selector 0, sent.
 *   Result:    the whole 32-bit reply, unchanged (ConvVersion names its low 16 bits; 8201 is
 *              "2.09"). Changes neither the stored handle nor the found flag.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL LyrobeGetVersion(void);

/* ==== The library's about box: src/exports/about_box.cpp =================================== */

/* DllAbout: shows the library's own about box (AboutBox is the player's).
 *   Sends:     nothing to the player: MessageBoxA owned by the desktop window, caption
 *              "Velmora Software - Lyrobe DLL", one OK button; blocks until it is closed.
 *   Result:    MessageBoxA's result: 1 (IDOK) when the user pressed OK, 0 when the box could
 *              not be shown.
 *   No player: the same; the player plays no part. */
LYROBE_API int32_t LYROBE_CALL DllAbout(void);

/* ==== Launching, opening and closing: src/exports/launch.cpp =============================== */

/* StartWinamp: starts the player's registered launch command through the shell.
 *   Sends:     nothing to the player. Reads the default value of HKEY_CLASSES_ROOT
 *              "Winamp.file\shell\Open\command" (read-only; the text before its first "%1",
 *              double quotes removed, REG_EXPAND_SZ not expanded), then ShellExecuteA "open"
 *              of it, owned by the desktop window. Does not wait and does not run FindWinamp.
 *   Result:    flag, 1 when the shell accepted the command (its code above 32). Otherwise 0,
 *              after an error box (caption "Error DedidadUzi", text for the shell's code) that
 *              blocks until the user closes it.
 *   No player: the same; the error box is owned by the stored window when it is one, and
 *              has no owner for a null or stale handle. */
LYROBE_API LyrobeFlag LYROBE_CALL StartWinamp(void);
/* StartWinampAndWait: starts the player as a new process, waits for it, then finds it.
 *   Sends:     reads the launch command as StartWinamp; CreateProcessA with it as the program
 *              file (no search along the path, no arguments); WaitForInputIdle without a
 *              time-out; both process handles closed; then FindWinamp, with its messages.
 *   Result:    flag: FindWinamp's flag once the started player is ready for input. 0 when the
 *              process could not be created (no launch command, a bad path): then no box is
 *              shown and the stored handle and found flag keep their values.
 *   No player: the same; the stored handle plays no part before the closing FindWinamp. */
LYROBE_API LyrobeFlag LYROBE_CALL StartWinampAndWait(void);
/* OpenWinampFile: has the shell open a file with the program registered for its kind.
 *   [in]  file_name: NUL-terminated 8-bit text, handed to ShellExecuteA unchanged (NULL
 *                    included).
 *   Sends:     nothing to the player: ShellExecuteA "open" of file_name, owned by the stored
 *              window handle.
 *   Result:    flag, 1 when the shell accepted the file (its code above 32). Otherwise 0,
 *              after an error box as StartWinamp's.
 *   No player: the same; with a null handle the shell call has no owner window, and the error
 *              box has none for a null or stale handle. */
LYROBE_API LyrobeFlag LYROBE_CALL OpenWinampFile(const char* file_name);
/* CloseWinAmp: asks the player to close.
 *   Sends:     WM_CLOSE, wParam 0, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged. The stored handle stays, stale once the
 *              player has gone, until the next FindWinamp; the next AmpFound reports 0.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL CloseWinAmp(void);

/* ==== Version names: src/exports/version_exports.cpp ======================================= */

/* ConvVersion: the name of a player version number, written into the caller's buffer.
 *   [in]  version: a version number; only its low 16 bits count (0..65535). Known versions
 *                  give their name ("1.55" to "2.09"), 0 "Error: Return String from
 *                  non-winamp application", any other number "Not known winamp version, but
 *                  still valid Winamp..." followed by the number in decimal.
 *   [out] buffer:  receives the text cut to max_len characters, then a NUL (written also for
 *                  the empty text); LYROBE_VERSION_TEXT_SIZE (57) bytes hold any text. NULL:
 *                  nothing is written, the result is the same.
 *   [in]  max_len: the most characters to keep; 0 or less gives the empty text.
 *   Sends:     nothing.
 *   Result:    the length of the text after the cut, 0..56.
 *   No player: the same; the player plays no part. */
LYROBE_API int32_t LYROBE_CALL ConvVersion(uint32_t version, char* buffer, int32_t max_len);
/* GetVersionStr: asks the player for its version and names it, as ConvVersion does.
 *   [out] buffer:  as ConvVersion's.
 *   [in]  max_len: as ConvVersion's.
 *   Sends:     the version query: WM_USER, wParam 0, lParam selector 0, sent (once).
 *   Result:    ConvVersion of the whole reply: the length of the text after the cut, 0..56.
 *   No player: the reply is 0, so the text is "Error: Return String from non-winamp
 *              application" and the result 48 (when max_len is at least 48). */
LYROBE_API int32_t LYROBE_CALL GetVersionStr(char* buffer, int32_t max_len);

/* ==== Transport buttons and modifier keys: src/exports/transport.cpp ======================= */

/* Play: presses the player's play button and waits for it.
 *   Sends:     WM_COMMAND, wParam command 40045, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL Play(void);
/* PlayLater: the form of Play that never waits.
 *   Sends:     WM_COMMAND, wParam command 40045, lParam 0, posted: returns at once, and a
 *              message sent afterwards can reach the player first.
 *   Result:    nonzero when the message was queued, 0 when it was not.
 *   No player: 0 for a stale handle. For a null handle the platform queues the message to the
 *              calling thread's own queue, where no window receives it, and the result is
 *              that post's (nonzero when it was queued). */
LYROBE_API int32_t LYROBE_CALL PlayLater(void);
/* Pause: presses the player's pause button.
 *   Sends:     WM_COMMAND, wParam command 40046, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL Pause(void);
/* Stop: presses the player's stop button.
 *   Sends:     WM_COMMAND, wParam command 40047, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL Stop(void);
/* Next: presses the player's next button.
 *   Sends:     WM_COMMAND, wParam command 40048, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL Next(void);
/* Previous: presses the player's previous button.
 *   Sends:     WM_COMMAND, wParam command 40044, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL Previous(void);
/* PressButton: presses one of the five buttons, plain or in its Ctrl or Shift variant.
 *   [in]  button:   LyrobeButton 1..5 (previous, play, pause, stop, next); only the low 8 bits
 *                   count (257 is 1).
 *   [in]  key_type: LyrobeKeyType 0 plain, 1 Ctrl, 2 Shift; only the low 8 bits count.
 *   Sends:     WM_COMMAND, lParam 0, sent, wParam the command: plain 40044 + (button - 1),
 *              Ctrl 40154 + (button - 1), Shift 40144 + (button - 1). Nothing for a button of
 *              0 or 6..255 or a key type of 3..255.
 *   Result:    the player's 32-bit reply when a command was sent; 0 when nothing was sent.
 *   No player: 0, and nothing is sent while the stored handle is NULL (the one export that
 *              tests it); a stale handle gives the sent command's 0. */
LYROBE_API int32_t LYROBE_CALL PressButton(uint32_t button, uint32_t key_type);
/* ShiftToKeyType: the key type that a set of modifier flags gives PressButton.
 *   [in]  modifiers: LyrobeModifier bits in the low 8 bits: 1 Shift, 4 Ctrl; the other bits
 *                    are ignored.
 *   Sends:     nothing.
 *   Result:    byte, LyrobeKeyType: 2 (Shift) when bit 0 is set, Shift winning over Ctrl;
 *              otherwise 1 (Ctrl) when bit 2 is set; otherwise 0 (plain).
 *   No player: the same; the player plays no part. */
LYROBE_API LyrobeByte LYROBE_CALL ShiftToKeyType(uint32_t modifiers);
/* ShiftDown: whether a Shift key is down.
 *   Sends:     nothing: GetKeyState(VK_SHIFT), the calling thread's key state as of the
 *              keyboard messages it has already taken from its queue.
 *   Result:    flag, 1 when the key-down bit is set; the toggle bit does not count.
 *   No player: the same; the player plays no part. */
LYROBE_API LyrobeFlag LYROBE_CALL ShiftDown(void);
/* CtrlDown: whether a Ctrl key is down.
 *   Sends:     nothing: GetKeyState(VK_CONTROL), as ShiftDown.
 *   Result:    flag, 1 when the key-down bit is set.
 *   No player: the same; the player plays no part. */
LYROBE_API LyrobeFlag LYROBE_CALL CtrlDown(void);
/* AltDown: whether an Alt key is down.
 *   Sends:     nothing: GetKeyState(VK_MENU), as ShiftDown.
 *   Result:    flag, 1 when the key-down bit is set.
 *   No player: the same; the player plays no part. */
LYROBE_API LyrobeFlag LYROBE_CALL AltDown(void);

/* ==== The player's dialogs, windows and steps: src/exports/dialogs.cpp ===================== */

/* LoadFileBox: opens the player's box for loading files.
 *   Sends:     WM_COMMAND, wParam command 40029, lParam 0, sent; returns when the player
 *              returns from the command, however long its box stays open.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL LoadFileBox(void);
/* PrefBox: opens the player's preferences box.
 *   Sends:     WM_COMMAND, wParam command 40012, lParam 0, sent (as LoadFileBox).
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL PrefBox(void);
/* EQWindow: the player's equaliser window.
 *   Sends:     WM_COMMAND, wParam command 40036, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL EQWindow(void);
/* PlayListWindow: the player's playlist window.
 *   Sends:     WM_COMMAND, wParam command 40040, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL PlayListWindow(void);
/* AboutBox: the player's own about box (DllAbout is the library's).
 *   Sends:     WM_COMMAND, wParam command 40041, lParam 0, sent (as LoadFileBox).
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL AboutBox(void);
/* ForcePrevSong: a forced step to the previous song.
 *   Sends:     WM_COMMAND, wParam command 40198, lParam 0, sent.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL ForcePrevSong(void);
/* Volume: one step of the player's volume.
 *   [in]  up: flag; any nonzero low byte is up (1 and 255 alike), a low byte of 0 down (256
 *             too).
 *   Sends:     WM_COMMAND, lParam 0, sent, wParam command 40058 for up, 40059 for down.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL Volume(uint32_t up);
/* FFwd_Rew: one step of the playing position.
 *   [in]  forward: flag; any nonzero low byte is forward, a low byte of 0 back.
 *   Sends:     WM_COMMAND, lParam 0, sent, wParam command 40060 forward, 40061 back.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL FFwd_Rew(uint32_t forward);

/* ==== Key injection: src/exports/send_key.cpp ============================================== */

/* SendKey: types one character into the player's main window.
 *   [in]  character: an 8-bit character in the low 8 bits (the rest is ignored), read with
 *                    the calling thread's keyboard layout.
 *   Sends:     WM_KEYDOWN, then WM_KEYUP, both posted; wParam the virtual-key code, the low
 *              byte of VkKeyScanA(character) (the modifiers it needs are dropped: 'A' arrives
 *              as the key of 'a'; a character without a key gives 255); lParam the key's scan
 *              code from MapVirtualKeyA(code, 0) as the whole lParam (bits 16..31 zero).
 *   Result:    the key-up post's result: nonzero when it was queued, 0 when it was not. The
 *              key-up is posted whether or not the key-down was queued.
 *   No player: 0 for a stale handle. For a null handle both messages go to the calling
 *              thread's own queue, where no window receives them, and the result is the second
 *              post's (nonzero when it was queued). */
LYROBE_API int32_t LYROBE_CALL SendKey(uint32_t character);

/* ==== Play state, position and stream: src/exports/status.cpp ============================== */

/* GetAmpState: the play state.
 *   Sends:     WM_USER, wParam 0, lParam selector 104, sent.
 *   Result:    byte, LyrobeAmpState from the low 8 bits of the reply: 1 gives 0 (playing),
 *              3 gives 1 (paused), 0 gives 2 (stopped), any other value 3.
 *   No player: 2 (stopped): the reply 0. */
LYROBE_API LyrobeByte LYROBE_CALL GetAmpState(void);
/* GetSongPos: the playback position in the current song.
 *   Sends:     WM_USER, wParam 0, lParam selector 105, sent.
 *   Result:    the 32-bit reply, unchanged, negative values included; the library converts no
 *              unit: milliseconds from the stand-in, and as lyrobe.exe reads it.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL GetSongPos(void);
/* GetSongLength: the length of the current song.
 *   Sends:     WM_USER, wParam 1, lParam selector 105, sent.
 *   Result:    the 32-bit reply, unchanged; no unit is converted: milliseconds from the
 *              stand-in, and as lyrobe.exe reads it.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL GetSongLength(void);
/* JumpToTime: jumps to a time in the current song.
 *   [in]  time: the time in the unit of GetSongPos (milliseconds for the stand-in), sent
 *               unchanged: negative values and times past the end are neither refused nor
 *               clamped by the library.
 *   Sends:     WM_USER, wParam time, lParam selector 106, sent.
 *   Result:    flag, 1 exactly when the whole 32-bit reply is 0 (the player accepted).
 *   No player: 1: the reply 0 reads as success. */
LYROBE_API LyrobeFlag LYROBE_CALL JumpToTime(int32_t time);
/* SetSongPos: JumpToTime under a second name.
 *   [in]  time: as JumpToTime's.
 *   Sends:     WM_USER, wParam time, lParam selector 106, sent: exactly JumpToTime's message.
 *   Result:    flag, 1 exactly when the reply is 0.
 *   No player: 1. */
LYROBE_API LyrobeFlag LYROBE_CALL SetSongPos(int32_t time);
/* GetStereo: whether the stream has two channels.
 *   Sends:     WM_USER, wParam 2, lParam selector 126, sent.
 *   Result:    flag, 1 exactly when the whole 32-bit reply is 2 (258 gives 0).
 *   No player: 0. */
LYROBE_API LyrobeFlag LYROBE_CALL GetStereo(void);
/* GetBitRate: the stream's bit rate.
 *   Sends:     WM_USER, wParam 1, lParam selector 126, sent.
 *   Result:    the 32-bit reply, unchanged (kbit/s from the stand-in).
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL GetBitRate(void);
/* GetSampleRate: the stream's sample rate.
 *   Sends:     WM_USER, wParam 0, lParam selector 126, sent.
 *   Result:    the 32-bit reply, unchanged (kHz from the stand-in).
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL GetSampleRate(void);

/* ==== The playlist: src/exports/playlist.cpp =============================================== */

/* AddFileToList: adds a file name to the playlist without waiting.
 *   [in]  file_name: counted string (lyrobe_counted_string); its header's length counts, NULs
 *                    inside included; NULL or a length of 0 or less is the empty text. Read in
 *                    place and left as it was, the reference count included.
 *   Sends:     WM_USER, lParam selector 100, one message per character with wParam the
 *              character's code 0..255 (never sign-extended), then one with wParam 0; all
 *              posted, in order. Returns before the player has seen any of them; a refused
 *              post is lost without notice and the rest are still posted.
 *              Holds the player lock (see the reference) for the whole transfer: no other
 *              host's text comes between its characters. It may first wait for another host's
 *              sequence, but never for a player the platform deems hung (IsHungAppWindow);
 *              then, or with no lock to be had, it posts unlocked.
 *   Result:    none: do not read one.
 *   No player: returns normally. For a stale handle every post is refused; for a null handle
 *              the messages go to the calling thread's own queue, where no window receives
 *              them. */
LYROBE_API void LYROBE_CALL AddFileToList(LyrobeCountedString file_name);
/* AddFileToListNow: the same messages as AddFileToList, each waited for: use it for bulk adds.
 *   [in]  file_name: counted string, as AddFileToList's.
 *   Sends:     WM_USER, lParam selector 100, one message per character (wParam its code
 *              0..255), then wParam 0; all sent, each waited for before the next; the replies
 *              are ignored. Returns after the player has handled the ending message.
 *              Holds the player lock (see the reference) for the whole transfer: no other
 *              host's text comes between its characters. Waits for the lock at most 10000 ms,
 *              then sends unlocked; a host killed while holding it frees it.
 *   Result:    none: do not read one.
 *   No player: returns normally; every message gets 0. */
LYROBE_API void LYROBE_CALL AddFileToListNow(LyrobeCountedString file_name);
/* ChangeDirectory: hands a directory to the player exactly as AddFileToList hands a name.
 *   [in]  directory: counted string, as AddFileToList's.
 *   Sends:     exactly AddFileToList's posted messages for the same text (selector 100 per
 *              character, then 0), and nothing else.
 *              Holds the player lock as AddFileToList does: it is AddFileToList's transfer.
 *   Result:    none: do not read one.
 *   No player: as AddFileToList. */
LYROBE_API void LYROBE_CALL ChangeDirectory(LyrobeCountedString directory);
/* DeleteList: clears the playlist.
 *   Sends:     WM_USER, wParam 0, lParam selector 101, sent.
 *   Result:    the 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL DeleteList(void);
/* StartPlay: starts play.
 *   Sends:     WM_USER, wParam 0, lParam selector 102, sent.
 *   Result:    the 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL StartPlay(void);
/* WriteList: has the player write its playlist.
 *   Sends:     WM_USER, wParam 0, lParam selector 120, sent.
 *   Result:    the 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL WriteList(void);
/* GetListLength: the number of playlist entries.
 *   Sends:     WM_USER, wParam 0, lParam selector 124, sent. A post still queued (from
 *              AddFileToList) can be answered after it.
 *   Result:    the 32-bit reply, unchanged: a count.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL GetListLength(void);
/* GetPlayListPos: the current playlist entry, counted from 1.
 *   Sends:     WM_USER, wParam 0, lParam selector 125, sent.
 *   Result:    the reply (the entry from 0) plus 1, wrapping 32-bit arithmetic: -1 gives 0.
 *   No player: 1: the reply 0 plus 1. */
LYROBE_API int32_t LYROBE_CALL GetPlayListPos(void);
/* SetPlayListPos: makes an entry the current one.
 *   [in]  position: the entry counted from 1; sent minus 1, wrapping, with no range check
 *                   (0 sends -1).
 *   Sends:     WM_USER, wParam position - 1, lParam selector 121, sent.
 *   Result:    the 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL SetPlayListPos(int32_t position);

/* ==== Volume, panning and equaliser: src/exports/sound.cpp ================================= */

/* SetVolume: sets the volume.
 *   [in]  volume: byte 0..255 (only the low 8 bits count: 511 is 255), sent unchanged.
 *   Sends:     WM_USER, wParam volume, lParam selector 122, sent.
 *   Result:    the 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL SetVolume(uint32_t volume);
/* SetPanning: sets the panning.
 *   [in]  panning: byte 0..255, 127 the centre (low 8 bits count); sent as panning - 127,
 *                  -127..128 (0 gives -127, 255 gives 128), not clamped.
 *   Sends:     WM_USER, wParam panning - 127, lParam selector 123, sent.
 *   Result:    the 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL SetPanning(uint32_t panning);
/* GetEQ: reads one equaliser value.
 *   [in]  position: byte 0..255 (low 8 bits count), passed through unchecked; 11 is the
 *                   equaliser's on switch and 12 its auto-load switch (LyrobeEqPosition),
 *                   the others are the player's values.
 *   Sends:     WM_USER, wParam position, lParam selector 127, sent. It also names the position
 *              that the player's next set (selector 128) applies to.
 *              Sent under the player lock (see the reference): the query moves the position
 *              the next set applies to, so it never comes between another host's query and
 *              set. Waits for the lock at most 10000 ms, then sends unlocked.
 *   Result:    the 32-bit reply, unchanged (also for 11 and 12: the raw reply, not a flag).
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL GetEQ(uint32_t position);
/* SetEQ: sets one equaliser value, when it differs.
 *   [in]  position: byte 0..255, as GetEQ's.
 *   [in]  value:    byte 0..255 in the player's own scale (low 8 bits count).
 *   Sends:     WM_USER, wParam position, lParam selector 127, sent; then, only when the whole
 *              reply differs from value, WM_USER, wParam value, lParam selector 128, sent.
 *              Holds the player lock (see the reference) from the query to the set, so no
 *              other host's query (which moves the position the set applies to) comes between
 *              them. Waits for the lock at most 10000 ms, then sends unlocked.
 *   Result:    the reply to the last message sent: the query's (then equal to value) when no
 *              set was needed, otherwise the set's.
 *   No player: 0; only the query is sent when value is 0, the query and the set otherwise. */
LYROBE_API int32_t LYROBE_CALL SetEQ(uint32_t position, uint32_t value);
/* GetEQOn: whether the equaliser is on.
 *   Sends:     WM_USER, wParam 11, lParam selector 127, sent.
 *              Sent under the player lock (see the reference): the query moves the position
 *              the next set applies to, so it never comes between another host's query and
 *              set. Waits for the lock at most 10000 ms, then sends unlocked.
 *   Result:    flag, 1 when the reply is greater than 0 as a signed 32-bit number (256 is on,
 *              -1 off).
 *   No player: 0. */
LYROBE_API LyrobeFlag LYROBE_CALL GetEQOn(void);
/* SetEQOn: switches the equaliser on or off, when it is not already so.
 *   [in]  on: flag in the low 8 bits, compared exactly with the current state 0 or 1: a low
 *             byte of 2..255 never equals it, so the set with 1 is sent on every call.
 *   Sends:     WM_USER, wParam 11, lParam selector 127, sent; then, when the state (reply
 *              greater than 0) differs from on, WM_USER, wParam 1 (on nonzero) or 0, lParam
 *              selector 128, sent.
 *              Holds the player lock (see the reference) from the query of position 11 to
 *              the set. Waits for the lock at most 10000 ms, then sends unlocked.
 *   Result:    none: do not read one.
 *   No player: returns normally; the query only for off, the query and the set with 1 for
 *              on. */
LYROBE_API void LYROBE_CALL SetEQOn(uint32_t on);
/* GetEQAutoLoad: whether the equaliser loads its settings automatically.
 *   Sends:     WM_USER, wParam 12, lParam selector 127, sent.
 *              Sent under the player lock (see the reference): the query moves the position
 *              the next set applies to, so it never comes between another host's query and
 *              set. Waits for the lock at most 10000 ms, then sends unlocked.
 *   Result:    flag, 1 when the reply is greater than 0 as a signed 32-bit number.
 *   No player: 0. */
LYROBE_API LyrobeFlag LYROBE_CALL GetEQAutoLoad(void);
/* SetEQAutoLoad: switches the equaliser's automatic loading, when it is not already so.
 *   [in]  on: flag, as SetEQOn's.
 *   Sends:     as SetEQOn with position 12: WM_USER, wParam 12, lParam selector 127, sent;
 *              then, when the state differs, wParam 1 or 0 with selector 128, sent.
 *              Holds the player lock (see the reference) from the query of position 12 to
 *              the set. Waits for the lock at most 10000 ms, then sends unlocked.
 *   Result:    none: do not read one.
 *   No player: as SetEQOn. */
LYROBE_API void LYROBE_CALL SetEQAutoLoad(uint32_t on);

/* ==== The player's window: src/exports/window.cpp ========================================== */

/* SetAmpCaption: sets the player's window caption.
 *   [in]  caption: counted string; the text up to its first NUL counts (the header's length
 *                  plays no part); NULL is the empty caption. Left as it was.
 *   Sends:     SetWindowTextA for the stored window (the platform's WM_SETTEXT to it, which
 *              can wait for the player's thread); its result is dropped.
 *   Result:    none: do not read one.
 *   No player: nothing changes. */
LYROBE_API void LYROBE_CALL SetAmpCaption(LyrobeCountedString caption);
/* GetAmpCaption: reads the player's window caption.
 *   [out] buffer: at least LYROBE_CAPTION_SIZE (255) bytes; receives at most 254 characters
 *                 and a NUL. NULL: nothing is written, the result is 0.
 *   [in]  unused: never read; no value changes the capacity.
 *   Sends:     GetWindowTextA for the stored window, capacity 255 with the NUL.
 *   Result:    the number of characters copied, without the NUL: 0..254.
 *   No player: 0 and the empty text for a null or stale handle (IsWindow says no). */
LYROBE_API int32_t LYROBE_CALL GetAmpCaption(char* buffer, int32_t unused);
/* SetAmpPos: moves the window's top-left corner.
 *   [in]  x: left edge, screen coordinates, signed 32-bit (negative values unchanged).
 *   [in]  y: top edge, as x.
 *   Sends:     SetWindowPos(x, y) with SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE (0x15): size,
 *              stacking order and the active window stay.
 *   Result:    SetWindowPos's result: nonzero on success, 0 on failure.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL SetAmpPos(int32_t x, int32_t y);
/* GetAmpPos: reads the window's position.
 *   [out] x: receives the left edge of the window's outer rectangle, screen coordinates, as a
 *            32-bit integer; NULL receives nothing.
 *   [out] y: receives the top edge, as x.
 *   Sends:     GetWindowRect for the stored window; the right and bottom edges are not passed
 *              on.
 *   Result:    none: do not read one. Both variables are written in every case.
 *   No player: 0 and 0 (the rectangle cannot be read); a host cannot tell them from a window
 *              at 0, 0. */
LYROBE_API void LYROBE_CALL GetAmpPos(int32_t* x, int32_t* y);
/* SetAmpWindowState: restores, maximises or minimises the window.
 *   [in]  state: LyrobeWindowState in the low 8 bits: 0 normal, 1 maximised, 2 minimised (258
 *                is 2); 3..255 do nothing.
 *   Sends:     ShowWindow with SW_SHOWNORMAL (1), SW_SHOWMAXIMIZED (3) or SW_SHOWMINIMIZED
 *              (2), which also shows and activates the window; nothing for 3..255.
 *   Result:    for 0..2 ShowWindow's result: nonzero when the window was visible before, 0 when
 *              it was hidden; 0 for 3..255.
 *   No player: 0; nothing changes. */
LYROBE_API int32_t LYROBE_CALL SetAmpWindowState(uint32_t state);
/* GetAmpWindowState: the window's show state.
 *   Sends:     GetWindowLongA(GWL_STYLE), once or twice; no message to the player.
 *   Result:    byte, LyrobeWindowState: 2 when WS_MINIMIZE is set (winning over WS_MAXIMIZE),
 *              else 1 when WS_MAXIMIZE is set, else 0. Visibility plays no part.
 *   No player: 0 (normal): the style of no window reads 0. */
LYROBE_API LyrobeByte LYROBE_CALL GetAmpWindowState(void);
/* GetOnTop: whether the window stays on top.
 *   Sends:     GetWindowLongA(GWL_EXSTYLE); no message to the player.
 *   Result:    flag, 1 when WS_EX_TOPMOST is set: the window's actual stacking.
 *   No player: 0. */
LYROBE_API LyrobeFlag LYROBE_CALL GetOnTop(void);
/* ChangeAlwaysOnTop: switches the player's always-on-top state.
 *   Sends:     WM_COMMAND, wParam command 40019, lParam 0, sent; the player switches the state
 *              each time it handles it.
 *   Result:    the player's 32-bit reply, unchanged.
 *   No player: 0. */
LYROBE_API int32_t LYROBE_CALL ChangeAlwaysOnTop(void);
/* SetOnTop: switches always-on-top when it differs from the wanted state.
 *   [in]  on_top: the wanted state's low 8 bits, compared exactly with GetOnTop's 0 or 1; a
 *                 low byte of 2..255 never equals it, so the command is sent on every call.
 *   Sends:     GetWindowLongA(GWL_EXSTYLE) as GetOnTop; then, when the state differs,
 *              ChangeAlwaysOnTop's WM_COMMAND 40019, sent. Read and switch are two steps: a
 *              change in between (the user's) is switched away from the wanted state.
 *              Holds the player lock (see the reference) from reading the state to the
 *              switch: two hosts asking at once for the same state would otherwise both switch
 *              and cancel out. Waits for the lock at most 10000 ms, then goes on unlocked.
 *              ChangeAlwaysOnTop on its own takes no lock.
 *   Result:    none: do not read one. The state is not read again afterwards.
 *   No player: with 0 nothing is sent; with 1 the command goes to no window on every call. */
LYROBE_API void LYROBE_CALL SetOnTop(uint32_t on_top);

/* ==== Time text: src/exports/time_export.cpp =============================================== */

/* IntToTimeStr: a signed millisecond count as time text, written into the caller's buffer.
 *   [in]  time:    milliseconds, signed 32-bit; a negative time gets a leading "-". Fields
 *                  are truncated, never rounded.
 *   [in]  format:  LyrobeTimeFormat in the low 8 bits (256 is 0): 0 HH:MM:SS.mmm (all hour
 *                  digits from 100 hours on), 1 M:SS.mmm and 2 M:SS (total minutes), 3 S.mmm
 *                  (total seconds); 4..255 give the empty text, without the sign. 3723456 gives
 *                  01:02:03.456, 62:03.456, 62:03 and 3723.456.
 *   [out] buffer:  receives the text cut to max_len characters, then a NUL (also for the
 *                  empty text); LYROBE_TIME_TEXT_SIZE (15) bytes hold any time text. NULL:
 *                  nothing is written, the result is the same.
 *   [in]  max_len: the most characters to keep; 0 or less gives the empty text.
 *   Sends:     nothing.
 *   Result:    the length of the text after the cut, 0..14 (the longest is -596:31:23.648).
 *   No player: the same; the player plays no part. */
LYROBE_API int32_t LYROBE_CALL IntToTimeStr(int32_t time, uint32_t format, char* buffer,
                                            int32_t max_len);

#endif /* LYROBE_NO_PROTOTYPES */

/* ---- The export table, for hosts that load the DLL at run time ------------------------ */

/* The table itself, LYROBE_EXPORTS, is in lyrobe_table.h. */

/* LyrobeFn_<export name>: the pointer type of each export, e.g. LyrobeFn_Play. */
#define LYROBE_X_TYPEDEF(result, name, cname, ordinal, bytes, params) \
  typedef result(LYROBE_CALL* LyrobeFn_##name) params;
LYROBE_EXPORTS(LYROBE_X_TYPEDEF)
#undef LYROBE_X_TYPEDEF

/* Every export as a pointer, members named as the C declarations: the export "GetVersion" is
 * the member LyrobeGetVersion, so the same call works linked and loaded. */
typedef struct LyrobeExports {
#define LYROBE_X_MEMBER(result, name, cname, ordinal, bytes, params) LyrobeFn_##name cname;
  LYROBE_EXPORTS(LYROBE_X_MEMBER)
#undef LYROBE_X_MEMBER
} LyrobeExports;

/* Fills *table from a loaded lyrobeDLL.dll by export name; a missing export is left NULL.
 * Returns the number of exports found: LYROBE_EXPORT_COUNT when the table is complete. */
static inline int lyrobe_load_exports(HMODULE module, LyrobeExports* table) {
  int found = 0;
  FARPROC proc;
  memset(table, 0, sizeof *table);
  if (!module) return 0;
  /* memcpy moves the address without a cast between unrelated function pointer types. */
#define LYROBE_X_LOAD(result, name, cname, ordinal, bytes, params) \
  proc = GetProcAddress(module, #name);                            \
  if (proc) {                                                      \
    memcpy(&table->cname, &proc, sizeof table->cname);             \
    ++found;                                                       \
  }
  LYROBE_EXPORTS(LYROBE_X_LOAD)
#undef LYROBE_X_LOAD
  return found;
}

/* ---- Counted strings ------------------------------------------------------------------ */

/* Bytes of storage that lyrobe_counted_string needs for a text of length characters:
 * 12 bytes of header, the characters and a NUL. */
#define LYROBE_COUNTED_STRING_SIZE(length) ((size_t)12 + (size_t)(length) + 1)

/* Builds a counted string in storage the caller provides, the layout of a Pascal AnsiString
 * (Delphi's on 32-bit and 64-bit targets, Free Pascal's in 32 bits), the same for both DLLs:
 *   offset 0   code page, 16 bits (0)       offset 2  element size, 16 bits (1)
 *   offset 4   reference count, 32 bits     offset 8  length, 32 bits
 *   offset 12  the length characters of text, then a NUL
 * and returns a pointer to the first character (offset 12): the argument to pass. A negative
 * length takes strlen(text); otherwise exactly length characters are copied, NULs included.
 * ref_count is the count a host would hold: 1 for an owned string, -1 for a constant. Returns
 * NULL when storage is NULL or smaller than LYROBE_COUNTED_STRING_SIZE(length), or when text
 * is NULL with a length above 0. The string lives as long as storage and needs no release. */
static inline LyrobeCountedString lyrobe_counted_string(void* storage, size_t storage_size,
                                                        const char* text, int32_t length,
                                                        int32_t ref_count) {
  unsigned char* block = (unsigned char*)storage;
  const uint16_t code_page = 0, element_size = 1;
  size_t n;
  if (!block) return NULL;
  if (length < 0) {
    if (!text) return NULL;
    n = strlen(text);
    if (n > (size_t)0x7FFFFFF0) return NULL; /* no 32-bit length for it */
    length = (int32_t)n;
  }
  n = (size_t)length;
  if (n > 0 && !text) return NULL;
  if (storage_size < LYROBE_COUNTED_STRING_SIZE(n)) return NULL;
  memcpy(block, &code_page, 2);
  memcpy(block + 2, &element_size, 2);
  memcpy(block + 4, &ref_count, 4);
  memcpy(block + 8, &length, 4);
  if (n > 0) memcpy(block + 12, text, n);
  block[12 + n] = 0;
  return (LyrobeCountedString)(const void*)(block + 12);
}

/* ---- Does the player answer? ---------------------------------------------------------- */

/* The exports wait for the player without a time-out. Before a call that must not hang the
 * caller, ask first: lyrobe_player_answers(WinampWindow(), 500) sends the window the harmless
 * version question (user message, selector 0) with SendMessageTimeoutA and returns 1 when it
 * answered within timeout_ms milliseconds, 0 when it did not, when the platform already counts
 * it as hung, or when window is NULL or no window. It never waits longer than timeout_ms. The
 * calling thread handles no other sent messages meanwhile (SMTO_BLOCK). A player can still
 * stop answering right after: GUI hosts call the exports from a worker thread. */
static inline int lyrobe_player_answers(HWND window, uint32_t timeout_ms) {
  DWORD_PTR reply = 0;
  if (!window) return 0;
  return SendMessageTimeoutA(window, WM_USER, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                             (UINT)timeout_ms, &reply) != 0;
}

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LYROBE_H */
