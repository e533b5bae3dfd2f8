// SPDX-License-Identifier: MIT
// The calendar facts that every arithmetic shares: the 32-bit range of day
// numbers, floor division, the leap rule, the month tables and what is
// derived from them, the first and last dates of the range, and the
// origins of the day counts.  No conversion lives here: each arithmetic
// has a file of its own that includes this one (portable.h, the exact
// reference in 32-bit steps; wide.h, 64-bit products; narrow.h, the 32-bit
// DLL's day numbers), and conversions.h chooses between them.  Internal to
// the library.
//
// Day numbers are Julian Day Numbers: day 0 is Julian -4712-01-01, which is
// Gregorian -4713-11-24; day 2451545 is Gregorian 2000-01-01.
//
// The code of the conversions is branch-free wherever a branch would depend
// on the date: benchmarks and hosts convert columns of unrelated dates, on
// which such a branch mispredicts about half the time and costs more than
// the arithmetic around it.  So tests are written bitwise (& and | of
// comparisons, not && and ||), and tables replace the January/February
// branch of the March-based year.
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
  const bool fourth = (year & 3) == 0;
  if (cal == calendar_kind::julian) return fourth;
  return fourth & ((year % 100 != 0) | ((year & 15) == 0));
}

// The calendar's month tables: the one statement of the months, from which
// every other table here is derived and against which each arithmetic's
// own month steps are checked.
constexpr int8_t month_length[13] = {0,  31, 28, 31, 30, 31, 30,
                                     31, 31, 30, 31, 30, 31};

// days_before_month[leap][m]: days of the year before the first of month m;
// entry 13 is the length of the year.
constexpr int16_t days_before_month[2][14] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// The March-based year puts the leap day at its end: it begins on 1 March,
// which is day 59 of a common calendar year, and reaches 1 January of the
// next calendar year after 306 days.
constexpr int32_t days_before_march = days_before_month[0][3];
constexpr int32_t days_from_march_to_january =
    days_before_month[0][13] - days_before_march;
static_assert(days_before_march == 59 && days_from_march_to_january == 306);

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

constexpr bool days_in_month_matches_month_tables() {
  for (int32_t leap = 0; leap < 2; ++leap)
    for (int32_t m = 1; m <= 12; ++m)
      if (days_in_month(leap ? 2000 : 2001, m, calendar_kind::gregorian) !=
              days_before_month[leap][m + 1] - days_before_month[leap][m] ||
          (m != 2 &&
           days_in_month(2001, m, calendar_kind::gregorian) != month_length[m]))
        return false;
  return true;
}
static_assert(days_in_month_matches_month_tables());

struct ymd {
  int32_t year;
  int32_t month;  // [1, 12]
  int32_t day;    // [1, 31]
};

// The first and last dates whose day numbers fit in 32 bits (each
// arithmetic checks that its day numbers of them are jdn_min and jdn_max).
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

// Origins of the unsigned day counts of wide.h and narrow.h: day number +
// 2^31 plus march_origin_days counts the days from 1 March of year
// -march_origin_year, a multiple of 400 below the whole 32-bit range, so
// that no count is negative and every era and cycle starts there.  The
// year is the same for both calendars, so the calendars differ in one
// constant and the Gregorian century step, and code choosing between them
// at run time selects rather than branches.  portable.h checks both
// against its own arithmetic.
constexpr uint32_t march_origin_year = 5884400;
constexpr uint32_t march_origin_days(calendar_kind cal) {
  return cal == calendar_kind::julian ? 72334 : 28199;
}

// All ones for the Gregorian calendar, 0 for the Julian: selections written
// with it stay arithmetic, where a ?: would let the compiler branch.
constexpr uint64_t gregorian_mask(calendar_kind cal) {
  return 0 - static_cast<uint64_t>(cal == calendar_kind::gregorian);
}

constexpr int32_t gregorian_cycle = 365 * 400 + 97;  // days in 400 years
constexpr int32_t julian_cycle = 365 * 4 + 1;        // days in 4 years

// A day of a March-based year, as every arithmetic computes it from a day
// number: the year in which it begins, the day counted from 1 March, and
// whether that calendar year is a leap year (its February ends the
// March-based year before).
struct march_date {
  int32_t year;
  uint32_t day_of_year;  // [0, 365], 0 = 1 March
  bool leap;
};

// Month, day and year step of each day of the March-based year (1.1 KB),
// laid out from the month tables: one load in place of the arithmetic and
// its January/February branch.
struct march_day_entry {
  uint8_t month, day, next_year;
};
struct march_day_table {
  march_day_entry entry[366];
};
constexpr march_day_table make_march_day_table() {
  march_day_table t{};
  uint32_t d = 0;
  for (int32_t i = 0; i < 12; ++i) {
    const int32_t month = (i + 2) % 12 + 1;  // March first
    const int32_t length = month == 2 ? 29 : month_length[month];
    for (int32_t day = 1; day <= length; ++day)
      t.entry[d++] = {static_cast<uint8_t>(month), static_cast<uint8_t>(day),
                      static_cast<uint8_t>(month <= 2 ? 1 : 0)};
  }
  return t;
}
inline constexpr march_day_table march_days = make_march_day_table();
static_assert(march_days.entry[days_from_march_to_january].month == 1 &&
              march_days.entry[365].month == 2 &&
              march_days.entry[365].day == 29);

constexpr ymd date_of_march_date(march_date d) {
  const march_day_entry e = march_days.entry[d.day_of_year];
  return {d.year + e.next_year, e.month, e.day};
}

// Calendar year and day of the year from 1 January, [0, 365].
struct year_day {
  int32_t year;
  int32_t day_of_year;
};
constexpr year_day year_day_of_march_date(march_date d) {
  const auto march = static_cast<int32_t>(d.day_of_year);
  const int32_t leap = d.leap ? 1 : 0;
  const int32_t next_year = march >= days_from_march_to_january ? 1 : 0;
  return {d.year + next_year,
          march + days_before_march + leap -
              next_year * (days_before_month[0][13] + leap)};
}

// Days from 1 March to the first of each month (January and February count
// in the March year before), and each month's length with February at 29;
// indexes 0 and 13-15 are no months, of length 0.
struct month_index_table {
  int16_t days_from_march[16];
  int8_t longest_month[16];
};
constexpr month_index_table make_month_index_table() {
  month_index_table t{};
  for (int32_t m = 1; m <= 12; ++m) {
    t.days_from_march[m] = static_cast<int16_t>(
        m >= 3 ? days_before_month[0][m] - days_before_march
               : days_before_month[0][m] + days_from_march_to_january);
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

// Whether a day that fits_longest_month of index i is 29 February, by one
// compare of both at once (day is then at most 31): a branch on it is
// taken on that date alone, where a branch on the day and one on the
// month mispredict on the 29th of every month of a column of dates.
constexpr bool is_february_29(uint32_t i, int32_t day) {
  return (static_cast<uint32_t>(day) << 4 | i) == (29u << 4 | 2);
}

}  // namespace calarith

#endif
