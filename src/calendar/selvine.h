// SPDX-License-Identifier: MIT
// The selvine calendar: ten months of 36 and 37 days (odd months 36, even
// months 37, a pair 73 days), then in leap years an eleventh month of one
// intercalary day.  Year Y begins on 1 January of Gregorian (or, with the
// letter 'J', Julian) year Y - 8519 and is a leap year exactly when Gregorian
// year Y - 8519 is (Y + 281 and Y - 8519 differ by 8800, a multiple of 400).
// The five-day week restarts every year; the intercalary day has weekday 0.
#ifndef CALARITH_CALENDAR_SELVINE_H
#define CALARITH_CALENDAR_SELVINE_H

#include <cstdint>

#include "calendar/rules.h"

namespace calarith {

constexpr int32_t selvine_year_shift = 8519;  // selvine year - anchor year
constexpr int32_t selvine_leap_day = 365;     // offset of the intercalary day

// Year - 8519 and year + 281 differ by 8800, a multiple of 400, so the
// Gregorian rule can be applied to a small stand-in for either.
constexpr bool selvine_is_leap(int32_t year) {
  return is_leap_year(floor_mod(year, 400) + 281, calendar_kind::gregorian);
}

constexpr bool selvine_is_date(int32_t year, int32_t month, int32_t day) {
  if (day < 1 || month < 1 || month > 11) return false;
  if (month == 11) return day == 1 && selvine_is_leap(year);
  return day <= (month % 2 == 0 ? 37 : 36);
}

// Offset of a valid date from the start of its year: [0, 365].
constexpr int32_t selvine_offset(int32_t month, int32_t day) {
  return (month - 1) / 2 * 73 + (month % 2 == 0 ? 36 : 0) + day - 1;
}

constexpr int32_t selvine_weekday(int32_t offset) {
  return offset == selvine_leap_day ? 0 : offset % 5 + 1;
}

// Month, day and weekday of every offset, [0, 365]: one load where a
// conversion from day numbers needs all three (1.1 KB).  Filled from the
// dates of a leap year, 10519, so that the leap day is there too.
struct selvine_day_entry {
  uint8_t month, day, weekday;
};
struct selvine_day_table {
  selvine_day_entry entry[366];
};
constexpr selvine_day_table make_selvine_day_table() {
  selvine_day_table t{};
  for (int32_t month = 1; month <= 11; ++month)
    for (int32_t day = 1; selvine_is_date(10519, month, day); ++day) {
      const int32_t offset = selvine_offset(month, day);
      t.entry[offset] = {static_cast<uint8_t>(month), static_cast<uint8_t>(day),
                         static_cast<uint8_t>(selvine_weekday(offset))};
    }
  return t;
}
inline constexpr selvine_day_table selvine_days = make_selvine_day_table();

constexpr bool every_offset_has_a_day() {
  for (const selvine_day_entry &e : selvine_days.entry)
    if (e.month == 0) return false;
  return true;
}
static_assert(every_offset_has_a_day());

static_assert(selvine_offset(10, 37) == 364 && selvine_offset(11, 1) == 365);
static_assert(selvine_is_leap(10519) && !selvine_is_leap(10419) &&
              !selvine_is_leap(10522) && selvine_is_leap(INT32_MAX) &&
              !selvine_is_leap(INT32_MIN));
static_assert(selvine_offset(2, 37) == 72 && selvine_offset(3, 1) == 73);

}  // namespace calarith

#endif
