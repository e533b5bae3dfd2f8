// SPDX-License-Identifier: MIT
// Gregorian or Julian date to Julian Day Number.
#include "calarith.h"
#include "calendar/conversions.h"

using namespace calarith;

namespace {

// One body per calendar, so that each path is specialised and the letter
// is tested once.
template <calendar_kind cal>
int32_t convert(date_record *record) {
  int32_t jdn = 0;
  record->valid = conversion::jdn_of_date(record->year, record->month,
                                          record->day, cal, &jdn);
  record->jdn = jdn;
  return jdn;
}

}  // namespace

extern "C" int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  return euro_calendar_of_letter(record->calendar) == calendar_kind::gregorian
             ? convert<calendar_kind::gregorian>(record)
             : convert<calendar_kind::julian>(record);
}
