// The platform seams of get_timezone: the lock, the load-time environment
// snapshot, and the operating system's zone.  One implementation per
// platform: tz_windows.cpp, tz_posix.cpp.
#ifndef CALARITH_INTERFACE_TZ_PLATFORM_H
#define CALARITH_INTERFACE_TZ_PLATFORM_H

#include <cstdint>

#include "interface/tz_rules.h"

namespace calarith {

void tz_lock();
void tz_unlock();

// The setting that TZ gave when the library was loaded.
tz_setting tz_load_time_setting();

// The operating system's standard-time offset, daylight saving never
// included; false when the query fails.
bool tz_os_offset(int32_t *offset);

// Takes the environment snapshot; run once while the library loads (from the
// DLL's process attach on Windows, a load-time initialiser elsewhere).
void tz_take_snapshot();

}  // namespace calarith

#endif
