// SPDX-License-Identifier: MIT
// Entry point of the Windows DLL.  The C runtime has initialised itself, and
// run the library's load-time initialisers, before this runs; the library
// has nothing of its own to set up or tear down, so every notification
// succeeds and does nothing.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
