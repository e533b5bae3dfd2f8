// SPDX-License-Identifier: MIT
// The platform seams of get_timezone: the lock, the load-time environment
// snapshot, and the operating system's zone.  One implementation per
// platform: tz_linux.cpp, tz_windows.cpp.
#ifndef CALARITH_TIMEZONE_TZ_PLATFORM_H
#define CALARITH_TIMEZONE_TZ_PLATFORM_H

#include <cstdint>

#include "timezone/tz_text.h"

namespace calarith {

void tz_lock();
void tz_unlock();

// The setting that TZ gave when the library was loaded: each platform takes
// it in a load-time initialiser, which the C runtime runs before the host
// can call anything (for the DLL, before DllMain).
tz_setting tz_setting_at_load();

// The operating system's standard-time offset, daylight saving never
// included; false when the query fails.
bool tz_os_offset(int32_t *offset);

}  // namespace calarith

#endif
