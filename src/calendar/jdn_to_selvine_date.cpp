// SPDX-License-Identifier: MIT
// Julian Day Number to selvine date, with its five-day weekday.
#include "calarith.h"
#include "calendar/records.h"

extern "C" int32_t CALARITH_CALL jdn_to_selvine_date(date_record *record) {
  return calarith::selvine_record_of_jdn(record);
}
