// SPDX-License-Identifier: MIT
#include "floor.h"

#include <cstring>

// Performs the loads, stores and return of calendar calls without any calendar arithmetic. The
// record functions derive their results from the fields with plain copies and bit operations,
// while the grouping one measures, copies and clears.
extern "C" int32_t CALARITH_CALL floor_record_valid(date_record *record) {
  const int32_t valid = (record->year ^ record->month ^ record->day) & 1;
  record->valid = valid;
  return valid;
}

extern "C" int32_t CALARITH_CALL floor_to_jdn(date_record *record) {
  const int32_t jdn =
      record->year ^ record->month ^ record->day ^ record->calendar;
  record->jdn = jdn;
  record->valid = 1;
  return jdn;
}

extern "C" void CALARITH_CALL floor_from_jdn(date_record *record) {
  const int32_t jdn = record->jdn;
  record->year = jdn;
  record->month = record->calendar;
  record->day = jdn & 31;
  record->valid = 1;
}

extern "C" int32_t CALARITH_CALL floor_group(const char *digits,
                                             int32_t /*separator*/,
                                             char *buffer) {
  const size_t n = std::strlen(digits);
  // Must be measured before the writes below, which shorten the string: "1234" in six fill
  // characters leaves a capacity of 4 for the next call.
  const size_t capacity = std::strlen(buffer);
  if (n > capacity) return 0;
  std::memcpy(buffer, digits, n);
  std::memset(buffer + n, 0, capacity - n);
  return 1;
}
