// SPDX-License-Identifier: MIT
// Selvine date to Julian Day Number, with its five-day weekday.
#include "calarith.h"
#include "calendar/records.h"

extern "C" int32_t CALARITH_CALL selvine_date_to_jdn(date_record *record) {
  return calarith::selvine_record_to_jdn(record);
}
