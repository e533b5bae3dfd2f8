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

// Month and day of an offset, [0, 365], by one affine function: n = 1796 t
// + 1248 holds the month less one in its high 16 bits (1796 / 2^16 is near
// 2 / 73, two months in 73 days) and 1796 times the day less one in its low
// bits; the leap day, 365, comes out as 11-01.  Checked for every offset
// below.
struct selvine_month_day {
  int32_t month, day;
};
constexpr selvine_month_day selvine_month_day_of(uint32_t offset) {
  const uint32_t n = 1796 * offset + 1248;
  return {static_cast<int32_t>(n >> 16) + 1,
          static_cast<int32_t>((n & 0xFFFF) / 1796) + 1};
}

constexpr int32_t selvine_weekday(int32_t offset) {
  return offset == selvine_leap_day ? 0 : offset % 5 + 1;
}

// Month, day and weekday of every offset, [0, 365]: one load where a
// conversion from day numbers needs all three (1.1 KB).
struct selvine_day_entry {
  uint8_t month, day, weekday;
};
struct selvine_day_table {
  selvine_day_entry entry[366];
};
constexpr selvine_day_table make_selvine_day_table() {
  selvine_day_table t{};
  for (uint32_t offset = 0; offset < 366; ++offset) {
    const selvine_month_day md = selvine_month_day_of(offset);
    t.entry[offset] = {
        static_cast<uint8_t>(md.month), static_cast<uint8_t>(md.day),
        static_cast<uint8_t>(selvine_weekday(static_cast<int32_t>(offset)))};
  }
  return t;
}
inline constexpr selvine_day_table selvine_days = make_selvine_day_table();

static_assert(selvine_offset(10, 37) == 364 && selvine_offset(11, 1) == 365);
static_assert(selvine_is_leap(10519) && !selvine_is_leap(10419) &&
              !selvine_is_leap(10522) && selvine_is_leap(INT32_MAX) &&
              !selvine_is_leap(INT32_MIN));
static_assert(selvine_offset(2, 37) == 72 && selvine_offset(3, 1) == 73);

constexpr bool month_day_inverts_offset() {
  for (uint32_t t = 0; t <= 365; ++t) {
    const selvine_month_day md = selvine_month_day_of(t);
    if (!selvine_is_date(2000 + 519, md.month, md.day) ||  // a leap year
        selvine_offset(md.month, md.day) != static_cast<int32_t>(t))
      return false;
  }
  return true;
}
static_assert(month_day_inverts_offset());

}  // namespace calarith

#endif
