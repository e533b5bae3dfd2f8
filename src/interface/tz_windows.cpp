// get_timezone's platform seams on Windows.
#include <windows.h>

#include "interface/tz_platform.h"

namespace calarith {

namespace {

SRWLOCK lock = SRWLOCK_INIT;
tz_setting load_time_setting;  // written once, at process attach

}  // namespace

void tz_lock() { AcquireSRWLockExclusive(&lock); }
void tz_unlock() { ReleaseSRWLockExclusive(&lock); }

tz_setting tz_load_time_setting() { return load_time_setting; }

// Reads the process environment block, in which names are compared without
// regard to case; "=C:=C:\" style entries never match.
void tz_take_snapshot() {
  char *block = GetEnvironmentStringsA();
  if (block == nullptr) return;  // no environment: as without TZ
  const char *value = nullptr;
  for (const char *entry = block; *entry != '\0'; entry += lstrlenA(entry) + 1)
    if ((value = tz_value_of_entry(entry)) != nullptr) break;
  load_time_setting = tz_setting_of(value);
  FreeEnvironmentStringsA(block);
}

// The bias in minutes, plus the standard bias when the zone has a date for
// the change to standard time; the daylight bias is never used.
bool tz_os_offset(int32_t *offset) {
  TIME_ZONE_INFORMATION info;
  if (GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return false;
  int64_t bias = info.Bias;
  if (info.StandardDate.wMonth != 0) bias += info.StandardBias;
  *offset = static_cast<int32_t>(bias * 60);
  return true;
}

}  // namespace calarith
