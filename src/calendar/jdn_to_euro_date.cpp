// Julian Day Number to Gregorian or Julian date.
#include "calarith.h"
#include "calendar/rules.h"

using namespace calarith;

extern "C" date_record *CALARITH_CALL jdn_to_euro_date(date_record *record) {
  // The letter comes back folded, as the signed byte of its low 8 bits.
  const int32_t letter =
      static_cast<int8_t>(static_cast<uint8_t>(fold_upper(record->calendar)));
  const ymd date = date_from_days(record->jdn, euro_calendar(record->calendar));
  record->year = date.year;
  record->month = date.month;
  record->day = date.day;
  record->calendar = letter;
  record->valid = 1;
  return record;
}
