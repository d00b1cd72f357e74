/* A C host that links against the import library liblyrobeDLL.a (no LoadLibrary) and calls
 * the exports by name against a running stand-in player. The suite script starts the stand-in
 * with --version 8198 and an empty playlist; this program closes it at the end. Prints one
 * line per check and exits 1 when any fails. */
#define LYROBE_API __declspec(dllimport) /* call through the import table */
#include "lyrobe.h"

#include <stdio.h>
#include <string.h>

#include "host_checks.h"

/* Takes the linked exports through one scripted session whose steps build on each other: the
   version and text functions, a two-entry list, playback, equaliser and window settings, then the
   close. The check functions build each line in a buffer of fixed size, hand it to host_put and
   count failures in host_failures, which decides the exit code. A failed check does not stop the
   run; only a counted string that could not be built ends it early. Moving a step can break later
   checks, since many read the state an earlier call left. */
static void host_put(const char* text) { fputs(text, stdout); }

int main(void) {
  char text[LYROBE_CAPTION_SIZE];
  /* The path "C:\music\one.mp3" is exactly 16 characters, so a longer one needs a larger count
     here. */
  unsigned char one[LYROBE_COUNTED_STRING_SIZE(16)], two[LYROBE_COUNTED_STRING_SIZE(16)];
  unsigned char caption[LYROBE_COUNTED_STRING_SIZE(32)], before[sizeof one];
  LyrobeCountedString first, second, title;
  int32_t x = 0, y = 0;
  HWND window;
  int i;

  /* Unbuffered, so lines already printed survive if a later call crashes the process. */
  setvbuf(stdout, NULL, _IONBF, 0);
  check_import_table();

  check_int("FindWinamp finds the stand-in", 1, find_player());
  /* Looked up by window class, apart from the DLL, and kept to the end to watch the close and to
     compare with the stored handle. */
  window = FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, NULL);
  check_int("WinampWindow is the stand-in's window", (long long)(uintptr_t)window,
            (long long)(uintptr_t)WinampWindow());
  check_int("AmpFound", 1, AmpFound());
  check_int("GetIsWinamp", 1, GetIsWinamp());
  check_int("GetVersion (the export named GetVersion)", 8198, LyrobeGetVersion());
  /* The limit and the returned length both leave out the terminator, hence the size minus 1. */
  check_int("GetVersionStr returns the length", 4, GetVersionStr(text, LYROBE_VERSION_TEXT_SIZE - 1));
  check_text("GetVersionStr names version 8198", "2.06", text);
  /* 51 characters of fixed text and the 4 digits of 5810 make 55. */
  check_int("ConvVersion of 5810 returns 55", 55, ConvVersion(5810, text, 100));
  check_text("ConvVersion of 5810 gives the default text",
             "Not known winamp version, but still valid Winamp...5810", text);
  /* 3723456 ms is 1 h, 2 min, 3 s and 456 ms. */
  check_int("IntToTimeStr format 0 returns 12", 12,
            IntToTimeStr(3723456, LYROBE_TIME_HMS_MS, text, LYROBE_TIME_TEXT_SIZE - 1));
  check_text("IntToTimeStr format 0", "01:02:03.456", text);
  /* Minutes do not roll over into hours here: 3723 s is 62 min 3 s, and the sign takes one of the
     three places. */
  check_int("IntToTimeStr format 2, MaxLen 3", 3, IntToTimeStr(-3723456, LYROBE_TIME_MIN_SEC, text, 3));
  check_text("IntToTimeStr format 2, cut to 3", "-62", text);
  check_int("ShiftToKeyType: Shift wins over Ctrl", LYROBE_KEY_SHIFT,
            ShiftToKeyType(LYROBE_MODIFIER_SHIFT | LYROBE_MODIFIER_CTRL));

  /* Counted strings: an owned one and a constant one (reference count -1). */
  first = lyrobe_counted_string(one, sizeof one, "C:\\music\\one.mp3", -1, 1);
  second = lyrobe_counted_string(two, sizeof two, "two.mp3", 7, -1);
  /* The refused call names the storage second already lives in, so it must write nothing there:
     second is added to the list below. */
  check_int("lyrobe_counted_string refuses too small storage", 1,
            lyrobe_counted_string(two, 20, "two.mp3", 8, 1) == NULL);
  check_int("lyrobe_counted_string built both strings", 1, first != NULL && second != NULL);
  if (!first || !second) return 1;
  memcpy(before, one, sizeof one);
  check_int("DeleteList", 0, DeleteList());
  AddFileToListNow(first);
  AddFileToListNow(second);
  check_int("AddFileToListNow leaves the counted string as it was", 0,
            memcmp(before, one, sizeof one));
  check_int("GetListLength after two AddFileToListNow", 2, GetListLength());
  check_int("GetPlayListPos starts at entry 1", 1, GetPlayListPos());
  SetPlayListPos(2);
  check_int("SetPlayListPos 2", 2, GetPlayListPos());

  Play();
  check_int("Play: GetAmpState is playing", LYROBE_AMP_PLAYING, GetAmpState());
  Pause();
  check_int("Pause: GetAmpState is paused", LYROBE_AMP_PAUSED, GetAmpState());
  Stop();
  check_int("Stop: GetAmpState is stopped", LYROBE_AMP_STOPPED, GetAmpState());
  /* Follows Stop, so the playing state can only come from this button press. */
  PressButton(LYROBE_BUTTON_PLAY, LYROBE_KEY_SHIFT);
  check_int("PressButton play with Shift plays", LYROBE_AMP_PLAYING, GetAmpState());
  Stop();
  check_int("JumpToTime inside the song", 1, JumpToTime(60000));
  check_int("GetSongPos after the jump", 60000, GetSongPos());
  check_int("JumpToTime beyond the song is refused", 0, JumpToTime(999999));
  check_int("GetSongLength", 215000, GetSongLength());
  check_int("GetStereo", 1, GetStereo());
  check_int("GetSampleRate", 44, GetSampleRate());
  check_int("GetBitRate", 128, GetBitRate());

  check_int("SetVolume replies 0", 0, SetVolume(180));
  SetEQ(3, 40);
  check_int("SetEQ then GetEQ", 40, GetEQ(3));
  SetEQOn(1);
  check_int("SetEQOn 1", 1, GetEQOn());
  SetEQAutoLoad(0);
  check_int("SetEQAutoLoad 0", 0, GetEQAutoLoad());

  title = lyrobe_counted_string(caption, sizeof caption, "C host at work", -1, 1);
  SetAmpCaption(title);
  /* A limit of 0 still delivers all 14 characters, so it does not mean an empty result. */
  check_int("GetAmpCaption returns the length", 14, GetAmpCaption(text, 0));
  check_text("SetAmpCaption with a counted string", "C host at work", text);
  check_int("SetAmpPos succeeds", 1, SetAmpPos(-20, 35) != 0);
  GetAmpPos(&x, &y);
  check_int("GetAmpPos x", -20, x);
  check_int("GetAmpPos y", 35, y);
  SetOnTop(1);
  check_int("SetOnTop 1", 1, GetOnTop());
  SetOnTop(0);
  check_int("SetOnTop 0", 0, GetOnTop());
  check_int("GetAmpWindowState", LYROBE_WINDOW_NORMAL, GetAmpWindowState());

  /* The stand-in closes on WM_CLOSE; afterwards the stored handle is stale. */
  CloseWinAmp();
  /* Waits at most 100 times 50 ms, about 5 s, for the window to go. */
  for (i = 0; i < 100 && IsWindow(window); ++i) Sleep(50);
  check_int("CloseWinAmp closes the stand-in", 0, IsWindow(window));
  /* AmpFound tells whether the player is there; a nonzero WinampWindow does not. */
  check_int("AmpFound after the close", 0, AmpFound());
  check_int("WinampWindow keeps the old handle", (long long)(uintptr_t)window,
            (long long)(uintptr_t)WinampWindow());

  printf("%s: %d failure(s)\n", host_failures ? "FAILED" : "passed", host_failures);
  return host_failures ? 1 : 0;
}
