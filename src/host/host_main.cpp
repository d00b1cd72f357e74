// The entry point of lyrobeHost.dll. Nothing is waited for when the process ends or the
// library is unloaded: threads still blocked in a player are left as they are (each holds a
// reference on this module, worker_pool.h), and no state is torn down.
#include <windows.h>

#include "host/host_handle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return lyrobe_host::InitDetails() ? TRUE : FALSE;
    case DLL_THREAD_DETACH:
      lyrobe_host::ForgetThreadDetail();
      break;
    case DLL_PROCESS_DETACH:
      // Unloaded by FreeLibrary (not the process's end): no thread of the library's is left,
      // since each holds a reference. The calling thread's detail goes with the index.
      if (!reserved) {
        lyrobe_host::ForgetThreadDetail();
        lyrobe_host::FreeDetails();
      }
      break;
    default:
      break;
  }
  return TRUE;
}
