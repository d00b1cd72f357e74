// The DLL as lyrobe.exe uses it: loaded from the program's own folder with LoadLibrary, as a
// host does, every export in one table; and the few reads that several commands share.
#pragma once

#include <string>
#include <vector>

#include "format.h"
#include "lyrobe.h"

namespace lyrobe_cli {

// Loads lyrobeDLL.dll from the folder of lyrobe.exe. On failure sets *error to one line.
bool LoadLyrobe(LyrobeExports* x, std::string* error);

// A counted string built with the header's helper in storage that lives as long as this.
class CountedArg {
 public:
  explicit CountedArg(const std::string& text);
  LyrobeCountedString get() const { return chars_; }

 private:
  std::vector<unsigned char> storage_;
  LyrobeCountedString chars_;
};

std::string TimeText(const LyrobeExports& x, int32_t ms, uint32_t format);
std::string Caption(const LyrobeExports& x);
Status ReadStatus(const LyrobeExports& x);

// A window handle as lyrobe prints it: "0x0001002A".
std::string HandleText(HWND window);

// The name as the player is to see it: a relative name made absolute against the current folder
// (GetFullPathNameA), anything else unchanged.
std::string FullPath(const std::string& name);

// The message for FindWinamp's failure: no window, or a window that did not answer.
std::string NoPlayerMessage(const LyrobeExports& x);

}  // namespace lyrobe_cli
