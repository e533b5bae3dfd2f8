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

}  // namespace calarith

#endif
