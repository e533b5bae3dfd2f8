// Calendar rules shared by the conversions: leap years, floor division, the
// month tables, the calendar letter, and the exact day-number arithmetic of
// the proleptic Gregorian and Julian calendars.  Internal to the library.
//
// Day numbers are Julian Day Numbers: day 0 is Julian -4712-01-01, which is
// Gregorian -4713-11-24.  The arithmetic here is done in 64 bits, so it is
// exact for every 32-bit year and every 32-bit day number; the exported
// functions decide what a result outside 32 bits means.
#ifndef CALARITH_CALENDAR_RULES_H
#define CALARITH_CALENDAR_RULES_H

#include <cstdint>
#include <limits>

namespace calarith {

constexpr int64_t jdn_min = std::numeric_limits<int32_t>::min();
constexpr int64_t jdn_max = std::numeric_limits<int32_t>::max();

constexpr bool fits_jdn(int64_t n) { return n >= jdn_min && n <= jdn_max; }

// Quotient rounded towards minus infinity, for b > 0.  Defined for every a.
constexpr int64_t floor_div(int64_t a, int64_t b) {
  return a / b - (a % b < 0 ? 1 : 0);
}

// Remainder of floor_div: always in [0, b).  Defined for every a.
constexpr int64_t floor_mod(int64_t a, int64_t b) {
  return a % b + (a % b < 0 ? b : 0);
}

enum class calendar_kind : uint8_t { gregorian, julian };

// Folds 'a'..'z' to upper case; every other value, also one above 255, is
// returned unchanged.
constexpr int32_t fold_upper(int32_t letter) {
  return letter >= 'a' && letter <= 'z' ? letter - ('a' - 'A') : letter;
}

// The Gregorian/Julian conversions compare the low 8 bits of the folded
// letter with 'J'; everything else is Gregorian.
constexpr calendar_kind euro_calendar(int32_t letter) {
  return (fold_upper(letter) & 0xFF) == 'J' ? calendar_kind::julian
                                            : calendar_kind::gregorian;
}

// Divisibility is exact, so negative years repeat the pattern of positive
// ones: -4, 0 and 4 are leap years, -100 only in the Julian calendar.
constexpr bool is_leap_year(int64_t year, calendar_kind cal) {
  if (year % 4 != 0) return false;
  if (cal == calendar_kind::julian) return true;
  return year % 100 != 0 || year % 400 == 0;
}

constexpr int8_t month_length[13] = {0,  31, 28, 31, 30, 31, 30,
                                     31, 31, 30, 31, 30, 31};

// days_before_month[leap][m]: days of the year before the first of month m.
// Entry 13 is the length of the year; entry 14 is larger than any day of a
// year, so a search over the row always stops.
constexpr int16_t days_before_month[2][15] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365, 400},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366, 400},
};

constexpr int days_in_month(int64_t year, int32_t month, calendar_kind cal) {
  return month == 2 && is_leap_year(year, cal) ? 29 : month_length[month];
}

constexpr bool is_euro_date(int64_t year, int32_t month, int32_t day,
                            calendar_kind cal) {
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= days_in_month(year, month, cal);
}

constexpr int64_t gregorian_cycle = 365 * 400 + 97;  // days in 400 years
constexpr int64_t julian_cycle = 365 * 4 + 1;        // days in 4 years

// Day number of Gregorian 0001-01-01 less one: the day before year 1 begins.
constexpr int64_t gregorian_epoch = 1721425;
// Julian 0001-01-01 is two days earlier than Gregorian 0001-01-01.
constexpr int64_t julian_epoch = gregorian_epoch - 2;

// Day number of a valid date, in 64 bits: exact for every 32-bit year.
// Counts whole years before `year` (leap days by floor division, so years
// before 1 follow the same rule), then the days of the year.
constexpr int64_t days_from_date(int64_t year, int32_t month, int32_t day,
                                 calendar_kind cal) {
  const int64_t y1 = year - 1;
  int64_t days = 365 * y1 + floor_div(y1, 4);
  if (cal == calendar_kind::gregorian)
    days += floor_div(y1, 400) - floor_div(y1, 100);
  const bool leap = is_leap_year(year, cal);
  return days + days_before_month[leap][month] + day +
         (cal == calendar_kind::julian ? julian_epoch : gregorian_epoch);
}

struct ymd {
  int64_t year;
  int32_t month;  // [1, 12]
  int32_t day;    // [1, 31]
};

// The date of a day number, for any 64-bit n within +-2^40 (the 32-bit range
// with wide margins).  The year is counted from 1 March, so that the leap
// day ends the year and each month's start is an affine function of its
// index (Hinnant, "chrono-Compatible Low-Level Date Algorithms").
constexpr ymd date_from_days(int64_t n, calendar_kind cal) {
  int64_t year;
  int64_t doy;  // day of the March-based year, [0, 365]
  if (cal == calendar_kind::gregorian) {
    const int64_t z = n - 1721120;  // == days_from_date(0, 3, 1, G)
    const int64_t era = floor_div(z, gregorian_cycle);
    const int64_t doe = z - era * gregorian_cycle;  // [0, 146096]
    const int64_t yoe =
        (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    year = era * 400 + yoe;
    doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  } else {
    const int64_t z = n - 1721118;  // == days_from_date(0, 3, 1, J)
    const int64_t era = floor_div(z, julian_cycle);
    const int64_t doe = z - era * julian_cycle;    // [0, 1460]
    const int64_t yoe = (doe - doe / 1460) / 365;  // [0, 3]
    year = era * 4 + yoe;
    doy = doe - 365 * yoe;
  }
  const int64_t mp = (5 * doy + 2) / 153;  // [0, 11], March = 0
  const int32_t day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  const int32_t month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  return {year + (month <= 2 ? 1 : 0), month, day};
}

// The first and last dates whose day numbers fit in 32 bits.
constexpr ymd gregorian_first{-5884323, 5, 15};
constexpr ymd gregorian_last{5874898, 6, 3};
constexpr ymd julian_first{-5884202, 3, 16};
constexpr ymd julian_last{5874777, 10, 17};

static_assert(days_from_date(2000, 1, 1, calendar_kind::gregorian) == 2451545);
static_assert(days_from_date(-4712, 1, 1, calendar_kind::julian) == 0);
static_assert(days_from_date(-4713, 11, 24, calendar_kind::gregorian) == 0);
static_assert(days_from_date(0, 3, 1, calendar_kind::gregorian) == 1721120);
static_assert(days_from_date(0, 3, 1, calendar_kind::julian) == 1721118);
static_assert(days_from_date(gregorian_first.year, gregorian_first.month,
                             gregorian_first.day,
                             calendar_kind::gregorian) == jdn_min);
static_assert(days_from_date(gregorian_last.year, gregorian_last.month,
                             gregorian_last.day,
                             calendar_kind::gregorian) == jdn_max);
static_assert(days_from_date(julian_first.year, julian_first.month,
                             julian_first.day,
                             calendar_kind::julian) == jdn_min);
static_assert(days_from_date(julian_last.year, julian_last.month,
                             julian_last.day,
                             calendar_kind::julian) == jdn_max);
static_assert(date_from_days(jdn_min, calendar_kind::gregorian).day ==
              gregorian_first.day);
static_assert(date_from_days(jdn_max, calendar_kind::julian).month ==
              julian_last.month);

}  // namespace calarith

#endif
