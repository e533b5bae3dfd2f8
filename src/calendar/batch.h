// SPDX-License-Identifier: MIT
// The whole-array conversions of each vector level, as constant tables of
// functions, and the levels this processor runs.  Each level is the same
// source (batch_kernels.h) compiled for one instruction set; the exported
// functions (batch.cpp) call the best level the processor offers, and the
// tests call every level it offers.  Internal to the library.
#ifndef CALARITH_CALENDAR_BATCH_H
#define CALARITH_CALENDAR_BATCH_H

#include <cstddef>
#include <cstdint>

#include "calendar/letter.h"

namespace calarith {

// Indexed by batch_calendar (letter.h).
struct batch_kernels {
  void (*dates_of_jdn[3])(size_t count, const int32_t *jdn, int32_t *year,
                          int32_t *month, int32_t *day);
  void (*dates_of_jdn_mixed)(size_t count, const int32_t *calendar,
                             const int32_t *jdn, int32_t *year, int32_t *month,
                             int32_t *day);
  size_t (*jdn_of_dates[3])(size_t count, const int32_t *year,
                            const int32_t *month, const int32_t *day,
                            int32_t *jdn, int32_t *valid);
  size_t (*jdn_of_dates_mixed)(size_t count, const int32_t *calendar,
                               const int32_t *year, const int32_t *month,
                               const int32_t *day, int32_t *jdn,
                               int32_t *valid);
  void (*weekdays)(size_t count, const int32_t *jdn, int32_t *weekday);
};

// The table of a level whose functions have the names of the members,
// dates_of_jdn and jdn_of_dates templates on the calendar.
#define CALARITH_BATCH_TABLE                                        \
  {                                                                 \
    {dates_of_jdn<batch_gregorian>, dates_of_jdn<batch_julian>,     \
     dates_of_jdn<batch_selvine>},                                  \
        dates_of_jdn_mixed,                                         \
        {jdn_of_dates<batch_gregorian>, jdn_of_dates<batch_julian>, \
         jdn_of_dates<batch_selvine>},                              \
        jdn_of_dates_mixed, weekdays                                \
  }

struct batch_level {
  const char *name;
  const batch_kernels *kernels;
};

// The levels this processor runs, the best first; the last is the scalar
// loop, which every processor runs.  Returns their number (at most 4).
size_t batch_levels(batch_level (&levels)[4]);

// The first of them, which the exported functions use.
const batch_kernels &best_batch_kernels();

}  // namespace calarith

#endif
