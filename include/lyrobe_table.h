/*
 * lyrobe_table.h: the export contract of lyrobeDLL.dll as data: the one export table
 * (LYROBE_EXPORTS), LYROBE_EXPORT_COUNT, the buffer sizes, the constants of the arguments and
 * results, and the result and argument types the table names. It includes no Windows header,
 * so that any C or C++ file can expand the table: the library's pure core, generators of the
 * module definitions and of other languages' declarations, and tools. Hosts include lyrobe.h,
 * which includes this file and adds the declarations, the pointer types and the loader.
 *
 * Compiles as C99 and later and as C++; needs only <stdint.h>.
 */
#ifndef LYROBE_TABLE_H
#define LYROBE_TABLE_H

#include <stdint.h>

#define LYROBE_DLL_NAME "lyrobeDLL.dll"
#define LYROBE_PLAYER_WINDOW_CLASS "Winamp v1.x"
#define LYROBE_EXPORT_COUNT 67

/* Buffer sizes, the NUL included. */
#define LYROBE_TIME_TEXT_SIZE 15    /* any IntToTimeStr text (at most 14 characters) */
#define LYROBE_VERSION_TEXT_SIZE 57 /* any ConvVersion / GetVersionStr text (at most 56) */
#define LYROBE_CAPTION_SIZE 255     /* GetAmpCaption's buffer (at most 254 characters) */

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LYROBE_BUILDING_DLL
typedef unsigned char LyrobeFlag; /* truth value in the low 8 bits of the result */
typedef unsigned char LyrobeByte; /* small number in the low 8 bits of the result */
#else
/* The library's side of the same result register: it writes all 32 bits, a clean 0 or 1 for
 * a flag and a byte zero-extended, of which hosts read the low 8. */
typedef int32_t LyrobeFlag;
typedef uint32_t LyrobeByte;
#endif
/* The player's main window handle, WinampWindow's result: HWND where <windows.h> is seen
 * (lyrobe.h says so before it includes this file), otherwise the same pointer type, named. */
#ifndef LYROBE_WINDOW_DEFINED
#define LYROBE_WINDOW_DEFINED
typedef struct HWND__* LyrobeWindow;
#endif

/* A counted string, as the four text exports take it: a pointer to its first character, of a
 * type of its own so that a plain char* does not pass for one (an error in C++, a diagnostic
 * in C). Only lyrobe_counted_string makes one; NULL is the empty string. The struct is never
 * defined: the pointer is all there is. */
typedef const struct LyrobeCountedChars* LyrobeCountedString;

/* Transport buttons (PressButton's first argument). */
enum LyrobeButton {
  LYROBE_BUTTON_PREVIOUS = 1,
  LYROBE_BUTTON_PLAY = 2,
  LYROBE_BUTTON_PAUSE = 3,
  LYROBE_BUTTON_STOP = 4,
  LYROBE_BUTTON_NEXT = 5
};

/* KeyType: the variant of a button (PressButton's second argument, ShiftToKeyType's result). */
enum LyrobeKeyType { LYROBE_KEY_PLAIN = 0, LYROBE_KEY_CTRL = 1, LYROBE_KEY_SHIFT = 2 };

/* Modifier bits of ShiftToKeyType's argument; Shift wins when both are set. */
enum LyrobeModifier { LYROBE_MODIFIER_SHIFT = 1, LYROBE_MODIFIER_CTRL = 4 };

/* AmpState: GetAmpState's result. */
enum LyrobeAmpState {
  LYROBE_AMP_PLAYING = 0,
  LYROBE_AMP_PAUSED = 1,
  LYROBE_AMP_STOPPED = 2, /* also the answer when no player window is there */
  LYROBE_AMP_OTHER = 3
};

/* AmpWindowState: SetAmpWindowState's argument and GetAmpWindowState's result. */
enum LyrobeWindowState {
  LYROBE_WINDOW_NORMAL = 0,
  LYROBE_WINDOW_MAXIMIZED = 1,
  LYROBE_WINDOW_MINIMIZED = 2
};

/* IntToTimeStr formats; 4..255 give the empty text. */
enum LyrobeTimeFormat {
  LYROBE_TIME_HMS_MS = 0,     /* HH:MM:SS.mmm  (all hour digits when 100 or more) */
  LYROBE_TIME_MIN_SEC_MS = 1, /* M:SS.mmm      (total minutes) */
  LYROBE_TIME_MIN_SEC = 2,    /* M:SS          (milliseconds dropped, not rounded) */
  LYROBE_TIME_SEC_MS = 3      /* S.mmm         (total seconds) */
};

/* Equaliser positions of the two switches (GetEQ/SetEQ); the others are the player's bands. */
enum LyrobeEqPosition { LYROBE_EQ_POS_ON = 11, LYROBE_EQ_POS_AUTOLOAD = 12 };

/* The one table of the export contract, in ordinal order:
 *   X(result, export name, C name, ordinal, 32-bit argument bytes, parameter list)
 * The result type is the result kind (int32_t, LyrobeFlag, LyrobeByte, LyrobeWindow, void). The C name
 * differs from the export name only for GetVersion (LyrobeGetVersion, clear of kernel32's).
 * Argument bytes are what a 32-bit stdcall callee removes from the stack (4 per slot). The
 * library's .def files are generated from this table; lyrobe.h's declarations (each compiled
 * against its row), the Pascal unit's declarations and the export table and index of
 * docs/reference.md are checked against it by tests. */
#define LYROBE_EXPORTS(X)                                                        \
  X(int32_t, DllAbout, DllAbout, 1, 0, (void))                                          \
  X(LyrobeFlag, AmpFound, AmpFound, 2, 0, (void))                                       \
  X(LyrobeWindow, WinampWindow, WinampWindow, 3, 0, (void))                             \
  X(LyrobeFlag, AltDown, AltDown, 4, 0, (void))                                         \
  X(LyrobeFlag, CtrlDown, CtrlDown, 5, 0, (void))                                       \
  X(LyrobeFlag, ShiftDown, ShiftDown, 6, 0, (void))                                     \
  X(LyrobeByte, ShiftToKeyType, ShiftToKeyType, 7, 4, (uint32_t))                       \
  X(int32_t, IntToTimeStr, IntToTimeStr, 8, 16, (int32_t, uint32_t, char*, int32_t))    \
  X(int32_t, GetSampleRate, GetSampleRate, 9, 0, (void))                                \
  X(int32_t, GetBitRate, GetBitRate, 10, 0, (void))                                     \
  X(LyrobeFlag, GetStereo, GetStereo, 11, 0, (void))                                    \
  X(int32_t, SetEQ, SetEQ, 12, 8, (uint32_t, uint32_t))                                 \
  X(int32_t, GetEQ, GetEQ, 13, 4, (uint32_t))                                           \
  X(void, SetEQAutoLoad, SetEQAutoLoad, 14, 4, (uint32_t))                              \
  X(LyrobeFlag, GetEQAutoLoad, GetEQAutoLoad, 15, 0, (void))                            \
  X(void, SetEQOn, SetEQOn, 16, 4, (uint32_t))                                          \
  X(LyrobeFlag, GetEQOn, GetEQOn, 17, 0, (void))                                        \
  X(int32_t, SetPanning, SetPanning, 18, 4, (uint32_t))                                 \
  X(int32_t, SetVolume, SetVolume, 19, 4, (uint32_t))                                   \
  X(int32_t, GetPlayListPos, GetPlayListPos, 20, 0, (void))                             \
  X(int32_t, SetPlayListPos, SetPlayListPos, 21, 4, (int32_t))                          \
  X(int32_t, GetListLength, GetListLength, 22, 0, (void))                               \
  X(int32_t, CloseWinAmp, CloseWinAmp, 23, 0, (void))                                   \
  X(LyrobeFlag, StartWinampAndWait, StartWinampAndWait, 24, 0, (void))                  \
  X(LyrobeFlag, StartWinamp, StartWinamp, 25, 0, (void))                                \
  X(LyrobeFlag, OpenWinampFile, OpenWinampFile, 26, 4, (const char*))                   \
  X(LyrobeFlag, FindWinamp, FindWinamp, 27, 0, (void))                                  \
  X(int32_t, ConvVersion, ConvVersion, 28, 12, (uint32_t, char*, int32_t))              \
  X(int32_t, GetVersionStr, GetVersionStr, 29, 8, (char*, int32_t))                     \
  X(int32_t, GetVersion, LyrobeGetVersion, 30, 0, (void))                               \
  X(int32_t, PressButton, PressButton, 31, 8, (uint32_t, uint32_t))                     \
  X(int32_t, Previous, Previous, 32, 0, (void))                                         \
  X(int32_t, Next, Next, 33, 0, (void))                                                 \
  X(int32_t, Stop, Stop, 34, 0, (void))                                                 \
  X(int32_t, Pause, Pause, 35, 0, (void))                                               \
  X(int32_t, PlayLater, PlayLater, 36, 0, (void))                                       \
  X(int32_t, Play, Play, 37, 0, (void))                                                 \
  X(int32_t, SendKey, SendKey, 38, 4, (uint32_t))                                       \
  X(int32_t, AboutBox, AboutBox, 39, 0, (void))                                         \
  X(int32_t, ChangeAlwaysOnTop, ChangeAlwaysOnTop, 40, 0, (void))                       \
  X(int32_t, FFwd_Rew, FFwd_Rew, 41, 4, (uint32_t))                                     \
  X(int32_t, Volume, Volume, 42, 4, (uint32_t))                                         \
  X(int32_t, PlayListWindow, PlayListWindow, 43, 0, (void))                             \
  X(int32_t, EQWindow, EQWindow, 44, 0, (void))                                         \
  X(int32_t, PrefBox, PrefBox, 45, 0, (void))                                           \
  X(int32_t, LoadFileBox, LoadFileBox, 46, 0, (void))                                   \
  X(int32_t, ForcePrevSong, ForcePrevSong, 47, 0, (void))                               \
  X(int32_t, WriteList, WriteList, 48, 0, (void))                                       \
  X(LyrobeFlag, GetIsWinamp, GetIsWinamp, 49, 0, (void))                                \
  X(LyrobeByte, GetAmpWindowState, GetAmpWindowState, 50, 0, (void))                    \
  X(int32_t, SetAmpWindowState, SetAmpWindowState, 51, 4, (uint32_t))                   \
  X(void, GetAmpPos, GetAmpPos, 52, 8, (int32_t*, int32_t*))                            \
  X(int32_t, SetAmpPos, SetAmpPos, 53, 8, (int32_t, int32_t))                           \
  X(int32_t, GetAmpCaption, GetAmpCaption, 54, 8, (char*, int32_t))                     \
  X(void, SetAmpCaption, SetAmpCaption, 55, 4, (LyrobeCountedString))                   \
  X(LyrobeFlag, GetOnTop, GetOnTop, 56, 0, (void))                                      \
  X(void, SetOnTop, SetOnTop, 57, 4, (uint32_t))                                        \
  X(int32_t, GetSongLength, GetSongLength, 58, 0, (void))                               \
  X(LyrobeFlag, SetSongPos, SetSongPos, 59, 4, (int32_t))                               \
  X(int32_t, GetSongPos, GetSongPos, 60, 0, (void))                                     \
  X(LyrobeFlag, JumpToTime, JumpToTime, 61, 4, (int32_t))                               \
  X(LyrobeByte, GetAmpState, GetAmpState, 62, 0, (void))                                \
  X(void, ChangeDirectory, ChangeDirectory, 63, 4, (LyrobeCountedString))               \
  X(int32_t, StartPlay, StartPlay, 64, 0, (void))                                       \
  X(int32_t, DeleteList, DeleteList, 65, 0, (void))                                     \
  X(void, AddFileToListNow, AddFileToListNow, 66, 4, (LyrobeCountedString))             \
  X(void, AddFileToList, AddFileToList, 67, 4, (LyrobeCountedString))

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LYROBE_TABLE_H */
