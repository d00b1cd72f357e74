// The library's about box.
#include <windows.h>

#include "lyrobe.h"

namespace {

constexpr char kAboutCaption[] = "Velmora Software - Lyrobe DLL";
// Lines are separated by a lone carriage return, with no break after the last line.
constexpr char kAboutText[] =
    "Lyrobe DLL (lyrobeDLL.dll)\r"
    "Remote control of the Winamp media player\r"
    "Version: Updated 15/01/1999 - Winamp v2.09";

}  // namespace

extern "C" int32_t LYROBE_CALL DllAbout() {
  return MessageBoxA(GetDesktopWindow(), kAboutText, kAboutCaption, MB_OK);
}
