// Selvine dates: validity, and conversion to and from day numbers.
#include "calendar/selvine.h"

#include "calarith.h"

using namespace calarith;

extern "C" int32_t CALARITH_CALL selvine_date_is_valid(date_record *record) {
  record->valid = selvine_is_date(record->year, record->month, record->day);
  return record->valid;
}

extern "C" int32_t CALARITH_CALL selvine_date_to_jdn(date_record *record) {
  if (!selvine_date_is_valid(record)) return -1;
  const int32_t offset = selvine_offset(record->month, record->day);
  const int64_t jdn = days_from_date(record->year - selvine_year_shift, 1, 1,
                                     euro_calendar(record->calendar)) +
                      offset;
  if (!fits_jdn(jdn)) {  // a real date, but its day number has no 32-bit form
    record->valid = 0;
    return -1;
  }
  record->jdn = static_cast<int32_t>(jdn);
  return selvine_weekday(offset);
}

extern "C" int32_t CALARITH_CALL jdn_to_selvine_date(date_record *record) {
  const calendar_kind cal = euro_calendar(record->calendar);
  const int64_t year = date_from_days(record->jdn, cal).year;
  const auto offset =
      static_cast<int32_t>(record->jdn - days_from_date(year, 1, 1, cal));
  int32_t month = 11;
  int32_t day = 1;
  if (offset != selvine_leap_day) {  // a Julian leap year may reach 365 too
    const int32_t pair = offset / 73;
    const int32_t rest = offset % 73;  // [0, 72]
    month = 2 * pair + (rest >= 36 ? 2 : 1);
    day = rest >= 36 ? rest - 35 : rest + 1;
  }
  record->year = static_cast<int32_t>(year + selvine_year_shift);
  record->month = month;
  record->day = day;
  record->calendar =
      static_cast<int8_t>(static_cast<uint8_t>(fold_upper(record->calendar)));
  record->valid = 1;
  return selvine_weekday(offset);
}
