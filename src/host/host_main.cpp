// The entry point of lyrobeHost.dll. Nothing is waited for when the process ends or the
// library is unloaded: threads still blocked in a player are left as they are (each holds a
// reference on this module, worker_pool.h), and no state is torn down.
#include <windows.h>

#include "host/host_handle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return lyrobe_host::InitDetails() ? TRUE : FALSE;
    case DLL_THREAD_DETACH:
      lyrobe_host::ForgetThreadDetail();
      break;
    default:
      break;
  }
  return TRUE;
}
