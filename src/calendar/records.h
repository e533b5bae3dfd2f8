// SPDX-License-Identifier: MIT
// What the exported functions do to a record, as inline functions with
// internal names.  The exported functions are these and nothing more, and
// the library's own calls (days_elapsed, str_to_date) use these, never an
// exported name: linked statically, a host's own function of an exported
// name then neither changes what the library computes nor collides with
// it.
#ifndef CALARITH_CALENDAR_RECORDS_H
#define CALARITH_CALENDAR_RECORDS_H

#include <cstdint>

#include "calarith.h"
#include "calendar/conversions.h"
#include "calendar/letter.h"
#include "calendar/portable.h"
#include "calendar/selvine.h"

namespace calarith {

// euro_date_to_jdn.
inline int32_t euro_record_to_jdn(date_record *record) {
  return record_to_jdn(record, calendar_of_record_letter(record->calendar));
}

// jdn_to_euro_date.
inline void euro_record_of_jdn(date_record *record) {
  const int32_t letter = record->calendar;
  const ymd date = date_of_jdn(record->jdn, calendar_of_record_letter(letter));
  record->year = date.year;
  record->month = date.month;
  record->day = date.day;
  record->calendar = written_back_letter(letter);
  record->valid = 1;
}

// jdn_to_selvine_date.
inline int32_t selvine_record_of_jdn(date_record *record) {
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

// selvine_date_is_valid.
inline int32_t selvine_record_is_valid(date_record *record) {
  record->valid = selvine_is_date(record->year, record->month, record->day);
  return record->valid;
}

// selvine_date_to_jdn.
inline int32_t selvine_record_to_jdn(date_record *record) {
  if (!selvine_record_is_valid(record)) return -1;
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

// euro_day_of_week: (day_number + 1) mod 7, floored, without overflow.
constexpr int32_t weekday_of_jdn(int32_t day_number) {
  const int32_t previous = floor_mod(day_number, 7);  // [0, 6]
  return previous == 6 ? 0 : previous + 1;
}

}  // namespace calarith

#endif
