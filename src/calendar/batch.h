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

// What of a processor decides its levels: on x86-64, whether it has
// AVX-512F and AVX2 (elsewhere neither counts).
struct batch_features {
  bool avx512f, avx2;
};
batch_features this_processors_features();

// The levels that a processor with these features runs, of those built
// in, the best first; the last is the scalar loop, which every processor
// runs.  Returns their number (at most 4).
size_t batch_levels_for(batch_features features, batch_level (&levels)[4]);

// The levels this processor runs.
size_t batch_levels(batch_level (&levels)[4]);

// The level named name among count levels, or the first (the best) where
// name is null or names none of them: a level the processor lacks falls
// back to the best it has.
batch_level choose_batch_level(const batch_level *levels, size_t count,
                               const char *name);

// The level the exported functions run, chosen once when the library is
// loaded: the best, or the one that CALARITH_BATCH_LEVEL names.
const batch_level &exported_batch_level();

}  // namespace calarith

#endif
