// Gregorian or Julian date to Julian Day Number.
#include "calarith.h"
#include "calendar/rules.h"

using namespace calarith;

extern "C" int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  const calendar_kind cal = euro_calendar(record->calendar);
  int64_t jdn = 0;
  const bool valid =
      is_euro_date(record->year, record->month, record->day, cal) &&
      fits_jdn(
          jdn = days_from_date(record->year, record->month, record->day, cal));
  record->jdn = valid ? static_cast<int32_t>(jdn) : 0;
  record->valid = valid;
  return record->jdn;
}
