// SPDX-License-Identifier: MIT
// The conversions the exported functions use, from the arithmetic that the
// build chose (CALARITH_WIDE_ARITHMETIC, decided with the other platform
// facts in cmake/platform.cmake): wide.h where 64-bit products are cheap,
// else narrow.h, which keeps portable.h for the far ends of the range.
// The whole-array functions have a fourth form, batch_kernels.h, the same
// arithmetic in 32-bit vector lanes.
// Every form gives the same results for every input.
#ifndef CALARITH_CALENDAR_CONVERSIONS_H
#define CALARITH_CALENDAR_CONVERSIONS_H

#include "calarith.h"
#include "calendar/letter.h"
#include "calendar/rules.h"
#if CALARITH_WIDE_ARITHMETIC
#include "calendar/wide.h"
#else
#include "calendar/narrow.h"
#include "calendar/portable.h"
#endif

namespace calarith {

constexpr bool jdn_of_date(int32_t year, int32_t month, int32_t day,
                           calendar_kind cal, int32_t *jdn) {
#if CALARITH_WIDE_ARITHMETIC
  return wide_jdn_of_date(year, month, day, cal, jdn);
#else
  return narrow_jdn_of_date(year, month, day, cal, jdn);
#endif
}

constexpr march_date march_date_of_jdn(int32_t jdn, calendar_kind cal) {
#if CALARITH_WIDE_ARITHMETIC
  return wide_march_date_of_jdn(jdn, cal);
#else
  return narrow_march_date_of_jdn(jdn, cal);
#endif
}

constexpr ymd date_of_jdn(int32_t jdn, calendar_kind cal) {
  return date_of_march_date(march_date_of_jdn(jdn, cal));
}

constexpr year_day year_day_of_jdn(int32_t jdn, calendar_kind cal) {
  return year_day_of_march_date(march_date_of_jdn(jdn, cal));
}

// The calendar of a record's letter, as the build's arithmetic likes it.
// The wide arithmetic selects between the calendars by a conditional move,
// so the letter is best a value with no branch: a batch mixing 'G' and 'J'
// then costs what a batch of one does.  It is read from the folded letter,
// which the conversions from day numbers write back, so that the compiler
// folds it once for both.  The 32-bit arithmetics branch on the calendar;
// there the two usual letters are best tested first, so that each branch
// has its calendar's constants.
constexpr calendar_kind calendar_of_record_letter(int32_t letter) {
#if CALARITH_WIDE_ARITHMETIC
  return euro_calendar_of_written_letter(written_back_letter(letter));
#else
  if (letter == 'G') return calendar_kind::gregorian;
  if (letter == 'J') return calendar_kind::julian;
  return euro_calendar_of_letter(letter);
#endif
}

// What euro_date_to_jdn does to a record, for one calendar: writes jdn and
// valid, returns the day number or 0.  Inline, so that the parser, which
// knows its calendar, converts without a call or a second letter test.
inline int32_t record_to_jdn(date_record *record, calendar_kind cal) {
  const auto convert = [record](calendar_kind c) {
    int32_t jdn = 0;
    record->valid =
        jdn_of_date(record->year, record->month, record->day, c, &jdn);
    record->jdn = jdn;
    return jdn;
  };
#if CALARITH_WIDE_ARITHMETIC
  return convert(cal);
#else
  // The 32-bit arithmetic branches on the calendar: a copy for each, with
  // its calendar's constants.
  return cal == calendar_kind::gregorian ? convert(calendar_kind::gregorian)
                                         : convert(calendar_kind::julian);
#endif
}

}  // namespace calarith

#endif
