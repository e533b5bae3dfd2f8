// The time zone rules of get_timezone, free of any platform: what a TZ text
// means, and how each call moves the offset on.  The platform seams
// (tz_platform.h) supply the environment snapshot and the operating system's
// zone; these functions only compute, so tests can feed them anything.
#ifndef CALARITH_INTERFACE_TZ_RULES_H
#define CALARITH_INTERFACE_TZ_RULES_H

#include <cstdint>

namespace calarith {

// Offset until anything sets it: eight hours west of Greenwich.
constexpr int32_t tz_initial_offset = 28800;

// What the load-time value of TZ says about the offset.  The value itself is
// not kept: it never changes after the snapshot, so interpreting it once
// gives what every call would give.
struct tz_setting {
  enum kind_t : uint8_t {
    absent,  // no TZ: ask the operating system at every call
    keep,    // empty TZ, or one whose offset leaves 32 bits: keep the offset
    fixed,   // TZ gives `offset`
  } kind = absent;
  int32_t offset = 0;
};

// Value of an environment entry "NAME=VALUE" whose name is TZ in any letter
// case, else nullptr.
const char *tz_value_of_entry(const char *entry);

// Value of the first TZ entry, in any letter case, of a null-terminated
// list of environment entries; nullptr when there is none.  Later entries
// that differ only in case are not looked at.
const char *tz_value_in_environment(const char *const *entries);

// Interprets a TZ value (nullptr: no TZ): three characters of zone name (or
// fewer, when the text is shorter), an optional sign, hours, and optionally
// ':' minutes and ':' seconds; what follows is not read.
tz_setting tz_setting_of(const char *value);

// Reads [+-]hh[:mm[:ss]] at *p, advancing it; missing fields are 0.  Fields
// are unbounded (no 24-hour cap); false when the offset does not fit in 32
// bits.  Positive is west of Greenwich, as in POSIX.
bool tz_read_offset(const char *&p, int32_t *offset);

// The standard-time offset of a POSIX TZ rule such as "CET-1CEST,M3.5.0" or
// "<+0530>-5:30", as the footer of a compiled zone file holds it.
bool tz_posix_standard_offset(const char *rule, int32_t *offset);

// One call's update: the offset that get_timezone returns, from the offset
// the last call left, the setting, and the operating system's answer
// (os_ok false when its query failed).
constexpr int32_t tz_next_offset(int32_t current, tz_setting setting,
                                 bool os_ok, int32_t os_offset) {
  switch (setting.kind) {
    case tz_setting::fixed:
      return setting.offset;
    case tz_setting::keep:
      return current;
    case tz_setting::absent:
      break;
  }
  return os_ok ? os_offset : current;
}

}  // namespace calarith

#endif
