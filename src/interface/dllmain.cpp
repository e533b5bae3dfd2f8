// Entry point of the Windows DLL.  The C runtime has initialised itself when
// this runs.  The only work is the snapshot of TZ, which must be taken while
// the library loads and can never fail the load.
#include <windows.h>

#include "interface/tz_platform.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) calarith::tz_take_snapshot();
  return TRUE;
}
