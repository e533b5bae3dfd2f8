// SPDX-License-Identifier: MIT
// Julian Day Number to selvine date, with its five-day weekday.
#include "calarith.h"
#include "calendar/conversions.h"
#include "calendar/selvine.h"

using namespace calarith;

extern "C" int32_t CALARITH_CALL jdn_to_selvine_date(date_record *record) {
  const int32_t letter = record->calendar;
  const year_day date =
      year_day_of_jdn(record->jdn, calendar_of_record_letter(letter));
  // Offset in the anchor year; a Julian leap year may reach 365 too.
  const selvine_day_entry e =
      selvine_days.entry[static_cast<uint32_t>(date.day_of_year)];
  // At most gregorian_last.year + 8519, far inside 32 bits.
  record->year = date.year + selvine_year_shift;
  record->month = e.month;
  record->day = e.day;
  record->calendar = written_back_letter(letter);
  record->valid = 1;
  return e.weekday;
}
