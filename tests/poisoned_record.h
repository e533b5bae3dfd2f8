// SPDX-License-Identifier: MIT
// A record whose every field holds a value that no function writes, each
// field its own, so a test sees which fields a call left alone (and that
// none was written into another's place).
#ifndef CALARITH_TESTS_POISONED_RECORD_H
#define CALARITH_TESTS_POISONED_RECORD_H

#include <cstdint>

#include "calarith.h"

constexpr date_record poisoned{-11, -22, -33, 'Q', -77, -99};

// A poisoned record holding a date in the given calendar.
constexpr date_record poisoned_date(int32_t year, int32_t month, int32_t day,
                                    int32_t letter) {
  return {year, month, day, letter, poisoned.jdn, poisoned.valid};
}

// A poisoned record holding a day number and a calendar letter.
constexpr date_record poisoned_jdn(int32_t jdn, int32_t letter) {
  return {poisoned.year, poisoned.month, poisoned.day, letter,
          jdn,           poisoned.valid};
}

#endif
