// SPDX-License-Identifier: MIT
// get_timezone's platform seams on Windows.
#include <windows.h>

#include "timezone/tz_platform.h"

namespace calarith {

namespace {

SRWLOCK lock = SRWLOCK_INIT;
tz_setting load_time_setting;  // written once, while the library loads

// Reads the process environment block, in which names are compared without
// regard to case; "=C:=C:\" style entries never match.  The block is read
// in UTF-16, so that TZ means what its UTF-8 bytes mean on Linux, not what
// the process's ANSI code page makes of it.  Runs when the library is
// loaded (for the DLL, the C runtime runs it before DllMain).
__attribute__((constructor)) void take_snapshot() {
  wchar_t *block = GetEnvironmentStringsW();
  if (block == nullptr) return;  // no environment: as without TZ
  const wchar_t *value = nullptr;
  for (const wchar_t *entry = block; *entry != 0; entry += lstrlenW(entry) + 1)
    if ((value = tz_value_of_entry(entry)) != nullptr) break;
  load_time_setting = tz_setting_of_utf16(value);
  FreeEnvironmentStringsW(block);
}

}  // namespace

void tz_lock() { AcquireSRWLockExclusive(&lock); }
void tz_unlock() { ReleaseSRWLockExclusive(&lock); }

tz_setting tz_setting_at_load() { return load_time_setting; }

// Windows asks the system on every call: nothing to look at first.
tz_os_look tz_look_at_os_zone() { return {}; }

// The bias in minutes, plus the standard bias when the zone has a date for
// the change to standard time; the daylight bias is never used.
bool tz_os_offset(const tz_os_look &, int32_t *offset) {
  TIME_ZONE_INFORMATION info;
  if (GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return false;
  int64_t bias = info.Bias;
  if (info.StandardDate.wMonth != 0) bias += info.StandardBias;
  *offset = static_cast<int32_t>(bias * 60);
  return true;
}

}  // namespace calarith
