// SPDX-License-Identifier: MIT
// The library's arithmetics side by side, in one native build: the portable
// reference, the narrow one of the 32-bit DLL and, where the compiler has
// 128-bit products, the wide one.  Each is plain integer C++, so a wrong
// constant in any of them shows here, on the first ctest after a change,
// and not only in the cross builds that ship it.  Compared on the ends of
// the range, every era and century boundary, every day of the years around
// 0 and 2000, every month of the first and last centuries of the range, and
// a dense sample of all day numbers; dates back to day numbers on the same
// days, and invalid dates beside valid ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/narrow.h"
#include "calendar/portable.h"
#include "calendar/rules.h"
#ifdef __SIZEOF_INT128__
#include "calendar/wide.h"
#endif

namespace {

using calarith::calendar_kind;

constexpr calendar_kind calendars[] = {calendar_kind::gregorian,
                                       calendar_kind::julian};

const char *name(calendar_kind cal) {
  return cal == calendar_kind::julian ? "Julian" : "Gregorian";
}

// Day number of a date that exists, by the reference.
int64_t jdn(int32_t year, int32_t month, int32_t day, calendar_kind cal) {
  return calarith::unchecked_jdn_of_date(year, month, day, cal);
}

void add_near(std::vector<int64_t> &days, int64_t n) {
  for (int64_t d = n - 2; d <= n + 2; ++d)
    if (calarith::fits_jdn(d)) days.push_back(d);
}

std::vector<int64_t> sample_days(calendar_kind cal) {
  std::vector<int64_t> days;
  add_near(days, calarith::jdn_min);
  add_near(days, calarith::jdn_max);
  add_near(days, 0);
  // The ends of the narrow arithmetic's reach from day numbers.
  const int64_t origin = static_cast<int32_t>(calarith::narrow_origin_jdn(cal));
  add_near(days, origin);
  add_near(days, origin + calarith::narrow_reach);
  const int32_t first = calarith::first_date(cal).year;
  const int32_t last = calarith::last_date(cal).year;
  // Centuries (and so eras of 400 years) and the Julian 4-year cycles
  // around year 0, each at 1 March and 1 January.
  for (int32_t year = first / 100 * 100; year <= last; year += 100)
    for (int32_t month : {1, 3}) add_near(days, jdn(year, month, 1, cal));
  for (int32_t year = -1000; year <= 2400; ++year)
    for (int32_t day = 0; day < 366; ++day)
      days.push_back(jdn(year, 1, 1, cal) + day);
  for (int32_t year : {first, last - 100})
    for (int32_t y = year; y <= year + 100; ++y)
      for (int32_t month = 1; month <= 12; ++month)
        add_near(days, jdn(y, month, 1, cal));
  for (int64_t n = calarith::jdn_min + 12345; n <= calarith::jdn_max; n += 4099)
    days.push_back(n);
  return days;
}

bool same(const calarith::march_date &a, const calarith::march_date &b) {
  return a.year == b.year && a.day_of_year == b.day_of_year && a.leap == b.leap;
}

std::string text(const calarith::march_date &d) {
  return std::to_string(d.year) + " +" + std::to_string(d.day_of_year) +
         (d.leap ? " leap" : "");
}

TEST(Arithmetic, DatesOfDayNumbersAgree) {
  for (const calendar_kind cal : calendars) {
    for (const int64_t day : sample_days(cal)) {
      const auto n = static_cast<int32_t>(day);
      const calarith::march_date ref =
          calarith::portable_march_date_of_jdn(n, cal);
      // The reference's own consistency: its leap flag is the leap rule.
      ASSERT_EQ(ref.leap, calarith::is_leap_year(ref.year, cal))
          << name(cal) << " day " << n;
      const calarith::march_date narrow_date =
          calarith::narrow_march_date_of_jdn(n, cal);
      ASSERT_TRUE(same(ref, narrow_date))
          << name(cal) << " day " << n << ": portable " << text(ref)
          << ", narrow " << text(narrow_date);
#ifdef __SIZEOF_INT128__
      const calarith::march_date wide =
          calarith::wide_march_date_of_jdn(n, cal);
      ASSERT_TRUE(same(ref, wide)) << name(cal) << " day " << n << ": portable "
                                   << text(ref) << ", wide " << text(wide);
#endif
      // And back, by every arithmetic.
      const calarith::ymd d = calarith::date_of_march_date(ref);
      int32_t portable = 0, narrow = 0;
      ASSERT_TRUE(calarith::portable_jdn_of_date(d.year, d.month, d.day, cal,
                                                 &portable) &&
                  portable == n)
          << name(cal) << ' ' << d.year << '-' << d.month << '-' << d.day
          << " (day " << n << "): portable " << portable;
      ASSERT_TRUE(
          calarith::narrow_jdn_of_date(d.year, d.month, d.day, cal, &narrow) &&
          narrow == n)
          << name(cal) << ' ' << d.year << '-' << d.month << '-' << d.day
          << " (day " << n << "): narrow " << narrow;
#ifdef __SIZEOF_INT128__
      int32_t wide_back = 0;
      ASSERT_TRUE(
          calarith::wide_jdn_of_date(d.year, d.month, d.day, cal, &wide_back) &&
          wide_back == n)
          << name(cal) << ' ' << d.year << '-' << d.month << '-' << d.day
          << " (day " << n << "): wide " << wide_back;
#endif
    }
  }
}

// Every arithmetic rejects the same dates: no such month or day, 29
// February of a common year, and days past either end of the range.
TEST(Arithmetic, ValidityAgrees) {
  for (const calendar_kind cal : calendars) {
    const int32_t first = calarith::first_date(cal).year;
    const int32_t last = calarith::last_date(cal).year;
    const int32_t years[] = {
        INT32_MIN, first - 1, first, first + 1, -401, -100,     -1,       0, 1,
        1900,      2000,      2001,  last - 1,  last, last + 1, INT32_MAX};
    const int32_t months[] = {INT32_MIN, -1, 0, 1, 2, 3, 6, 12, 13, 15, 16};
    const int32_t days[] = {INT32_MIN, -1, 0,  1,  14, 15, 16,
                            17,        28, 29, 30, 31, 32, INT32_MAX};
    for (const int32_t year : years)
      for (const int32_t month : months)
        for (const int32_t day : days) {
          int32_t ref = 0, narrow = 0;
          const bool ref_ok =
              calarith::portable_jdn_of_date(year, month, day, cal, &ref);
          const bool narrow_ok =
              calarith::narrow_jdn_of_date(year, month, day, cal, &narrow);
          ASSERT_TRUE(ref_ok == narrow_ok && (!ref_ok || ref == narrow))
              << name(cal) << ' ' << year << '-' << month << '-' << day
              << ": portable " << ref_ok << ' ' << ref << ", narrow "
              << narrow_ok << ' ' << narrow;
#ifdef __SIZEOF_INT128__
          int32_t wide = 0;
          const bool wide_ok =
              calarith::wide_jdn_of_date(year, month, day, cal, &wide);
          ASSERT_TRUE(ref_ok == wide_ok && (!ref_ok || ref == wide))
              << name(cal) << ' ' << year << '-' << month << '-' << day
              << ": portable " << ref_ok << ' ' << ref << ", wide " << wide_ok
              << ' ' << wide;
#endif
        }
  }
}

}  // namespace
