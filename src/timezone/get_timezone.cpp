// SPDX-License-Identifier: MIT
// Offset of local standard time from UTC, in seconds, positive west.
#include "calarith.h"
#include "timezone/tz_platform.h"

namespace {

// The offset the last call left, guarded by tz_lock.
int32_t current_offset = calarith::tz_initial_offset;

}  // namespace

extern "C" int32_t CALARITH_CALL get_timezone(void) {
  using namespace calarith;
  const tz_setting setting = tz_setting_at_load();
  const bool ask_os = setting.kind == tz_setting::absent;
  const tz_os_look look = ask_os ? tz_look_at_os_zone() : tz_os_look{};
  tz_lock();
  int32_t os_offset = 0;
  const bool os_ok = ask_os && tz_os_offset(look, &os_offset);
  current_offset = tz_next_offset(current_offset, setting, os_ok, os_offset);
  const int32_t result = current_offset;
  tz_unlock();
  return result;
}
