// SPDX-License-Identifier: MIT
// Calendar rules shared by the conversions: leap years, floor division, the
// month tables, and the exact day-number arithmetic of the proleptic
// Gregorian and Julian calendars.  Internal to the library.
//
// Day numbers are Julian Day Numbers: day 0 is Julian -4712-01-01, which is
// Gregorian -4713-11-24; day 2451545 is Gregorian 2000-01-01.
//
// The conversions are exact for every 32-bit day number and every year
// whose days have 32-bit day numbers.  Every division is by a constant of
// at most 32 bits, which compilers turn into a multiplication (at -O0 a
// 32-bit x86 build may still call a division routine), and there is no
// loop or search: the year is counted from 1 March, so that the leap day
// ends it and each month's start is an affine function of the month's
// index, and the divisions are Neri and Schneider's Euclidean affine
// functions ("Euclidean affine functions and their application to calendar
// algorithms", Software: Practice and Experience 53(4), 2023), which
// libstdc++'s <chrono> also uses.
//
// These are the portable arithmetic, 32-bit where it can be; wide.h and
// narrow.h hold the faster forms that conversions.h chooses between, and
// every form gives the same results.
#ifndef CALARITH_CALENDAR_RULES_H
#define CALARITH_CALENDAR_RULES_H

#include <cstdint>
#include <limits>

#include "calendar/letter.h"

namespace calarith {

constexpr int64_t jdn_min = std::numeric_limits<int32_t>::min();
constexpr int64_t jdn_max = std::numeric_limits<int32_t>::max();

constexpr bool fits_jdn(int64_t n) { return n >= jdn_min && n <= jdn_max; }

// Quotient rounded towards minus infinity, for b > 0.  Defined for every a:
// the quotient of a 32-bit value by a positive one always fits.
constexpr int32_t floor_div(int32_t a, int32_t b) {
  return a / b - (a % b < 0 ? 1 : 0);
}

// Remainder of floor_div: always in [0, b).
constexpr int32_t floor_mod(int32_t a, int32_t b) {
  return a % b + (a % b < 0 ? b : 0);
}

// Divisibility is exact, so negative years repeat the pattern of positive
// ones: -4, 0 and 4 are leap years, -100 only in the Julian calendar.  A
// century year is a multiple of 400 exactly when it is one of 16.
constexpr bool is_leap_year(int32_t year, calendar_kind cal) {
  // Bitwise, so that compilers need no branch (random years would
  // mispredict it).
  const bool fourth = (year & 3) == 0;
  if (cal == calendar_kind::julian) return fourth;
  return fourth & ((year % 100 != 0) | ((year & 15) == 0));
}

// The calendar's month tables.  The conversions below compute the same
// numbers by arithmetic, without a lookup or a search; the static_asserts
// after them prove the two agree for every month.
constexpr int8_t month_length[13] = {0,  31, 28, 31, 30, 31, 30,
                                     31, 31, 30, 31, 30, 31};

// days_before_month[leap][m]: days of the year before the first of month m;
// entry 13 is the length of the year.
constexpr int16_t days_before_month[2][14] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// 30 | (m ^ (m >> 3)) is 31 for the long months and 30 for the others.
constexpr int32_t days_in_month(int32_t year, int32_t month,
                                calendar_kind cal) {
  return month != 2 ? 30 | (month ^ (month >> 3))
                    : (is_leap_year(year, cal) ? 29 : 28);
}

constexpr bool is_euro_date(int32_t year, int32_t month, int32_t day,
                            calendar_kind cal) {
  return static_cast<uint32_t>(month) - 1 < 12 && day >= 1 &&
         day <= days_in_month(year, month, cal);
}

struct ymd {
  int32_t year;
  int32_t month;  // [1, 12]
  int32_t day;    // [1, 31]
};

// The first and last dates whose day numbers fit in 32 bits.
constexpr ymd gregorian_first{-5884323, 5, 15};
constexpr ymd gregorian_last{5874898, 6, 3};
constexpr ymd julian_first{-5884202, 3, 16};
constexpr ymd julian_last{5874777, 10, 17};

constexpr ymd first_date(calendar_kind cal) {
  return cal == calendar_kind::julian ? julian_first : gregorian_first;
}
constexpr ymd last_date(calendar_kind cal) {
  return cal == calendar_kind::julian ? julian_last : gregorian_last;
}

// Day number of 1970-01-01, day 0 of Unix time and of <chrono>'s sys_days.
constexpr int32_t unix_epoch_jdn = 2440588;

// Day numbers of 0000-03-01, where the March-based count begins.
constexpr int32_t gregorian_march_0 = 1721120;
constexpr int32_t julian_march_0 = 1721118;  // two days earlier

// Origins of the unsigned day counts of the faster arithmetics (wide.h,
// narrow.h): day number + 2^31 plus march_origin_days counts the days from
// 1 March of year -march_origin_year, a multiple of 400 (Gregorian) or of 4
// (Julian) below the whole 32-bit range, so that no count is negative and
// every era and cycle starts there.  Checked below.
constexpr uint32_t march_origin_year(calendar_kind cal) {
  return cal == calendar_kind::julian ? 5884204 : 5884400;
}
constexpr uint32_t march_origin_days(calendar_kind cal) {
  return cal == calendar_kind::julian ? 745 : 28199;
}

constexpr int32_t gregorian_cycle = 365 * 400 + 97;  // days in 400 years
constexpr int32_t julian_cycle = 365 * 4 + 1;        // days in 4 years

// Day number of a date with month 1-12, any day, and a year from
// first_date(cal).year - 1 to last_date(cal).year + 1: the result then
// leaves 32 bits by at most about two years' days, so it is returned in 64
// bits for the caller to range-check.  Sums are 64-bit; the divisions are
// 32-bit.
constexpr int64_t wide_jdn_of_date(int32_t year, int32_t month, int32_t day,
                                   calendar_kind cal) {
  const bool before_march = month <= 2;
  const int32_t y = year - (before_march ? 1 : 0);    // March-based year
  const int32_t m = month + (before_march ? 12 : 0);  // [3, 14]
  // Days from 1 March to the first of month m, the classic
  // (153 (m - 3) + 2) / 5 scaled by 32 (153 / 5 * 32 = 979.2): exact for
  // m in [3, 14], as the static_assert below checks for every month.
  const int32_t day_of_year = ((979 * m - 2919) >> 5) + day - 1;
  int64_t days = int64_t{365} * y + (y >> 2);  // >> floors: C++20
  if (cal == calendar_kind::gregorian) {
    const int32_t century = floor_div(y, 100);
    return days - century + (century >> 2) + day_of_year + gregorian_march_0;
  }
  return days + day_of_year + julian_march_0;
}

// Date of a day of the March-based year, [0, 365], which begins in year.
// Month and day come from one Euclidean affine function (Neri and
// Schneider): n = 2141 d + 197913 holds the month counted from March in its
// high 16 bits (2141 / 2^16 ~ 5 / 153, the month's mean length) and 2141
// times the day of the month in its low 16 bits.  Checked for every month
// start below and for every day by the sweeps.
constexpr ymd date_of_march_day(int32_t year, uint32_t day_of_year) {
  const uint32_t n = 2141 * day_of_year + 197913;
  const bool after_december = day_of_year >= 306;  // January, February
  return {year + (after_december ? 1 : 0),
          static_cast<int32_t>(n >> 16) - (after_december ? 12 : 0),
          static_cast<int32_t>((n & 0xFFFF) / 2141) + 1};
}

// Month, day and year step of each day of the March-based year, from
// date_of_march_day: one load in place of the affine arithmetic and its
// branch for January and February, which random inputs mispredict (1.1 KB).
struct march_day_entry {
  uint8_t month, day, next_year;
};
struct march_day_table {
  march_day_entry entry[366];
};
constexpr march_day_table make_march_day_table() {
  march_day_table t{};
  for (uint32_t d = 0; d < 366; ++d) {
    const ymd x = date_of_march_day(0, d);
    t.entry[d] = {static_cast<uint8_t>(x.month), static_cast<uint8_t>(x.day),
                  static_cast<uint8_t>(x.year)};
  }
  return t;
}
inline constexpr march_day_table march_days = make_march_day_table();

// Days from 1 March to the first of each month (January and February count
// in the March year before), and each month's length with February at 29;
// indexes 0 and 13-15 are no months, of length 0.  Derived from the month
// tables above, so that those stay the one statement of the calendar.
struct month_index_table {
  int16_t days_from_march[16];
  int8_t longest_month[16];
};
constexpr month_index_table make_month_index_table() {
  month_index_table t{};
  const int32_t march_1 = days_before_month[0][3];
  for (int32_t m = 1; m <= 12; ++m) {
    t.days_from_march[m] = static_cast<int16_t>(
        m >= 3 ? days_before_month[0][m] - march_1
               : days_before_month[0][m] + days_before_month[0][13] - march_1);
    t.longest_month[m] = static_cast<int8_t>(m == 2 ? 29 : month_length[m]);
  }
  return t;
}
inline constexpr month_index_table month_indexed = make_month_index_table();
inline constexpr const int16_t (&days_from_march)[16] =
    month_indexed.days_from_march;
inline constexpr const int8_t (&longest_month)[16] =
    month_indexed.longest_month;
static_assert(days_from_march[1] == 306 && days_from_march[2] == 337 &&
              days_from_march[12] == 275 && longest_month[2] == 29 &&
              longest_month[13] == 0);

// A month's index into those tables: 1-12 as they are, every other value 0
// or 13-15, months of length 0; and whether a day can be one of that month
// in some year (29 February counts), by one unsigned compare.
constexpr uint32_t month_index(int32_t month) {
  return static_cast<uint32_t>(month) < 15 ? static_cast<uint32_t>(month) : 15;
}
constexpr bool fits_longest_month(uint32_t i, int32_t day) {
  return static_cast<uint32_t>(day) - 1 <
         static_cast<uint32_t>(longest_month[i]);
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

// Year and day of the March-based year of any 32-bit day number.
struct march_date {
  int32_t year;          // the year in which the March-based year begins
  uint32_t day_of_year;  // [0, 365], 0 = 1 March
};
constexpr march_date march_date_of_jdn(int32_t n, calendar_kind cal) {
  if (cal == calendar_kind::gregorian) {
    const split era = split_days(n, gregorian_cycle, gregorian_march_0);
    // Century of the era, then the Julian map: with the century's missing
    // leap days put back (one for each of centuries 1-3 of the era), the
    // era is 1461-day cycles, and one multiplication by ceil(2^32 / 1461)
    // = 2939745 gives the year of the era in its high word and, through
    // the low word times 1461, 4 times the day of the year plus 3 (exact
    // for n2 < 2^32 / 149: the multiplier exceeds 2^32 / 1461 by 149 /
    // 1461).
    const uint32_t n1 = 4 * era.r + 3;              // < 4 * 146097
    const uint32_t century = n1 / gregorian_cycle;  // [0, 3]
    const uint32_t n2 = n1 + 4 * century;           // 4 J + 3
    const uint64_t p = uint64_t{2939745} * n2;
    const auto year_of_era = static_cast<int32_t>(p >> 32);  // [0, 399]
    const auto day = static_cast<uint32_t>(
        (uint64_t{static_cast<uint32_t>(p)} * 1461) >> 34);  // [0, 365]
    return {era.q * 400 + year_of_era, day};
  }
  const split era = split_days(n, julian_cycle, julian_march_0);
  const uint32_t n1 = 4 * era.r + 3;
  return {era.q * 4 + static_cast<int32_t>(n1 / julian_cycle),
          n1 % julian_cycle / 4};
}

// The date of any 32-bit day number.
constexpr ymd date_of_jdn(int32_t n, calendar_kind cal) {
  const march_date d = march_date_of_jdn(n, cal);
  const march_day_entry e = march_days.entry[d.day_of_year];
  return {d.year + e.next_year, e.month, e.day};
}

// Calendar year and day of the year from 1 January, [0, 365], of any 32-bit
// day number.  January and February end the March-based year; 1 March is
// day 59 or, after a leap day, 60.
struct year_day {
  int32_t year;
  int32_t day_of_year;
};
constexpr year_day year_day_of_jdn(int32_t n, calendar_kind cal) {
  const march_date d = march_date_of_jdn(n, cal);
  const auto march = static_cast<int32_t>(d.day_of_year);
  const int32_t leap = is_leap_year(d.year, cal) ? 1 : 0;
  const int32_t next_year = march >= 306 ? 1 : 0;  // January, February
  return {d.year + next_year, march + 59 + leap - next_year * (365 + leap)};
}

static_assert(wide_jdn_of_date(2000, 1, 1, calendar_kind::gregorian) ==
              2451545);
static_assert(wide_jdn_of_date(1970, 1, 1, calendar_kind::gregorian) ==
              unix_epoch_jdn);
constexpr bool origin_is(calendar_kind cal, int32_t multiple) {
  const auto year = static_cast<int32_t>(march_origin_year(cal));
  return year % multiple == 0 && year > -first_date(cal).year &&
         wide_jdn_of_date(-year, 3, 1, cal) == jdn_min - march_origin_days(cal);
}
static_assert(origin_is(calendar_kind::gregorian, 400) &&
              origin_is(calendar_kind::julian, 4));
static_assert(wide_jdn_of_date(-4712, 1, 1, calendar_kind::julian) == 0);
static_assert(wide_jdn_of_date(-4713, 11, 24, calendar_kind::gregorian) == 0);
static_assert(wide_jdn_of_date(0, 3, 1, calendar_kind::gregorian) ==
              gregorian_march_0);
static_assert(wide_jdn_of_date(0, 3, 1, calendar_kind::julian) ==
              julian_march_0);
static_assert(wide_jdn_of_date(gregorian_first.year, gregorian_first.month,
                               gregorian_first.day,
                               calendar_kind::gregorian) == jdn_min);
static_assert(wide_jdn_of_date(gregorian_last.year, gregorian_last.month,
                               gregorian_last.day,
                               calendar_kind::gregorian) == jdn_max);
static_assert(wide_jdn_of_date(julian_first.year, julian_first.month,
                               julian_first.day,
                               calendar_kind::julian) == jdn_min);
static_assert(wide_jdn_of_date(julian_last.year, julian_last.month,
                               julian_last.day,
                               calendar_kind::julian) == jdn_max);
static_assert(date_of_jdn(INT32_MIN, calendar_kind::gregorian).day ==
              gregorian_first.day);
static_assert(date_of_jdn(INT32_MAX, calendar_kind::julian).month ==
              julian_last.month);
static_assert(date_of_jdn(2451545, calendar_kind::gregorian).year == 2000);

// The arithmetic agrees with the month tables: month lengths, the first day
// of each month counted from 1 March (wide_jdn_of_date) and back
// (date_of_march_day), and 1 March as day 59 or 60 of the year
// (year_day_of_jdn).
constexpr bool arithmetic_matches_month_tables() {
  for (int32_t leap = 0; leap < 2; ++leap) {
    const int32_t year = leap ? 2000 : 2001;
    const int32_t march_1 = days_before_month[leap][3];
    for (int32_t m = 1; m <= 12; ++m) {
      const int32_t length = days_in_month(year, m, calendar_kind::gregorian);
      if (length != days_before_month[leap][m + 1] - days_before_month[leap][m])
        return false;
      if (m != 2 && length != month_length[m]) return false;
      const int64_t first =
          wide_jdn_of_date(year, m, 1, calendar_kind::gregorian);
      const int64_t year_start =
          wide_jdn_of_date(year, 1, 1, calendar_kind::gregorian);
      if (first - year_start != days_before_month[leap][m]) return false;
      // Day of the March-based year of the first of month m.
      const int32_t march_day = m >= 3 ? days_before_month[leap][m] - march_1
                                       : days_before_month[leap][m] + 306;
      const ymd back = date_of_march_day(year - (m < 3 ? 1 : 0),
                                         static_cast<uint32_t>(march_day));
      if (back.year != year || back.month != m || back.day != 1) return false;
      if (year_day_of_jdn(static_cast<int32_t>(first), calendar_kind::gregorian)
              .day_of_year != days_before_month[leap][m])
        return false;
    }
  }
  return true;
}
static_assert(arithmetic_matches_month_tables());

// Day number of a Gregorian or Julian date, or nothing (false) when the date
// does not exist or its day number has no 32-bit form.
constexpr bool jdn_of_date(int32_t year, int32_t month, int32_t day,
                           calendar_kind cal, int32_t *jdn) {
  if (!is_euro_date(year, month, day, cal) || year < first_date(cal).year ||
      year > last_date(cal).year)
    return false;
  const int64_t n = wide_jdn_of_date(year, month, day, cal);
  if (!fits_jdn(n)) return false;
  *jdn = static_cast<int32_t>(n);
  return true;
}

}  // namespace calarith

#endif
