// SPDX-License-Identifier: MIT
// The portable arithmetic: the exact reference for the other two, in 32-bit
// divisions and 64-bit sums that any C++ compiler handles, with no table
// but the month tables of rules.h.  The 32-bit DLL's arithmetic (narrow.h)
// takes it for the two end years of the range and for day numbers beyond
// 1.47 million years from now; the selvine anchor takes its 64-bit day
// number.
//
// The year is counted from 1 March, so that the leap day ends it and each
// month's start is an affine function of the month's index, and the
// divisions are Neri and Schneider's Euclidean affine functions
// ("Euclidean affine functions and their application to calendar
// algorithms", Software: Practice and Experience 53(4), 2023), which
// libstdc++'s <chrono> also uses.  Every division is by a constant of at
// most 32 bits, which compilers turn into a multiplication (at -O0 a 32-bit
// x86 build may still call a division routine); there is no loop and no
// search.  Exact for every 32-bit day number and every date whose day
// number fits, as the static_asserts below and the sweeps check.
#ifndef CALARITH_CALENDAR_PORTABLE_H
#define CALARITH_CALENDAR_PORTABLE_H

#include <cstdint>

#include "calendar/rules.h"

namespace calarith {

// Days from 1 March to the first of month m of the March-based year, m in
// [3, 14] (January and February as 13 and 14): the classic
// (153 (m - 3) + 2) / 5 scaled by 32, 153 / 5 * 32 = 979.2, with an offset
// that keeps every month exact (checked against the tables below).
constexpr int32_t days_from_march_to_month(int32_t m) {
  return (979 * (m - 3) + 18) >> 5;
}

// Day number of a date with month 1-12, any day, and a year from
// first_date(cal).year - 1 to last_date(cal).year + 1, unchecked: the
// result then leaves 32 bits by at most about two years' days, so it is
// returned in 64 bits for the caller to range-check.  Sums are 64-bit; the
// divisions are 32-bit.
constexpr int64_t unchecked_jdn_of_date(int32_t year, int32_t month,
                                        int32_t day, calendar_kind cal) {
  const bool before_march = month <= 2;
  const int32_t y = year - (before_march ? 1 : 0);    // March-based year
  const int32_t m = month + (before_march ? 12 : 0);  // [3, 14]
  const int32_t day_of_year = days_from_march_to_month(m) + day - 1;
  int64_t days = int64_t{365} * y + (y >> 2);  // >> floors: C++20
  if (cal == calendar_kind::gregorian) {
    const int32_t century = floor_div(y, 100);
    return days - century + (century >> 2) + day_of_year + gregorian_march_0;
  }
  return days + day_of_year + julian_march_0;
}

// Day number of a Gregorian or Julian date, or nothing (false) when the date
// does not exist or its day number has no 32-bit form.
constexpr bool portable_jdn_of_date(int32_t year, int32_t month, int32_t day,
                                    calendar_kind cal, int32_t *jdn) {
  if (!is_euro_date(year, month, day, cal) || year < first_date(cal).year ||
      year > last_date(cal).year)
    return false;
  const int64_t n = unchecked_jdn_of_date(year, month, day, cal);
  if (!fits_jdn(n)) return false;
  *jdn = static_cast<int32_t>(n);
  return true;
}

// Splits n - origin = q * cycle + r with 0 <= r < cycle, for any 32-bit n,
// without a branch or a division wider than 32 bits: n + 2^31 is unsigned,
// and the constant (2^31 + origin) comes off its quotient and remainder.
struct split {
  int32_t q;
  uint32_t r;
};
constexpr split split_days(int32_t n, int32_t cycle, int32_t origin) {
  const int64_t offset = (int64_t{1} << 31) + origin;
  const auto offset_q = static_cast<int32_t>(offset / cycle);
  const auto offset_r = static_cast<int32_t>(offset % cycle);
  const uint32_t u = static_cast<uint32_t>(n) ^ 0x80000000u;  // n + 2^31
  const auto c = static_cast<uint32_t>(cycle);
  int32_t r = static_cast<int32_t>(u % c) - offset_r;  // (-cycle, cycle)
  const int32_t borrow = r >> 31;                      // -1 when r < 0
  r += cycle & borrow;
  return {static_cast<int32_t>(u / c) - offset_q + borrow,
          static_cast<uint32_t>(r)};
}

// The Julian map: n = 4 J + 3 for J days counted from 1 March of a year
// divisible by 4, in years of 365.25 days, gives the years since then in
// the high word of one product by ceil(2^32 / 1461); the low word's
// quotient by the multiplier is n mod 1461, 4 times the day of the year
// plus 3.  Exact for n < 2^32 / 149, since the multiplier is 2^32 / 1461
// plus 149 / 1461.  (The quotient, which compilers make a product, keeps
// to 32-bit registers; the low word times 1461, >> 34, made i686 g++ pass
// the 64-bit product through memory.)
struct year_of_days {
  uint32_t year;
  uint32_t day;
};
constexpr uint64_t reciprocal32_1461 = (uint64_t{1} << 32) / 1461 + 1;
static_assert(reciprocal32_1461 * 1461 - (uint64_t{1} << 32) == 149);
constexpr year_of_days julian_map(uint32_t n) {
  const uint64_t p = reciprocal32_1461 * n;
  return {
      static_cast<uint32_t>(p >> 32),
      static_cast<uint32_t>(p) / static_cast<uint32_t>(reciprocal32_1461) / 4};
}

// The March-based year and day of any 32-bit day number.
constexpr march_date portable_march_date_of_jdn(int32_t n, calendar_kind cal) {
  int32_t year = 0;
  uint32_t day = 0;
  if (cal == calendar_kind::gregorian) {
    const split era = split_days(n, gregorian_cycle, gregorian_march_0);
    // Century of the era, then the Julian map: with the century's missing
    // leap days put back (one for each of centuries 1-3 of the era), the
    // era is 400 years of 365.25 days.
    const uint32_t n1 = 4 * era.r + 3;              // < 4 * 146097
    const uint32_t century = n1 / gregorian_cycle;  // [0, 3]
    const year_of_days y = julian_map(n1 + 4 * century);
    year = era.q * 400 + static_cast<int32_t>(y.year);  // year of era [0, 399]
    day = y.day;
  } else {
    const split era = split_days(n, julian_cycle, julian_march_0);
    const uint32_t n1 = 4 * era.r + 3;
    year = era.q * 4 + static_cast<int32_t>(n1 / julian_cycle);
    day = n1 % julian_cycle / 4;
  }
  return {year, day, is_leap_year(year, cal)};
}

// Every month's first day counted from 1 March agrees with the month tables,
// both ways.
constexpr bool portable_matches_month_tables() {
  for (int32_t leap = 0; leap < 2; ++leap) {
    const int32_t year = leap ? 2000 : 2001;
    for (int32_t m = 1; m <= 12; ++m) {
      const int64_t first =
          unchecked_jdn_of_date(year, m, 1, calendar_kind::gregorian);
      if (first - unchecked_jdn_of_date(year, 1, 1, calendar_kind::gregorian) !=
          days_before_month[leap][m])
        return false;
      const march_date back = portable_march_date_of_jdn(
          static_cast<int32_t>(first), calendar_kind::gregorian);
      const ymd date = date_of_march_date(back);
      if (date.year != year || date.month != m || date.day != 1 ||
          year_day_of_march_date(back).day_of_year !=
              days_before_month[leap][m] ||
          static_cast<int32_t>(back.day_of_year) != days_from_march[m])
        return false;
    }
  }
  return true;
}
static_assert(portable_matches_month_tables());

// The reference values and the ends of the range.
static_assert(unchecked_jdn_of_date(2000, 1, 1, calendar_kind::gregorian) ==
              2451545);
static_assert(unchecked_jdn_of_date(1970, 1, 1, calendar_kind::gregorian) ==
              unix_epoch_jdn);
static_assert(unchecked_jdn_of_date(-4712, 1, 1, calendar_kind::julian) == 0);
static_assert(unchecked_jdn_of_date(-4713, 11, 24, calendar_kind::gregorian) ==
              0);
static_assert(unchecked_jdn_of_date(0, 3, 1, calendar_kind::gregorian) ==
              gregorian_march_0);
static_assert(unchecked_jdn_of_date(0, 3, 1, calendar_kind::julian) ==
              julian_march_0);
constexpr bool range_is(calendar_kind cal) {
  const ymd first = first_date(cal), last = last_date(cal);
  const ymd from_min = date_of_march_date(
      portable_march_date_of_jdn(std::numeric_limits<int32_t>::min(), cal));
  const ymd from_max = date_of_march_date(
      portable_march_date_of_jdn(std::numeric_limits<int32_t>::max(), cal));
  return unchecked_jdn_of_date(first.year, first.month, first.day, cal) ==
             jdn_min &&
         unchecked_jdn_of_date(last.year, last.month, last.day, cal) ==
             jdn_max &&
         from_min.year == first.year && from_min.month == first.month &&
         from_min.day == first.day && from_max.year == last.year &&
         from_max.month == last.month && from_max.day == last.day;
}
static_assert(range_is(calendar_kind::gregorian) &&
              range_is(calendar_kind::julian));

// The origins of the other arithmetics' day counts (rules.h).
constexpr bool origin_is(calendar_kind cal) {
  const auto year = static_cast<int32_t>(march_origin_year);
  return year % 400 == 0 && year > -first_date(cal).year &&
         unchecked_jdn_of_date(-year, 3, 1, cal) ==
             jdn_min - march_origin_days(cal);
}
static_assert(origin_is(calendar_kind::gregorian) &&
              origin_is(calendar_kind::julian));

}  // namespace calarith

#endif
