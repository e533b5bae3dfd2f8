// SPDX-License-Identifier: MIT
// Seven-day weekday of a day number: 0 Sunday .. 6 Saturday.
#include "calarith.h"
#include "calendar/rules.h"

// Day 0 (Julian -4712-01-01) was a Monday: the weekday is (day_number + 1)
// mod 7, taken as (day_number mod 7) + 1 so that the sum cannot overflow and
// the last day number, 2147483647, gets its true weekday (Tuesday).
extern "C" int32_t CALARITH_CALL euro_day_of_week(int32_t day_number) {
  const int32_t previous = calarith::floor_mod(day_number, 7);  // [0, 6]
  return previous == 6 ? 0 : previous + 1;
}
