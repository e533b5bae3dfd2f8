// SPDX-License-Identifier: MIT
// The platform seams of get_timezone: the lock, the load-time environment
// snapshot, and the operating system's zone.  One implementation per
// platform: tz_linux.cpp, tz_windows.cpp, tz_js.cpp (WebAssembly, where
// the JavaScript host is the operating system).
#ifndef CALARITH_TIMEZONE_TZ_PLATFORM_H
#define CALARITH_TIMEZONE_TZ_PLATFORM_H

#include <cstdint>
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#endif

#include "timezone/tz_text.h"

namespace calarith {

void tz_lock();
void tz_unlock();

// The setting that TZ gave when the library was loaded: each platform takes
// it in a load-time initialiser, which the C runtime runs before the host
// can call anything (for the DLL, before DllMain).
tz_setting tz_setting_at_load();

// A first look at the operating system's zone, taken without the lock so
// that concurrent calls overlap in it: on Linux one stat of /etc/localtime,
// which tells whether the zone file changed since the last call.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
struct tz_os_look {};
#else
struct tz_os_look {
  bool found;
  struct stat file;
};
#endif
tz_os_look tz_look_at_os_zone();

// The operating system's standard-time offset, daylight saving never
// included, given the look; false when the query fails.  Called under the
// lock.
bool tz_os_offset(const tz_os_look &look, int32_t *offset);

}  // namespace calarith

#endif
