// SPDX-License-Identifier: MIT
// get_timezone's platform seams in WebAssembly.  The module has no process
// environment and no zone file of its own: the zone is the JavaScript
// host's, asked at every call through the one function the module imports,
// which the host supplies.  A module runs on one thread, so the lock has
// nothing to exclude.
#include "timezone/tz_platform.h"

// The host's standard-time offset in seconds west of UTC into *seconds;
// 1 when it could tell, 0 when not.
extern "C" int32_t calarith_host_standard_offset(int32_t *seconds)
    __attribute__((import_module("env"),
                   import_name("calarith_host_standard_offset")));

namespace calarith {

void tz_lock() {}
void tz_unlock() {}

// No TZ is read: the host's zone (which Node takes from its own TZ) is the
// answer at every call.
tz_setting tz_setting_at_load() { return {}; }

tz_os_look tz_look_at_os_zone() { return {}; }

bool tz_os_offset(const tz_os_look &, int32_t *offset) {
  int32_t seconds = 0;
  if (calarith_host_standard_offset(&seconds) != 1) return false;
  *offset = seconds;
  return true;
}

}  // namespace calarith
