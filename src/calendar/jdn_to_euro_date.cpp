// SPDX-License-Identifier: MIT
// Julian Day Number to Gregorian or Julian date.
#include "calarith.h"
#include "calendar/conversions.h"

using namespace calarith;

extern "C" date_record *CALARITH_CALL jdn_to_euro_date(date_record *record) {
  const int32_t letter = record->calendar;
  const ymd date = date_of_jdn(record->jdn, calendar_of_record_letter(letter));
  record->year = date.year;
  record->month = date.month;
  record->day = date.day;
  record->calendar = written_back_letter(letter);
  record->valid = 1;
  return record;
}
