// SPDX-License-Identifier: MIT
// Selvine dates: validity, and conversion to and from day numbers.
#include "calendar/selvine.h"

#include "calarith.h"
#include "calendar/conversions.h"
#include "calendar/portable.h"

using namespace calarith;

extern "C" int32_t CALARITH_CALL selvine_date_is_valid(date_record *record) {
  record->valid = selvine_is_date(record->year, record->month, record->day);
  return record->valid;
}

extern "C" int32_t CALARITH_CALL selvine_date_to_jdn(date_record *record) {
  if (!selvine_date_is_valid(record)) return -1;
  const calendar_kind cal = euro_calendar_of_letter(record->calendar);
  const int64_t anchor = int64_t{record->year} - selvine_year_shift;
  const int32_t offset = selvine_offset(record->month, record->day);
  // A real date, but its day number may have no 32-bit form.
  if (anchor < first_date(cal).year || anchor > last_date(cal).year) {
    record->valid = 0;
    return -1;
  }
  const int64_t jdn =
      unchecked_jdn_of_date(static_cast<int32_t>(anchor), 1, 1, cal) + offset;
  if (!fits_jdn(jdn)) {
    record->valid = 0;
    return -1;
  }
  record->jdn = static_cast<int32_t>(jdn);
  return selvine_weekday(offset);
}

extern "C" int32_t CALARITH_CALL jdn_to_selvine_date(date_record *record) {
  const int32_t letter = record->calendar;
  const year_day date =
      year_day_of_jdn(record->jdn, euro_calendar_of_letter(letter));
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
