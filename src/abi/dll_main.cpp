// The module's entry point. Loading, unloading and thread attach/detach do nothing: both
// library-wide variables start at zero, and nothing is searched, sent or shown.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
