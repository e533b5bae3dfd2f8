// SPDX-License-Identifier: MIT
// Gregorian or Julian date to Julian Day Number.
#include "calarith.h"
#include "calendar/records.h"

extern "C" int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  return calarith::euro_record_to_jdn(record);
}
