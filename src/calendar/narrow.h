// SPDX-License-Identifier: MIT
// Date to day number in 32-bit arithmetic, for machines where 64-bit sums
// and tests cost pairs of instructions (32-bit x86, the 32-bit DLL).
//
// The March-based year Y counted from the origins of rules.h is below
// 2^24, so Y / 100 and Y / 400 come from one 32 x 32 -> 64 multiplication,
// and the day count u = jdn + 2^31 is computed modulo 2^32: exact whenever
// the true u lies in [0, 2^32), which holds for every date of a year
// strictly between the first and the last year of the 32-bit range.  Dates
// of those two years, where u may fall outside, take the 64-bit path of
// rules.h.
#ifndef CALARITH_CALENDAR_NARROW_H
#define CALARITH_CALENDAR_NARROW_H

#include <cstdint>

#include "calendar/rules.h"

namespace calarith::narrow {

// The end years' way, out of line so that the usual one keeps its
// registers.
[[gnu::noinline]] constexpr bool end_year_jdn_of_date(
    int32_t year, int32_t month, int32_t day, calendar_kind cal, int32_t *jdn) {
  return calarith::jdn_of_date(year, month, day, cal, jdn);
}

constexpr bool jdn_of_date(int32_t year, int32_t month, int32_t day,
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
  if (day == 29 && i == 2 && !is_leap_year(year, cal)) return false;
  const bool gregorian = cal == calendar_kind::gregorian;
  const uint32_t y = static_cast<uint32_t>(year) + march_origin_year(cal) -
                     (i <= 2 ? 1 : 0);  // [1, 2^24)
  uint32_t u = 365 * y + (y >> 2);      // modulo 2^32
  if (gregorian) {
    // y / 100 and y / 400 from the high word of ceil(2^37 / 100) y: the
    // error, 28 y / 2^37, stays below 1 / 100 for y < 4.9e7.
    const auto p = static_cast<uint32_t>((uint64_t{1374389535} * y) >> 32);
    u += (p >> 7) - (p >> 5);
  }
  u += static_cast<uint32_t>(days_from_march[i] + day - 1) -
       march_origin_days(cal);
  *jdn = static_cast<int32_t>(u ^ 0x80000000u);
  return true;
}

// The 32-bit arithmetic agrees with the 64-bit one around the ends of its
// fast years and in between.
constexpr bool agrees(int32_t year, int32_t month, int32_t day,
                      calendar_kind cal) {
  int32_t a = 0, b = 0;
  const bool va = narrow::jdn_of_date(year, month, day, cal, &a);
  const bool vb = calarith::jdn_of_date(year, month, day, cal, &b);
  return va == vb && a == b;
}
static_assert(agrees(gregorian_first.year + 1, 1, 1,
                     calendar_kind::gregorian) &&
              agrees(gregorian_last.year - 1, 12, 31,
                     calendar_kind::gregorian) &&
              agrees(julian_first.year + 1, 2, 29, calendar_kind::julian) &&
              agrees(julian_last.year - 1, 12, 31, calendar_kind::julian) &&
              agrees(2000, 2, 29, calendar_kind::gregorian) &&
              agrees(1900, 2, 29, calendar_kind::gregorian) &&
              agrees(-4712, 1, 1, calendar_kind::julian) &&
              agrees(gregorian_last.year, 6, 3, calendar_kind::gregorian));

}  // namespace calarith::narrow

#endif
