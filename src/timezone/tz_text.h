// SPDX-License-Identifier: MIT
// The time zone rules of get_timezone, free of any platform: what a TZ text
// means, and how each call moves the offset on.  The platform seams
// (tz_platform.h) supply the environment snapshot and the operating system's
// zone; these functions only compute, so tests can feed them anything.
#ifndef CALARITH_TIMEZONE_TZ_TEXT_H
#define CALARITH_TIMEZONE_TZ_TEXT_H

#include <cstdint>

#include "text/digits.h"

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

// The functions below take any character type whose values below 128 are
// ASCII: bytes (char) and, on Windows, UTF-16 units (wchar_t).

// Value of an environment entry "NAME=VALUE" whose name is TZ in any letter
// case, else nullptr.
template <class Char>
constexpr const Char *tz_value_of_entry(const Char *entry) {
  if ((entry[0] | 0x20) != 't' || (entry[1] | 0x20) != 'z' || entry[2] != '=')
    return nullptr;
  return entry + 3;
}

// Value of the first TZ entry, in any letter case, of a null-terminated
// list of environment entries; nullptr when there is none.  Later entries
// that differ only in case are not looked at.
const char *tz_value_in_environment(const char *const *entries);

// Reads [+-][hh][:[mm][:[ss]]] at p, advancing it; an empty or missing field
// is 0, so ":5" is five minutes.  Fields
// are unbounded (no 24-hour cap); false when the offset does not fit in 32
// bits.  Positive is west of Greenwich, as in POSIX.
template <class Char>
constexpr bool tz_read_offset(const Char *&p, int32_t *offset) {
  // A field above 2^31 puts the offset past 32 bits whatever the others
  // hold, and 2^31 * 10 + 9 fits in 64 bits.
  constexpr int64_t field_cap = int64_t{1} << 31;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int64_t hours = 0, minutes = 0, seconds = 0;
  if (!read_decimal(p, field_cap, &hours)) return false;
  if (*p == ':') {
    if (!read_decimal(++p, field_cap, &minutes)) return false;
    if (*p == ':' && !read_decimal(++p, field_cap, &seconds)) return false;
  }
  int64_t total = hours * 3600 + minutes * 60 + seconds;
  if (negative) total = -total;
  if (total < INT32_MIN || total > INT32_MAX) return false;
  *offset = static_cast<int32_t>(total);
  return true;
}

// What the text after the zone name makes of the offset.
template <class Char>
constexpr tz_setting tz_setting_after_name(const Char *p) {
  int32_t offset = 0;
  if (!tz_read_offset(p, &offset)) return {tz_setting::keep, 0};
  return {tz_setting::fixed, offset};
}

// Interprets a TZ value (nullptr: no TZ): three bytes of zone name (or
// fewer, when the text is shorter), then the offset as tz_read_offset reads
// it; what follows is not read.
constexpr tz_setting tz_setting_of(const char *value) {
  if (value == nullptr) return {};
  if (*value == '\0') return {tz_setting::keep, 0};
  const char *p = value;
  for (int i = 0; i < 3 && *p != '\0'; ++i) ++p;  // zone name
  return tz_setting_after_name(p);
}

// The same for a TZ value in UTF-16, read as the bytes of its UTF-8 form,
// so that a zone name of other than ASCII letters means on Windows what it
// means on Linux.  Only the name's three bytes need counting: a character
// that straddles the third byte leaves a continuation byte next, which is no
// sign or digit, and after the name only ASCII matters.
template <class Unit>
constexpr tz_setting tz_setting_of_utf16(const Unit *value) {
  if (value == nullptr) return {};
  if (*value == 0) return {tz_setting::keep, 0};
  const Unit *p = value;
  int bytes = 0;
  while (bytes < 3 && *p != 0) {
    const auto u = static_cast<uint32_t>(*p++);
    if (u < 0x80) {
      bytes += 1;
    } else if (u < 0x800) {
      bytes += 2;
    } else if (u >= 0xD800 && u < 0xDC00 && *p >= 0xDC00 && *p < 0xE000) {
      bytes += 4, ++p;  // a surrogate pair
    } else {
      bytes += 3;
    }
  }
  if (bytes > 3) return {tz_setting::fixed, 0};  // no offset follows
  return tz_setting_after_name(p);
}

// The standard-time offset of a POSIX TZ rule such as "CET-1CEST,M3.5.0" or
// "<+0530>-5:30", as the footer of a compiled zone file holds it.
bool tz_rule_standard_offset(const char *rule, int32_t *offset);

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
