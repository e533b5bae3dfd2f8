// SPDX-License-Identifier: MIT
// Julian Day Number to Gregorian or Julian date.
#include "calarith.h"
#include "calendar/records.h"

extern "C" date_record *CALARITH_CALL jdn_to_euro_date(date_record *record) {
  calarith::euro_record_of_jdn(record);
  return record;
}
