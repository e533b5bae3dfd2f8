// SPDX-License-Identifier: MIT
// The conversions the exported functions use: the 64-bit arithmetic of
// wide.h where the build chose it (CALARITH_WIDE_ARITHMETIC, decided with
// the other platform facts in cmake/platform.cmake), the portable 32-bit
// arithmetic of rules.h and narrow.h elsewhere.  Both give the same results
// for every input.
#ifndef CALARITH_CALENDAR_CONVERSIONS_H
#define CALARITH_CALENDAR_CONVERSIONS_H

#include "calarith.h"
#include "calendar/letter.h"
#include "calendar/rules.h"
#if CALARITH_WIDE_ARITHMETIC
#include "calendar/wide.h"
#else
#include "calendar/narrow.h"
#endif

namespace calarith::conversion {
#if CALARITH_WIDE_ARITHMETIC
using wide::date_of_jdn;
using wide::jdn_of_date;
using wide::year_day_of_jdn;
#else
using calarith::date_of_jdn;
using calarith::year_day_of_jdn;
using narrow::jdn_of_date;
#endif

// What euro_date_to_jdn does to a record, for one calendar: writes jdn and
// valid, returns the day number or 0.  Inline, so that the parser, which
// knows its calendar, converts without a call or a second letter test.
template <calendar_kind cal>
inline int32_t record_to_jdn(date_record *record) {
  int32_t jdn = 0;
  record->valid = conversion::jdn_of_date(record->year, record->month,
                                          record->day, cal, &jdn);
  record->jdn = jdn;
  return jdn;
}

}  // namespace calarith::conversion

#endif
