// SPDX-License-Identifier: MIT
// Seven-day weekday of a day number: 0 Sunday .. 6 Saturday.
#include "calarith.h"
#include "calendar/records.h"

extern "C" int32_t CALARITH_CALL euro_day_of_week(int32_t day_number) {
  return calarith::weekday_of_jdn(day_number);
}
