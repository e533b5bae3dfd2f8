// SPDX-License-Identifier: MIT
// Gregorian or Julian date to Julian Day Number.
#include "calarith.h"
#include "calendar/conversions.h"

using namespace calarith;

extern "C" int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  return euro_calendar_of_letter(record->calendar) == calendar_kind::gregorian
             ? record_to_jdn<calendar_kind::gregorian>(record)
             : record_to_jdn<calendar_kind::julian>(record);
}
