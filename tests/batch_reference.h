// SPDX-License-Identifier: MIT
// What the whole-array functions must give, element by element: the
// single-date functions, called as a loop of a host would call them.
#ifndef CALARITH_TESTS_BATCH_REFERENCE_H
#define CALARITH_TESTS_BATCH_REFERENCE_H

#include <cstdint>

#include "calarith.h"

namespace batch_reference {

struct date {
  int32_t year, month, day;
};

// 'A' exactly is selvine (Gregorian anchor); anything else goes to the
// Gregorian/Julian functions with its own letter.
inline date date_of(int32_t letter, int32_t jdn) {
  date_record r{0, 0, 0, letter == 'A' ? 'G' : letter, jdn, 0};
  if (letter == 'A')
    jdn_to_selvine_date(&r);
  else
    jdn_to_euro_date(&r);
  return {r.year, r.month, r.day};
}

struct day_number {
  int32_t jdn, valid;
};

inline day_number jdn_of(int32_t letter, int32_t year, int32_t month,
                         int32_t day) {
  date_record r{year, month, day, letter == 'A' ? 'G' : letter, 0, 0};
  if (letter == 'A')
    selvine_date_to_jdn(&r);
  else
    euro_date_to_jdn(&r);
  return {r.valid ? r.jdn : 0, r.valid};
}

}  // namespace batch_reference

#endif
