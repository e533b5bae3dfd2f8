// SPDX-License-Identifier: MIT
// The wide arithmetic: 64-bit sums and 64 x 64 -> 128-bit products, for
// machines where those are cheap (x86-64, ARM64, s390x).  Same results as
// the portable arithmetic, bit for bit, for every input: the arithmetic
// test compares the two natively, and the exhaustive sweeps prove it on
// every machine that runs this path.
//
// The idea: u = jdn + 2^31, read as unsigned, counts the days from a fixed
// origin below the whole 32-bit range (rules.h: 1 March -5884400 of either
// calendar), so no era split and no signed correction is needed; each
// division by a constant is one multiplication by its rounded-up
// reciprocal, and the Gregorian century step becomes the Julian map J = N +
// c - c / 4 (the century leap days put back), after which one division by
// 1461 gives the year and the day of the year.
// Neri and Schneider, "Euclidean affine functions and their application to
// calendar algorithms" (2023), for the affine forms.
#ifndef CALARITH_CALENDAR_WIDE_H
#define CALARITH_CALENDAR_WIDE_H

#include <cstdint>
#include <type_traits>

#include "calendar/rules.h"

namespace calarith {

__extension__ typedef unsigned __int128 u128;  // gcc and clang

constexpr uint64_t mulhi(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>((u128{a} * b) >> 64);
}

// ceil(2^64 / d): n * m >> 64 is n / d for n < 2^35 (the error n * (m d -
// 2^64) stays below 2^64), and the low word times d, >> 64, is n % d.
constexpr uint64_t reciprocal_146097 = ~uint64_t{0} / gregorian_cycle + 1;
constexpr uint64_t reciprocal_1461 = ~uint64_t{0} / julian_cycle + 1;

// The Gregorian or the Julian value, by the calendar: a conditional move,
// both values computed first, so that a batch mixing the calendars costs
// what a batch of one does.  Left to itself, g++ moves the Gregorian
// value's arithmetic into a branch on the calendar, which mixed batches
// mispredict (2.2x the time); the empty asm makes the value opaque, which
// leaves only the select.  A mask costs three instructions more.
template <class T>
constexpr T by_calendar(calendar_kind cal, T gregorian, T julian) {
  if (!std::is_constant_evaluated()) __asm__("" : "+r"(gregorian));
  return cal == calendar_kind::gregorian ? gregorian : julian;
}

// The March-based year and day of any 32-bit day number.
constexpr march_date wide_march_date_of_jdn(int32_t jdn, calendar_kind cal) {
  const uint64_t u = static_cast<uint32_t>(jdn) ^ 0x80000000u;  // jdn + 2^31
  // n = 4 J + 3, J the days from the origin in 1461-day Julian cycles: for
  // the Gregorian calendar its days (< 2^33) plus the century leap days
  // that it leaves out, c - c / 4 in c centuries; for the Julian calendar
  // its days, which begin later by the difference of the origins.  One of
  // the two is selected (by_calendar): no branch for a batch that mixes the
  // calendars.
  constexpr uint32_t gregorian_days =
      march_origin_days(calendar_kind::gregorian);
  constexpr uint64_t julian_step =
      4 * uint64_t{march_origin_days(calendar_kind::julian) - gregorian_days};
  const uint64_t gregorian_n = 4 * (u + gregorian_days) + 3;
  const uint64_t c = mulhi(gregorian_n, reciprocal_146097);
  const uint64_t n = by_calendar(cal, gregorian_n + 4 * (c - c / 4),
                                 gregorian_n + julian_step);
  const u128 p = u128{n} * reciprocal_1461;
  const auto years = static_cast<uint64_t>(p >> 64);  // [0, 11768806]
  const auto day =
      static_cast<uint32_t>(mulhi(static_cast<uint64_t>(p), 1461) / 4);
  // The leap rule a second time, from the counts at hand (years from an
  // origin that is a multiple of 400, c centuries): is_leap_year would
  // divide the year by 100 again.  The first year of a century is common
  // unless the century is the first of 400 years.
  const uint64_t common_century = gregorian_mask(cal) &
                                  static_cast<uint64_t>(years == 100 * c) &
                                  static_cast<uint64_t>((c & 3) != 0);
  const uint64_t leap =
      static_cast<uint64_t>((years & 3) == 0) & (common_century ^ 1);
  return {static_cast<int32_t>(static_cast<int64_t>(years) - march_origin_year),
          day, leap != 0};
}

// Day number of a Gregorian or Julian date, or false when the date does
// not exist or its day number has no 32-bit form.  One unsigned compare
// checks month and day together, the leap rule is asked only on 29
// February, and the range test of the day number (u below 2^32, in 64
// bits) replaces any test of the year.
constexpr bool wide_jdn_of_date(int32_t year, int32_t month, int32_t day,
                                calendar_kind cal, int32_t *jdn) {
  const uint32_t i = month_index(month);
  if (!fits_longest_month(i, day)) return false;
  if (is_february_29(i, day) && !is_leap_year(year, cal)) [[unlikely]]
    return false;
  const int64_t march_year =
      int64_t{year} + march_origin_year -
      (i <= 2 ? 1 : 0);  // >= 0 for every year whose days can fit
  int64_t u = (1461 * march_year) >> 2;  // 365 Y + Y / 4, floored
  // Y / 100 and Y / 400 from one product: P = ceil(2^37 / 100) Y gives
  // P >> 37 = Y / 100 and P >> 39 = Y / 400, exactly for 0 <= Y < 4.9e9;
  // for negative Y (years far below the range) both are still within 1 of
  // the truth, which leaves u negative.  The step, with the difference of
  // the origins, is computed for both calendars and left out for the
  // Julian one by by_calendar: no branch on the calendar.
  constexpr int64_t reciprocal_100 = (int64_t{1} << 37) / 100 + 1;
  constexpr int64_t julian_days = march_origin_days(calendar_kind::julian);
  constexpr int64_t origin_difference =
      julian_days - march_origin_days(calendar_kind::gregorian);
  const int64_t p = reciprocal_100 * march_year;
  u = by_calendar(cal, u + (p >> 39) - (p >> 37) + origin_difference, u);
  u += days_from_march[i] + day - 1 - julian_days;
  if (static_cast<uint64_t>(u) >> 32 != 0) return false;  // past 32 bits
  *jdn = static_cast<int32_t>(static_cast<uint32_t>(u) ^ 0x80000000u);
  return true;
}

// Compile-time checks, as the portable arithmetic has them: a wrong
// constant above fails the build, not only the sweeps.  Each date is one
// way, its day number the other: the ends of the range of both calendars,
// the first days of eras and centuries of the March-based count (the
// century step's edges), leap days, and the first dates past each end.
constexpr bool wide_round_trip(int32_t year, int32_t month, int32_t day,
                               calendar_kind cal, int32_t want) {
  int32_t jdn = 0;
  if (!wide_jdn_of_date(year, month, day, cal, &jdn) || jdn != want)
    return false;
  const march_date m = wide_march_date_of_jdn(want, cal);
  const uint32_t i = month_index(month);
  return m.year == (i <= 2 ? year - 1 : year) &&
         static_cast<int64_t>(m.day_of_year) ==
             int64_t{days_from_march[i]} + day - 1;
}
constexpr bool wide_refuses(int32_t year, int32_t month, int32_t day,
                            calendar_kind cal) {
  int32_t jdn = 0;
  return !wide_jdn_of_date(year, month, day, cal, &jdn);
}
static_assert(wide_round_trip(5874898, 6, 3, calendar_kind::gregorian,
                              2147483647));
static_assert(wide_round_trip(-5884323, 5, 15, calendar_kind::gregorian,
                              -2147483647 - 1));
static_assert(wide_round_trip(5874777, 10, 17, calendar_kind::julian,
                              2147483647));
static_assert(wide_round_trip(-5884202, 3, 16, calendar_kind::julian,
                              -2147483647 - 1));
static_assert(wide_refuses(5874898, 6, 4, calendar_kind::gregorian) &&
              wide_refuses(-5884323, 5, 14, calendar_kind::gregorian) &&
              wide_refuses(5874777, 10, 18, calendar_kind::julian) &&
              wide_refuses(-5884202, 3, 15, calendar_kind::julian));
static_assert(wide_round_trip(2000, 3, 1, calendar_kind::gregorian,
                              2451605) &&  // an era's first day
              wide_round_trip(2000, 2, 29, calendar_kind::gregorian,
                              2451604) &&  // the day before it
              wide_round_trip(1900, 3, 1, calendar_kind::gregorian,
                              2415080) &&  // a common century's first day
              wide_round_trip(1900, 2, 28, calendar_kind::gregorian, 2415079) &&
              wide_round_trip(1900, 2, 29, calendar_kind::julian, 2415092) &&
              wide_round_trip(0, 3, 1, calendar_kind::gregorian, 1721120) &&
              wide_round_trip(2000, 1, 1, calendar_kind::gregorian, 2451545) &&
              wide_round_trip(-4712, 1, 1, calendar_kind::julian, 0) &&
              wide_round_trip(-4713, 11, 24, calendar_kind::gregorian, 0));

}  // namespace calarith

#endif
