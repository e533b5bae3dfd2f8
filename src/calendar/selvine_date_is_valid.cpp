// SPDX-License-Identifier: MIT
// Whether a record holds a selvine date.
#include "calarith.h"
#include "calendar/records.h"

extern "C" int32_t CALARITH_CALL selvine_date_is_valid(date_record *record) {
  return calarith::selvine_record_is_valid(record);
}
