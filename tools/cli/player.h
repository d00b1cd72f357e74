// The DLL as lyrobe.exe uses it: loaded from the program's own folder with LoadLibrary, as a
// host does, every export in one table; and the few reads that several commands share. Text
// from the player is decoded from the ANSI code page here, where it is read.
#pragma once

#include <string>
#include <vector>

#include "format.h"
#include "lyrobe.h"

namespace lyrobe_cli {

// Loads lyrobeDLL.dll from the folder of lyrobe.exe. On failure sets *error to one line.
bool LoadLyrobe(LyrobeExports* x, std::string* error);

// A counted string of bytes for the player (already in its code page), built with the
// header's helper in storage that lives as long as this.
class CountedArg {
 public:
  explicit CountedArg(const std::string& ansi);
  LyrobeCountedString get() const { return chars_; }

 private:
  std::vector<unsigned char> storage_;
  LyrobeCountedString chars_;
};

std::string TimeText(const LyrobeExports& x, int32_t ms, uint32_t format);
std::string Caption(const LyrobeExports& x);  // UTF-8
Status ReadStatus(const LyrobeExports& x);

// A window handle as lyrobe prints it: "0x0001002A".
std::string HandleText(HWND window);

// A file or directory name as the player is to receive it: a relative name made absolute
// against the current folder (GetFullPathNameW), in the ANSI code page; where the code page
// cannot hold it, its short (8.3) name when that one fits. False, with *error set to the usage
// error, when neither does.
struct PlayerName {
  std::string shown;  // UTF-8, the full name
  std::string ansi;   // what the player receives
};
bool NameForPlayer(const std::string& utf8, size_t position, PlayerName* name,
                   std::string* error);

// The message for FindWinamp's failure: no window, or a window that did not answer.
std::string NoPlayerMessage(const LyrobeExports& x);

// Until a window of the player's class answers the version question, one question at a time
// (a window that is slow to answer gets no second question while the first is waiting), then
// the discovery; at most limitMs milliseconds. True when the player was found; otherwise
// *window is the window that did not answer, or null.
bool WaitForPlayer(const LyrobeExports& x, uint32_t limitMs, HWND* window);

}  // namespace lyrobe_cli
