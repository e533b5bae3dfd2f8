// SPDX-License-Identifier: MIT
// The narrow arithmetic: conversions in 32-bit steps, for machines where
// 64-bit sums and tests cost pairs of instructions (32-bit x86, the 32-bit
// DLL).  The inputs at the far ends of the range take the portable
// arithmetic, out of line: dates of the first and last year of the range,
// and day numbers beyond about 1.47 million years from now.  One compare on
// the input decides, a branch that only a column mixing such inputs with
// others at random can mispredict.
//
// Date to day number: the March-based year Y counted from the origins of
// rules.h is below 2^24, so Y / 100 and Y / 400 come from one 32 x 32 -> 64
// multiplication, and the day count u = jdn + 2^31 is computed modulo
// 2^32: exact whenever the true u lies in [0, 2^32), which holds for every
// date of a year strictly between the first and the last year of the range.
#ifndef CALARITH_CALENDAR_NARROW_H
#define CALARITH_CALENDAR_NARROW_H

#include <cstdint>

#include "calendar/portable.h"
#include "calendar/rules.h"

namespace calarith {

// The end years' way, out of line so that the usual one keeps its
// registers.
[[gnu::noinline]] constexpr bool end_year_jdn_of_date(
    int32_t year, int32_t month, int32_t day, calendar_kind cal, int32_t *jdn) {
  return portable_jdn_of_date(year, month, day, cal, jdn);
}

constexpr bool narrow_jdn_of_date(int32_t year, int32_t month, int32_t day,
                                  calendar_kind cal, int32_t *jdn) {
  const uint32_t i = month_index(month);
  if (!fits_longest_month(i, day)) return false;
  const int32_t first = first_date(cal).year, last = last_date(cal).year;
  // Years strictly inside the range (an unsigned compare: the difference
  // is taken modulo 2^32); the two end years and all outside go the slow
  // way, which also rejects them where they do not fit.
  if (static_cast<uint32_t>(year) - static_cast<uint32_t>(first) - 1 >=
      static_cast<uint32_t>(last - first - 1))
    return end_year_jdn_of_date(year, month, day, cal, jdn);
  if (is_february_29(i, day) && !is_leap_year(year, cal)) return false;
  const bool gregorian = cal == calendar_kind::gregorian;
  const uint32_t y = static_cast<uint32_t>(year) + march_origin_year -
                     (i <= 2 ? 1 : 0);  // [1, 2^24)
  uint32_t u = 365 * y + (y >> 2);      // modulo 2^32
  if (gregorian) {
    // y / 100 and y / 400 from the high word of ceil(2^37 / 100) y: the
    // error, 28 y / 2^37, stays below 1 / 100 for y < 4.9e7.
    constexpr uint64_t reciprocal_100 = (uint64_t{1} << 37) / 100 + 1;
    const auto p = static_cast<uint32_t>((reciprocal_100 * y) >> 32);
    u += (p >> 7) - (p >> 5);
  }
  u += static_cast<uint32_t>(days_from_march[i] + day - 1) -
       march_origin_days(cal);
  *jdn = static_cast<int32_t>(u ^ 0x80000000u);
  return true;
}

// Day number to date.  u = n - the day number of 1 March of year
// -narrow_origin_year (a multiple of 400) counts the days from there; for
// u < 2^30 (the years up to 1471805, Gregorian, or 1471744, Julian), 4 u + 3
// fits 32 bits and divides straight into centuries of 36524.25 days, as
// libstdc++'s <chrono> does within its own narrower range: no 400-year
// split, and no borrow for an origin below the whole 32-bit range.  A
// century's days then go through the Julian map; the Julian calendar's
// count divides into years of 365.25 days at once.
constexpr int32_t narrow_origin_year = 1468000;
static_assert(narrow_origin_year % 400 == 0);
constexpr uint32_t narrow_reach = uint32_t{1} << 30;  // days from the origin
constexpr uint32_t narrow_origin_jdn(calendar_kind cal) {
  return static_cast<uint32_t>(
      cal == calendar_kind::julian
          ? julian_march_0 - narrow_origin_year / 4 * julian_cycle
          : gregorian_march_0 - narrow_origin_year / 400 * gregorian_cycle);
}
static_assert(narrow_origin_jdn(calendar_kind::gregorian) ==
                  static_cast<uint32_t>(unchecked_jdn_of_date(
                      -narrow_origin_year, 3, 1, calendar_kind::gregorian)) &&
              narrow_origin_jdn(calendar_kind::julian) ==
                  static_cast<uint32_t>(unchecked_jdn_of_date(
                      -narrow_origin_year, 3, 1, calendar_kind::julian)));

[[gnu::noinline]] constexpr march_date far_march_date_of_jdn(
    int32_t n, calendar_kind cal) {
  return portable_march_date_of_jdn(n, cal);
}

constexpr march_date narrow_march_date_of_jdn(int32_t n, calendar_kind cal) {
  const uint32_t u = static_cast<uint32_t>(n) - narrow_origin_jdn(cal);
  if (u >= narrow_reach) return far_march_date_of_jdn(n, cal);
  const uint32_t n1 = 4 * u + 3;
  uint32_t year = 0, day = 0;
  if (cal == calendar_kind::gregorian) {
    const uint32_t century = n1 / gregorian_cycle;
    const year_of_days y = julian_map(n1 % gregorian_cycle | 3);
    year = 100 * century + y.year;
    day = y.day;
  } else {
    year = n1 / julian_cycle;
    day = n1 % julian_cycle / 4;
  }
  const int32_t march_year = static_cast<int32_t>(year) - narrow_origin_year;
  return {march_year, day, is_leap_year(march_year, cal)};
}

}  // namespace calarith

#endif
