// SPDX-License-Identifier: MIT
// The exported whole-array functions, each on the best level this
// processor runs (batch_levels.cpp).
#include "calendar/batch.h"

#include "calarith.h"

using namespace calarith;

// The arrays must not overlap, since the vector kernels declare them __restrict. Every 32-bit day
// number has a date, so nothing reports failure.
extern "C" void CALARITH_CALL jdn_to_dates(size_t count, int32_t calendar,
                                           const int32_t *jdn, int32_t *year,
                                           int32_t *month, int32_t *day) {
  // The letter is resolved once for the whole batch, and its result indexes the three-entry table
  // without a bounds check.
  best_batch_kernels().dates_of_jdn[batch_calendar_of_letter(calendar)](
      count, jdn, year, month, day);
}

// The vector kernels work in pieces of 512: a piece holding one calendar is converted directly, a
// mixed one once per calendar present, so grouping equal letters saves work.
extern "C" void CALARITH_CALL jdn_to_dates_mixed(size_t count,
                                                 const int32_t *calendar,
                                                 const int32_t *jdn,
                                                 int32_t *year, int32_t *month,
                                                 int32_t *day) {
  best_batch_kernels().dates_of_jdn_mixed(count, calendar, jdn, year, month,
                                          day);
}

// Returns how many dates are valid. An invalid one gets jdn 0 and valid 0; as 0 is also a real day
// number, only valid tells them apart.
extern "C" size_t CALARITH_CALL dates_to_jdn(size_t count, int32_t calendar,
                                             const int32_t *year,
                                             const int32_t *month,
                                             const int32_t *day, int32_t *jdn,
                                             int32_t *valid) {
  return best_batch_kernels().jdn_of_dates[batch_calendar_of_letter(calendar)](
      count, year, month, day, jdn, valid);
}

extern "C" size_t CALARITH_CALL dates_to_jdn_mixed(
    size_t count, const int32_t *calendar, const int32_t *year,
    const int32_t *month, const int32_t *day, int32_t *jdn, int32_t *valid) {
  return best_batch_kernels().jdn_of_dates_mixed(count, calendar, year, month,
                                                 day, jdn, valid);
}

// The weekday is (jdn + 1) mod 7, floored, so negative days work too: -1 gives 0 and 0 gives 1.
extern "C" void CALARITH_CALL euro_days_of_week(size_t count,
                                                const int32_t *jdn,
                                                int32_t *weekday) {
  best_batch_kernels().weekdays(count, jdn, weekday);
}
