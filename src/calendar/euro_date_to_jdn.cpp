// SPDX-License-Identifier: MIT
// Gregorian or Julian date to Julian Day Number.
#include "calarith.h"
#include "calendar/rules.h"

using namespace calarith;

extern "C" int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  int32_t jdn = 0;
  record->valid = jdn_of_date(record->year, record->month, record->day,
                              euro_calendar_of_letter(record->calendar), &jdn);
  record->jdn = jdn;
  return jdn;
}
