// SPDX-License-Identifier: MIT
// Agreement with calendar code that this project did not write: the C++20
// <chrono> calendar of the standard library (Gregorian dates, weekdays,
// validity) and Howard Hinnant's julian.h (Julian dates), over every day and
// every year, month and day that they cover: years -32767 to 32767.
#include <date/julian.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "calarith.h"
#include "calendar/rules.h"

namespace {

namespace chr = std::chrono;

using calarith::unix_epoch_jdn;

// Checks one day in both directions: the day number must give the oracle's date, and that date
// must give the day number back. A failed ASSERT returns from this helper only, so the calling
// loop goes on to the next day.
template <class Ymd>
void expect_same_date(int32_t jdn, int32_t letter, const Ymd &oracle) {
  date_record r{0, 0, 0, letter, jdn, 0};
  jdn_to_euro_date(&r);
  const int32_t year = static_cast<int>(oracle.year());
  const auto month =
      static_cast<int32_t>(static_cast<unsigned>(oracle.month()));
  const auto day = static_cast<int32_t>(static_cast<unsigned>(oracle.day()));
  ASSERT_TRUE(r.year == year && r.month == month && r.day == day)
      << "day number " << jdn << " letter " << static_cast<char>(letter) << ": "
      << r.year << '-' << r.month << '-' << r.day << ", oracle " << year << '-'
      << month << '-' << day;
  // Built from the oracle's fields with jdn and valid at 0, so the way back borrows nothing from
  // the first conversion.
  date_record back{year, month, day, letter, 0, 0};
  ASSERT_EQ(euro_date_to_jdn(&back), jdn) << year << '-' << month << '-' << day;
}

TEST(Oracle, GregorianDaysAndWeekdaysAgreeWithChrono) {
  const chr::sys_days first{chr::year{-32767} / 1 / 1};
  const chr::sys_days last{chr::year{32767} / 12 / 31};
  for (chr::sys_days d = first; d <= last; d += chr::days{1}) {
    // sys_days counts from 1 January 1970, so a constant offset gives the day number: 25 December
    // 2003 is day 12411 there and 2452999 here.
    const auto jdn =
        static_cast<int32_t>(d.time_since_epoch().count() + unix_epoch_jdn);
    expect_same_date(jdn, 'G', chr::year_month_day{d});
    // c_encoding runs from 0 for Sunday to 6 for Saturday, so this fixes the numbering as well as
    // the sequence; 25 December 2003, a Thursday, must give 4.
    ASSERT_EQ(euro_day_of_week(jdn),
              static_cast<int32_t>(chr::weekday{d}.c_encoding()))
        << "day number " << jdn;
  }
}

// The bounds are Julian dates, so the days walked differ slightly from the Gregorian test's; the
// epoch offset is the same because both calendars convert through one day count.
TEST(Oracle, JulianDaysAgreeWithHinnantsJulianCalendar) {
  const date::sys_days first{julian::year{-32767} / 1 / 1};
  const date::sys_days last{julian::year{32767} / 12 / 31};
  for (date::sys_days d = first; d <= last; d += date::days{1}) {
    const auto jdn =
        static_cast<int32_t>(d.time_since_epoch().count() + unix_epoch_jdn);
    expect_same_date(jdn, 'J', julian::year_month_day{d});
  }
}

TEST(Oracle, ValidityAgrees) {
  // Months 0 and 13 and days 0 and 32 lie just outside the possible ranges, so rejection is tested
  // at both edges, along with dates such as 29 February 1900, valid only in the Julian calendar.
  for (int32_t year = -32767; year <= 32767; ++year)
    for (int32_t month = 0; month <= 13; ++month)
      for (int32_t day = 0; day <= 32; ++day) {
        const auto y = static_cast<short>(year);
        const auto m = static_cast<unsigned>(month);
        const auto d = static_cast<unsigned>(day);
        date_record g{year, month, day, 'G', 0, 0};
        euro_date_to_jdn(&g);
        ASSERT_EQ(
            g.valid == 1,
            chr::year_month_day(chr::year{y}, chr::month{m}, chr::day{d}).ok())
            << year << '-' << month << '-' << day << " Gregorian";
        date_record j{year, month, day, 'J', 0, 0};
        euro_date_to_jdn(&j);
        ASSERT_EQ(j.valid == 1,
                  julian::year_month_day(julian::year{y}, julian::month{m},
                                         julian::day{d})
                      .ok())
            << year << '-' << month << '-' << day << " Julian";
      }
}

}  // namespace
