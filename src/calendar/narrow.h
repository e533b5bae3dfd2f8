// SPDX-License-Identifier: MIT
// The narrow arithmetic: date to day number in 32-bit steps, for machines
// where 64-bit sums and tests cost pairs of instructions (32-bit x86, the
// 32-bit DLL).  Dates from day numbers take the portable arithmetic there.
//
// The March-based year Y counted from the origins of rules.h is below
// 2^24, so Y / 100 and Y / 400 come from one 32 x 32 -> 64 multiplication,
// and the day count u = jdn + 2^31 is computed modulo 2^32: exact whenever
// the true u lies in [0, 2^32), which holds for every date of a year
// strictly between the first and the last year of the 32-bit range.  Dates
// of those two years, where u may fall outside, take the portable
// arithmetic.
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
  if (day == 29 && i == 2 && !is_leap_year(year, cal)) return false;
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

}  // namespace calarith

#endif
