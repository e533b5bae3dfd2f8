// SPDX-License-Identifier: MIT
// The conversions by 64-bit arithmetic, for machines where a 64 x 64 -> 128
// bit multiplication is cheap (x86-64, ARM64, s390x).  Same results as the
// portable arithmetic of rules.h, bit for bit, for every input; the
// exhaustive sweeps prove it on every machine that runs this path.
//
// The idea: u = jdn + 2^31, read as unsigned, counts the days from a fixed
// origin below the whole 32-bit range (1 March -5884400 Gregorian, 1 March
// -5884204 Julian, both years multiples of 400), so no era split and no
// signed correction is needed; each division by a constant is one
// multiplication by its rounded-up reciprocal, and the Gregorian century
// step becomes the Julian map J = N + c - c / 4 (the century leap days put
// back), after which one division by 1461 gives the year and the day of
// the year.  Neri and Schneider, "Euclidean affine functions and their
// application to calendar algorithms" (2023), for the affine forms.
#ifndef CALARITH_CALENDAR_WIDE_H
#define CALARITH_CALENDAR_WIDE_H

#include <cstdint>

#include "calendar/rules.h"

namespace calarith::wide {

__extension__ typedef unsigned __int128 u128;  // gcc and clang

constexpr uint64_t mulhi(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>((u128{a} * b) >> 64);
}

// ceil(2^64 / d): n * m >> 64 is n / d for n < 2^35 (the error n * (m d -
// 2^64) stays below 2^64), and the low word times d, >> 64, is n % d.
constexpr uint64_t reciprocal_146097 = 126263674638833;
constexpr uint64_t reciprocal_1461 = 12626108195557531;
static_assert(reciprocal_146097 == ~uint64_t{0} / 146097 + 1);
static_assert(reciprocal_1461 == ~uint64_t{0} / 1461 + 1);

// Year of the March-based year (the year in which it begins) and its day,
// [0, 365], 0 = 1 March, of any 32-bit day number; and whether that year
// is a leap year as a calendar year (its own February lies in the March
// year before).
struct march_date {
  int32_t year;
  uint32_t day_of_year;
  bool leap;
};

constexpr march_date march_date_of_jdn(int32_t jdn, calendar_kind cal) {
  const uint64_t u = static_cast<uint32_t>(jdn) ^ 0x80000000u;  // jdn + 2^31
  const bool gregorian = cal == calendar_kind::gregorian;
  // n = 4 J + 3, J the days from the origin in 1461-day Julian cycles: for
  // the Gregorian calendar its days (< 2^33) plus the century leap days
  // that it leaves out, c - c / 4 in c centuries.
  uint64_t n, c = 0;
  if (gregorian) {
    n = 4 * (u + march_origin_days(cal)) + 3;
    c = mulhi(n, reciprocal_146097);
    n += 4 * (c - c / 4);
  } else {
    n = 4 * (u + march_origin_days(cal)) + 3;
  }
  const u128 p = u128{n} * reciprocal_1461;
  const auto years = static_cast<uint64_t>(p >> 64);  // [0, 11768806]
  const auto day =
      static_cast<uint32_t>(mulhi(static_cast<uint64_t>(p), 1461) / 4);
  // The first year of a century is common unless the century is the first
  // of 400 years; the origins are multiples of 400.  Bitwise, not with
  // && (whose branches random inputs would mispredict).
  const int common_century = static_cast<int>(gregorian) &
                             static_cast<int>(years == 100 * c) &
                             static_cast<int>((c & 3) != 0);
  const int leap = static_cast<int>((years & 3) == 0) & (common_century ^ 1);
  return {static_cast<int32_t>(static_cast<int64_t>(years) -
                               march_origin_year(cal)),
          day, leap != 0};
}

constexpr ymd date_of_jdn(int32_t jdn, calendar_kind cal) {
  const march_date d = wide::march_date_of_jdn(jdn, cal);
  const march_day_entry e = march_days.entry[d.day_of_year];  // rules.h
  return {d.year + e.next_year, e.month, e.day};
}

// Calendar year and day of the year from 1 January, [0, 365].
// January and February (March days 306 on) belong to the next calendar
// year; without a branch, which random inputs would mispredict.
constexpr year_day year_day_of_jdn(int32_t jdn, calendar_kind cal) {
  const march_date d = wide::march_date_of_jdn(jdn, cal);
  const auto march = static_cast<int32_t>(d.day_of_year);
  const int32_t leap = d.leap ? 1 : 0;
  const int32_t next_year = march >= 306 ? 1 : 0;
  return {d.year + next_year, march + 59 + leap - next_year * (365 + leap)};
}

// Day number of a Gregorian or Julian date, or false when the date does
// not exist or its day number has no 32-bit form.  One unsigned compare
// checks month and day together, the leap rule is asked only on 29
// February, and the range test of the day number (u below 2^32, in 64
// bits) replaces any test of the year.
constexpr bool jdn_of_date(int32_t year, int32_t month, int32_t day,
                           calendar_kind cal, int32_t *jdn) {
  const uint32_t i = month_index(month);
  if (!fits_longest_month(i, day)) return false;
  const bool gregorian = cal == calendar_kind::gregorian;
  const int64_t march_year =
      int64_t{year} + march_origin_year(cal) -
      (i <= 2 ? 1 : 0);  // >= 0 for every year whose days can fit
  int64_t u = (1461 * march_year) >> 2;  // 365 Y + Y / 4, floored
  if (gregorian) {
    // Y / 100 and Y / 400 from one product: P = ceil(2^37 / 100) Y gives
    // P >> 37 = Y / 100 and P >> 39 = Y / 400, exactly for 0 <= Y <
    // 4.9e9; for negative Y (years far below the range) both are still
    // within 1 of the truth, which leaves u negative.
    const int64_t p = 1374389535 * march_year;
    u += (p >> 39) - (p >> 37);
  }
  u += days_from_march[i] + day - 1 - int64_t{march_origin_days(cal)};
  if (static_cast<uint64_t>(u) >> 32 != 0) return false;  // past 32 bits
  if (day == 29 && i == 2 && !is_leap_year(year, cal)) return false;
  *jdn = static_cast<int32_t>(static_cast<uint32_t>(u) ^ 0x80000000u);
  return true;
}

// The two arithmetics agree where it is easiest to go wrong: the origins,
// the ends of the range, around year 0.
constexpr bool agrees(int32_t jdn, calendar_kind cal) {
  const ymd a = wide::date_of_jdn(jdn, cal),
            b = calarith::date_of_jdn(jdn, cal);
  const year_day c = wide::year_day_of_jdn(jdn, cal),
                 d = calarith::year_day_of_jdn(jdn, cal);
  int32_t back = 0;
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         c.year == d.year && c.day_of_year == d.day_of_year &&
         wide::jdn_of_date(a.year, a.month, a.day, cal, &back) && back == jdn;
}
static_assert(agrees(INT32_MIN, calendar_kind::gregorian) &&
              agrees(INT32_MAX, calendar_kind::gregorian) &&
              agrees(INT32_MIN, calendar_kind::julian) &&
              agrees(INT32_MAX, calendar_kind::julian) &&
              agrees(1721119, calendar_kind::gregorian) &&  // 0000-02-29
              agrees(2451604, calendar_kind::gregorian) &&  // 2000-02-29
              agrees(2415079, calendar_kind::gregorian) &&  // 1900-02-28
              agrees(0, calendar_kind::julian));

}  // namespace calarith::wide

#endif
