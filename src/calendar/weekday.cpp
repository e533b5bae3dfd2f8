// Seven-day weekday of a day number: 0 Sunday .. 6 Saturday.
#include "calarith.h"
#include "calendar/rules.h"

// Day 0 (Julian -4712-01-01) was a Monday.  The sum is taken in 64 bits, so
// the last day number, 2147483647, gets its true weekday (Tuesday).
extern "C" int32_t CALARITH_CALL euro_day_of_week(int32_t day_number) {
  return static_cast<int32_t>(calarith::floor_mod(int64_t{day_number} + 1, 7));
}
