// SPDX-License-Identifier: MIT
// The exported whole-array functions, each on the level chosen when the
// library is loaded: the best this processor runs (batch_levels.cpp), or
// the one that CALARITH_BATCH_LEVEL names, for tests and benchmarks.
#include "calendar/batch.h"

#include <cstdlib>

#include "calarith.h"

namespace calarith {
namespace {

// Returns the chosen entry by value, so the local array can go; the kernels pointer in it must
// stay valid for as long as the library is loaded.
batch_level load_time_level() {
  batch_level levels[4];
  const size_t n = batch_levels(levels);
#if CALARITH_BATCH_ENVIRONMENT
  // getenv gives null when the variable is unset, which leads to the same default as the branch
  // below.
  return choose_batch_level(levels, n, std::getenv("CALARITH_BATCH_LEVEL"));
#else
  return choose_batch_level(levels, n, nullptr);
#endif
}

// Written once, by the loader's initialisation of the library, and only
// read after.
const batch_level chosen = load_time_level();

}  // namespace

const batch_level &exported_batch_level() { return chosen; }

}  // namespace calarith

using namespace calarith;

namespace {
// Reads what chosen's initialiser stored, so a static initialiser elsewhere must not convert
// arrays before that has run.
const batch_kernels &exported_kernels() { return *chosen.kernels; }
}  // namespace

// The vector kernels take the arrays as __restrict, so no output may overlap the input or another
// output.
extern "C" void CALARITH_CALL jdn_to_dates(size_t count, int32_t calendar,
                                           const int32_t *jdn, int32_t *year,
                                           int32_t *month, int32_t *day) {
  // The letter is resolved once for the whole batch; 0, for example, selects the Gregorian entry.
  exported_kernels().dates_of_jdn[batch_calendar_of_letter(calendar)](
      count, jdn, year, month, day);
}

extern "C" void CALARITH_CALL jdn_to_dates_mixed(size_t count,
                                                 const int32_t *calendar,
                                                 const int32_t *jdn,
                                                 int32_t *year, int32_t *month,
                                                 int32_t *day) {
  // The vector levels work in pieces of 4096, so 5000 elements go as 4096 and 904, each by the
  // calendars it holds.
  exported_kernels().dates_of_jdn_mixed(count, calendar, jdn, year, month, day);
}

// Returns how many dates are valid; an invalid one gets day number 0 and valid 0, so only valid
// tells it from a real day 0.
extern "C" size_t CALARITH_CALL dates_to_jdn(size_t count, int32_t calendar,
                                             const int32_t *year,
                                             const int32_t *month,
                                             const int32_t *day, int32_t *jdn,
                                             int32_t *valid) {
  return exported_kernels().jdn_of_dates[batch_calendar_of_letter(calendar)](
      count, year, month, day, jdn, valid);
}

extern "C" size_t CALARITH_CALL dates_to_jdn_mixed(
    size_t count, const int32_t *calendar, const int32_t *year,
    const int32_t *month, const int32_t *day, int32_t *jdn, int32_t *valid) {
  return exported_kernels().jdn_of_dates_mixed(count, calendar, year, month,
                                               day, jdn, valid);
}

// Day number 0 gives 1, Monday; negative day numbers also land in 0 to 6.
extern "C" void CALARITH_CALL euro_days_of_week(size_t count,
                                                const int32_t *jdn,
                                                int32_t *weekday) {
  exported_kernels().weekdays(count, jdn, weekday);
}
