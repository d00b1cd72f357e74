/* A C host built the MSVC way: compiled by clang for i686-pc-windows-msvc, linked by lld-link
 * with lyrobeDLL.lib (COFF import library) and no C runtime of any toolchain (its own entry
 * point, its own memcpy/memset/strlen, output through WriteFile). It takes every export's
 * address through the import table, calls exports of every result kind by name, and loads the
 * DLL a second way with lyrobe_load_exports. The suite starts the stand-in with --version 8198
 * and an empty playlist; this program closes it at the end. One PASS/FAIL line per check. */
#define LYROBE_API __declspec(dllimport) /* call through the import table */
#include "lyrobe.h"

#include "no_runtime.h" /* memcpy, memset, strlen, memcmp, host_put */
#include "host_checks.h"

/* The same DLL through the run-time table, members named as the linked functions. */
static void check_loaded_table(void) {
  LyrobeExports x;
  char text[LYROBE_VERSION_TEXT_SIZE];
  HMODULE dll = LoadLibraryA(LYROBE_DLL_NAME);
  const int found = lyrobe_load_exports(dll, &x);
  check_int("lyrobe_load_exports finds all 67 exports", LYROBE_EXPORT_COUNT, found);
  if (found != LYROBE_EXPORT_COUNT) return;
  check_int("table: LyrobeGetVersion", 8198, x.LyrobeGetVersion());
  check_int("table: the same function as the linked one", 1,
            (void*)x.LyrobeGetVersion == (void*)&LyrobeGetVersion);
  check_int("table: ConvVersion returns the length", 4, x.ConvVersion(8198, text, 100));
  check_text("table: ConvVersion names 8198", "2.06", text);
  FreeLibrary(dll);
}

void HostMain(void) {
  char text[LYROBE_CAPTION_SIZE];
  unsigned char one[LYROBE_COUNTED_STRING_SIZE(16)], caption[LYROBE_COUNTED_STRING_SIZE(32)];
  LyrobeCountedString first, title;
  int32_t x = 0, y = 0;
  HWND window;
  int i;

  check_import_table();
  /* kernel32's own GetVersion is still kernel32's: the linked LyrobeGetVersion is not it. */
  check_int("LyrobeGetVersion is not kernel32's GetVersion", 1,
            (FARPROC)GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetVersion") !=
                GetProcAddress(GetModuleHandleA(LYROBE_DLL_NAME), "GetVersion"));

  /* Before a discovery the stored handle is null: a query answers 0, and the platform's last
   * error says why (1400, ERROR_INVALID_WINDOW_HANDLE). */
  SetLastError(0);
  check_int("GetSongPos without a player answers 0", 0, GetSongPos());
  check_int("and the last error is 1400", ERROR_INVALID_WINDOW_HANDLE, (long)GetLastError());

  /* Flags, a window handle, and the export named GetVersion. */
  check_int("FindWinamp finds the stand-in", 1, find_player());
  window = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, NULL);
  check_int("WinampWindow is the stand-in's window", (long)(uintptr_t)window,
            (long)(uintptr_t)WinampWindow());
  check_int("AmpFound", 1, AmpFound());
  check_int("LyrobeGetVersion (the export GetVersion)", 8198, LyrobeGetVersion());
  check_loaded_table();

  /* Text buffers. */
  check_int("GetVersionStr returns the length", 4, GetVersionStr(text, LYROBE_VERSION_TEXT_SIZE - 1));
  check_text("GetVersionStr names version 8198", "2.06", text);
  check_int("IntToTimeStr format 0 returns 12", 12,
            IntToTimeStr(3723456, LYROBE_TIME_HMS_MS, text, LYROBE_TIME_TEXT_SIZE - 1));
  check_text("IntToTimeStr format 0", "01:02:03.456", text);

  /* A byte result. */
  check_int("ShiftToKeyType: Shift wins over Ctrl", LYROBE_KEY_SHIFT,
            ShiftToKeyType(LYROBE_MODIFIER_SHIFT | LYROBE_MODIFIER_CTRL));

  /* Counted strings into void exports, and int32 replies. */
  first = lyrobe_counted_string(one, sizeof one, "C:\\music\\one.mp3", -1, 1);
  check_int("lyrobe_counted_string builds the string", 1, first != NULL);
  if (!first) ExitProcess(1);
  check_int("DeleteList", 0, DeleteList());
  AddFileToListNow(first);
  check_int("GetListLength after AddFileToListNow", 1, GetListLength());
  Play();
  check_int("Play: GetAmpState is playing", LYROBE_AMP_PLAYING, GetAmpState());
  Stop();
  check_int("Stop: GetAmpState is stopped", LYROBE_AMP_STOPPED, GetAmpState());
  check_int("JumpToTime inside the song", 1, JumpToTime(60000));
  check_int("GetSongPos after the jump", 60000, GetSongPos());
  check_int("GetSongLength", 215000, GetSongLength());
  SetEQ(3, 40);
  check_int("SetEQ then GetEQ", 40, GetEQ(3));

  /* The window: a counted caption, pointer results, a flag. */
  title = lyrobe_counted_string(caption, sizeof caption, "MSVC host at work", -1, 1);
  SetAmpCaption(title);
  check_int("GetAmpCaption returns the length", 17, GetAmpCaption(text, 0));
  check_text("SetAmpCaption with a counted string", "MSVC host at work", text);
  check_int("SetAmpPos succeeds", 1, SetAmpPos(-20, 35) != 0);
  GetAmpPos(&x, &y);
  check_int("GetAmpPos x", -20, x);
  check_int("GetAmpPos y", 35, y);
  SetOnTop(1);
  check_int("SetOnTop 1", 1, GetOnTop());

  /* The stand-in closes on WM_CLOSE. */
  CloseWinAmp();
  for (i = 0; i < 100 && IsWindow(window); ++i) Sleep(50);
  check_int("CloseWinAmp closes the stand-in", 0, IsWindow(window));
  check_int("AmpFound after the close", 0, AmpFound());
  SetLastError(0);
  check_int("GetSongPos with the stale handle answers 0", 0, GetSongPos());
  check_int("and the last error is 1400", ERROR_INVALID_WINDOW_HANDLE, (long)GetLastError());

  host_put(host_failures ? "msvc_host: FAILED\r\n" : "msvc_host: all checks passed\r\n");
  ExitProcess(host_failures ? 1 : 0);
}
