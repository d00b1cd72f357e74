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

/* ---- Player link ---------------------------------------------------------------------- */

/* Finds the player's window by class and checks its version reply; stores the handle. */
LYROBE_API LyrobeFlag LYROBE_CALL FindWinamp(void);
/* Sends the version query to the stored handle; true when its low 16 bits are not 0. */
LYROBE_API LyrobeFlag LYROBE_CALL GetIsWinamp(void);
/* False at once after a failed check; otherwise checks the version again. */
LYROBE_API LyrobeFlag LYROBE_CALL AmpFound(void);
/* The stored window handle; sends nothing. */
LYROBE_API LyrobeWindow LYROBE_CALL WinampWindow(void);
/* The export "GetVersion": the player's whole 32-bit version reply, 0 when none answers. */
LYROBE_API int32_t LYROBE_CALL LyrobeGetVersion(void);
/* Shows the library's about box; returns the MessageBoxA result (1 for OK). */
LYROBE_API int32_t LYROBE_CALL DllAbout(void);
/* Starts the player's registered launch command through the shell; error box on failure. */
LYROBE_API LyrobeFlag LYROBE_CALL StartWinamp(void);
/* Starts the player as a process, waits until it is ready for input, then runs FindWinamp. */
LYROBE_API LyrobeFlag LYROBE_CALL StartWinampAndWait(void);
/* Opens a file through the shell ("open"); error box on failure. */
LYROBE_API LyrobeFlag LYROBE_CALL OpenWinampFile(const char* file_name);
/* Sends WM_CLOSE; returns the reply. The stored handle stays (stale) until the next find. */
LYROBE_API int32_t LYROBE_CALL CloseWinAmp(void);
/* Version name of the low 16 bits of version into buffer; returns the length after the cut. */
LYROBE_API int32_t LYROBE_CALL ConvVersion(uint32_t version, char* buffer, int32_t max_len);
/* Asks the player for its version and converts it as ConvVersion. */
LYROBE_API int32_t LYROBE_CALL GetVersionStr(char* buffer, int32_t max_len);

/* ---- Playback commands (each sent, returning the player's reply, unless said) -------- */

LYROBE_API int32_t LYROBE_CALL Play(void);
/* Posts the play command: nonzero when it was queued. */
LYROBE_API int32_t LYROBE_CALL PlayLater(void);
LYROBE_API int32_t LYROBE_CALL Pause(void);
LYROBE_API int32_t LYROBE_CALL Stop(void);
LYROBE_API int32_t LYROBE_CALL Next(void);
LYROBE_API int32_t LYROBE_CALL Previous(void);
/* Button 1..5 (LyrobeButton) in variant key_type 0..2 (LyrobeKeyType); returns 0 and sends
 * nothing without a stored handle or for values outside those ranges (low bytes count). */
LYROBE_API int32_t LYROBE_CALL PressButton(uint32_t button, uint32_t key_type);
/* LyrobeModifier bits to a LyrobeKeyType. */
LYROBE_API LyrobeByte LYROBE_CALL ShiftToKeyType(uint32_t modifiers);
/* Modifier keys as the calling thread's input last showed them. */
LYROBE_API LyrobeFlag LYROBE_CALL ShiftDown(void);
LYROBE_API LyrobeFlag LYROBE_CALL CtrlDown(void);
LYROBE_API LyrobeFlag LYROBE_CALL AltDown(void);
LYROBE_API int32_t LYROBE_CALL LoadFileBox(void);
LYROBE_API int32_t LYROBE_CALL PrefBox(void);
LYROBE_API int32_t LYROBE_CALL EQWindow(void);
LYROBE_API int32_t LYROBE_CALL PlayListWindow(void);
/* The player's own about box (DllAbout is the library's). */
LYROBE_API int32_t LYROBE_CALL AboutBox(void);
LYROBE_API int32_t LYROBE_CALL ForcePrevSong(void);
/* A volume step: up for a nonzero flag, down for 0. */
LYROBE_API int32_t LYROBE_CALL Volume(uint32_t up);
/* A position step: forward for a nonzero flag, back for 0. */
LYROBE_API int32_t LYROBE_CALL FFwd_Rew(uint32_t forward);
/* Posts the key-down and key-up of one character; nonzero when the key-up was queued. */
LYROBE_API int32_t LYROBE_CALL SendKey(uint32_t character);

/* ---- Status, playlist and sound ------------------------------------------------------- */

/* LyrobeAmpState. */
LYROBE_API LyrobeByte LYROBE_CALL GetAmpState(void);
LYROBE_API int32_t LYROBE_CALL GetSongPos(void);    /* milliseconds, as the player replies */
LYROBE_API int32_t LYROBE_CALL GetSongLength(void); /* as the player replies */
/* Jumps to a time in the current song; true when the player replies 0. */
LYROBE_API LyrobeFlag LYROBE_CALL JumpToTime(int32_t time);
LYROBE_API LyrobeFlag LYROBE_CALL SetSongPos(int32_t time); /* the same as JumpToTime */
LYROBE_API LyrobeFlag LYROBE_CALL GetStereo(void);          /* the stream has 2 channels */
LYROBE_API int32_t LYROBE_CALL GetBitRate(void);
LYROBE_API int32_t LYROBE_CALL GetSampleRate(void);
/* Adds a file name to the playlist, one posted message per character: returns at once. */
LYROBE_API void LYROBE_CALL AddFileToList(LyrobeCountedString file_name);
/* The same messages, each sent and waited for: use it for bulk adds. */
LYROBE_API void LYROBE_CALL AddFileToListNow(LyrobeCountedString file_name);
/* Posts the text exactly as AddFileToList. */
LYROBE_API void LYROBE_CALL ChangeDirectory(LyrobeCountedString directory);
LYROBE_API int32_t LYROBE_CALL DeleteList(void);
LYROBE_API int32_t LYROBE_CALL StartPlay(void);
LYROBE_API int32_t LYROBE_CALL WriteList(void);
LYROBE_API int32_t LYROBE_CALL GetListLength(void);
LYROBE_API int32_t LYROBE_CALL GetPlayListPos(void); /* current entry, from 1 */
LYROBE_API int32_t LYROBE_CALL SetPlayListPos(int32_t position); /* from 1 */
LYROBE_API int32_t LYROBE_CALL SetVolume(uint32_t volume);   /* byte, 0..255 */
LYROBE_API int32_t LYROBE_CALL SetPanning(uint32_t panning); /* byte, 0..255, 127 centre */
LYROBE_API int32_t LYROBE_CALL GetEQ(uint32_t position);     /* byte position; raw reply */
/* Queries the position, then sets it when the value differs; the last reply. */
LYROBE_API int32_t LYROBE_CALL SetEQ(uint32_t position, uint32_t value);
LYROBE_API LyrobeFlag LYROBE_CALL GetEQOn(void);
LYROBE_API void LYROBE_CALL SetEQOn(uint32_t on);
LYROBE_API LyrobeFlag LYROBE_CALL GetEQAutoLoad(void);
LYROBE_API void LYROBE_CALL SetEQAutoLoad(uint32_t on);

/* ---- The player's window -------------------------------------------------------------- */

/* Sets the caption to the text up to its first NUL; NULL gives the empty caption. */
LYROBE_API void LYROBE_CALL SetAmpCaption(LyrobeCountedString caption);
/* Caption into a buffer of LYROBE_CAPTION_SIZE bytes; unused is never read. */
LYROBE_API int32_t LYROBE_CALL GetAmpCaption(char* buffer, int32_t unused);
/* Moves the window's top-left corner; size, stacking and activation unchanged. */
LYROBE_API int32_t LYROBE_CALL SetAmpPos(int32_t x, int32_t y);
/* Left and top edges of the window (0, 0 when they cannot be read). */
LYROBE_API void LYROBE_CALL GetAmpPos(int32_t* x, int32_t* y);
/* LyrobeWindowState 0..2: the ShowWindow result; 3..255 do nothing and return 0. */
LYROBE_API int32_t LYROBE_CALL SetAmpWindowState(uint32_t state);
LYROBE_API LyrobeByte LYROBE_CALL GetAmpWindowState(void); /* LyrobeWindowState */
LYROBE_API LyrobeFlag LYROBE_CALL GetOnTop(void);          /* the window is topmost */
/* Sends the player's always-on-top command, which switches the state. */
LYROBE_API int32_t LYROBE_CALL ChangeAlwaysOnTop(void);
/* Switches always-on-top when it differs from the wanted flag. */
LYROBE_API void LYROBE_CALL SetOnTop(uint32_t on_top);

/* ---- Caller utility ------------------------------------------------------------------- */

/* Time text of a signed millisecond count in a LyrobeTimeFormat; length after the cut. */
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
