// SPDX-License-Identifier: MIT
// Calendar rules inside the library: leap years, floor division, tables.
#include "calendar/rules.h"

#include <gtest/gtest.h>

#include "calendar/selvine.h"

namespace {

using calarith::calendar_kind;

// Year 0 and negative years follow the same divisibility rules as positive ones: -100 is a leap
// year only in the Julian calendar, -400 in both.
TEST(Rules, LeapYears) {
  const struct {
    int32_t year;
    bool gregorian, julian;
  } cases[] = {
      // clang-format off
      {1900, false, true},
      {2000, true, true},
      {2004, true, true},
      {2003, false, false},
      {0, true, true},
      {-4, true, true},
      {-1, false, false},
      {-100, false, true},
      {-400, true, true},
      {INT32_MIN, true, true},  // 2^31 is no multiple of 100
      {-2147483500, false, true},
      {-2147483600, true, true},
      // clang-format on
  };
  for (const auto &c : cases) {
    EXPECT_EQ(calarith::is_leap_year(c.year, calendar_kind::gregorian),
              c.gregorian)
        << c.year;
    EXPECT_EQ(calarith::is_leap_year(c.year, calendar_kind::julian), c.julian)
        << c.year;
  }
}

// The quotient rounds towards minus infinity and the remainder stays in [0, b), unlike C++'s own
// operators: -5 / 4 gives -2 and 3, not -1 and -1. For INT32_MIN and 146097, quotient times
// divisor is -2147625900, which does not fit in 32 bits, though both results do.
TEST(Rules, FloorDivision) {
  const struct {
    int32_t a, b, quotient, remainder;
  } cases[] = {
      {-1, 4, -1, 3},
      {-4, 4, -1, 0},
      {-5, 4, -2, 3},
      {7, 4, 1, 3},
      {0, 4, 0, 0},
      {INT32_MIN, 4, -536870912, 0},
      {INT32_MIN, 146097, -14700, 142252},
      {INT32_MIN, 1, INT32_MIN, 0},
      {INT32_MIN, 7, -306783379, 5},
      {INT32_MAX, 7, 306783378, 1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(calarith::floor_div(c.a, c.b), c.quotient) << c.a << '/' << c.b;
    EXPECT_EQ(calarith::floor_mod(c.a, c.b), c.remainder) << c.a << '%' << c.b;
  }
}

TEST(Rules, MonthTablesAgree) {
  for (int leap = 0; leap < 2; ++leap) {
    for (int m = 1; m <= 12; ++m) {
      // February's length comes from the leap flag, so its entry in month_length is not checked
      // here.
      const int length = m == 2 ? 28 + leap : calarith::month_length[m];
      EXPECT_EQ(calarith::days_before_month[leap][m + 1] -
                    calarith::days_before_month[leap][m],
                length)
          << "month " << m;
    }
    // Entry 13 is the length of the whole year. As the differences above add up to the same total,
    // this also holds January's entry to 0.
    EXPECT_EQ(calarith::days_before_month[leap][13], 365 + leap);
  }
}

// Offsets count from 0 through ten months of 36 and 37 days in turn, 5 * 36 + 5 * 37 = 365, so day
// 1 of month 2 has offset 36.
TEST(Rules, SelvineMonthsCoverTheYear) {
  int32_t expected = 0;
  for (int32_t month = 1; month <= 10; ++month)
    for (int32_t day = 1; day <= (month % 2 ? 36 : 37); ++day)
      EXPECT_EQ(calarith::selvine_offset(month, day), expected++);
  EXPECT_EQ(expected, 365);
  // The single day of month 11 follows directly, as the 366th day of a leap year.
  EXPECT_EQ(calarith::selvine_offset(11, 1), 365);
}

}  // namespace
