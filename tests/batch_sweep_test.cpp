// SPDX-License-Identifier: MIT
// The whole-array functions over every 32-bit day number, at every level
// this processor runs (the scalar loop included), against the single-date
// functions: each block of day numbers to dates in each calendar and in
// mixed batches of each set of calendars, the dates back (valid), the
// same dates with the day moved one on (some of them no dates, some past
// the range) back, and the weekdays.  Beside the levels, the kernels'
// form for vector units without a widening product
// (batch_narrow_level.cpp), which WebAssembly runs.  The walk is
// sweep.h's; CALARITH_SWEEP_STRIDE walks every Nth block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "batch_reference.h"
#include "calarith.h"
#include "calendar/batch.h"
#include "sweep.h"

namespace calarith::batch_narrow_products {
extern const batch_kernels kernels;
}

namespace {

using namespace sweeps;
namespace ref = batch_reference;

constexpr int32_t calendars[] = {'G', 'J', 'A'};

// Each thread's arrays, made once: a block is 65536 days.
struct arrays {
  std::vector<int32_t> jdn, cal, want_y[3], want_m[3], want_d[3], next_jdn[3],
      next_valid[3], y, m, d, j, v, weekday, next_day;
};

void check_block(int64_t begin, int64_t end, failures &found, arrays &a) {
  calarith::batch_level shipped[4];
  std::vector<calarith::batch_level> levels(
      shipped, shipped + calarith::batch_levels(shipped));
  levels.push_back(
      {"narrow products", &calarith::batch_narrow_products::kernels});
  const size_t level_count = levels.size();
  const auto n = static_cast<size_t>(end - begin);
  for (std::vector<int32_t> *x :
       {&a.jdn, &a.cal, &a.y, &a.m, &a.d, &a.j, &a.v, &a.weekday, &a.next_day})
    x->resize(n);
  // Named references, not a structured binding: the lambda below uses
  // them, which clang before 16 refuses for a binding.
  std::vector<int32_t> &jdn = a.jdn, &cal = a.cal, &y = a.y, &m = a.m, &d = a.d,
                       &j = a.j, &v = a.v, &weekday = a.weekday,
                       &next_day = a.next_day;
  auto &want_y = a.want_y, &want_m = a.want_m, &want_d = a.want_d,
       &next_jdn = a.next_jdn, &next_valid = a.next_valid;
  for (size_t i = 0; i < n; ++i)
    jdn[i] = static_cast<int32_t>(begin + static_cast<int64_t>(i));
  for (int c = 0; c < 3; ++c) {
    for (std::vector<int32_t> *x :
         {&want_y[c], &want_m[c], &want_d[c], &next_jdn[c], &next_valid[c]})
      x->resize(n);
    for (size_t i = 0; i < n; ++i) {
      const ref::date dt = ref::date_of(calendars[c], jdn[i]);
      want_y[c][i] = dt.year, want_m[c][i] = dt.month, want_d[c][i] = dt.day;
      const ref::day_number after =
          ref::jdn_of(calendars[c], dt.year, dt.month, dt.day + 1);
      next_jdn[c][i] = after.jdn, next_valid[c][i] = after.valid;
    }
  }
  const auto fail = [&](const char *level, size_t i, const char *what) {
    found.add(jdn[i], std::string(level) + ": " + what);
  };
  for (size_t l = 0; l < level_count; ++l) {
    const calarith::batch_kernels &k = *levels[l].kernels;
    const char *name = levels[l].name;
    for (int c = 0; c < 3; ++c) {
      k.dates_of_jdn[c](n, jdn.data(), y.data(), m.data(), d.data());
      for (size_t i = 0; i < n; ++i)
        if (y[i] != want_y[c][i] || m[i] != want_m[c][i] ||
            d[i] != want_d[c][i])
          return fail(name, i, "another date than the single function's");
      if (k.jdn_of_dates[c](n, y.data(), m.data(), d.data(), j.data(),
                            v.data()) != n ||
          j != jdn)
        return fail(name, 0, "the block's dates do not all convert back");
      for (size_t i = 0; i < n; ++i) next_day[i] = d[i] + 1;
      k.jdn_of_dates[c](n, y.data(), m.data(), next_day.data(), j.data(),
                        v.data());
      for (size_t i = 0; i < n; ++i)
        if (j[i] != next_jdn[c][i] || v[i] != next_valid[c][i])
          return fail(name, i, "the next day's number differs");
    }
    // Mixed batches of each set of two or three calendars, each
    // calendar's own arithmetic lane by lane; "Gj" as "GJ" but with a
    // letter other than 'G' and 'J' themselves, which takes a piece's
    // other loop.
    for (const char *set : {"GJA", "GJ", "Gj", "GA", "JA"}) {
      const size_t count = std::strlen(set);
      for (size_t i = 0; i < n; ++i) cal[i] = set[(i + i / 3) % count];
      k.dates_of_jdn_mixed(n, cal.data(), jdn.data(), y.data(), m.data(),
                           d.data());
      for (size_t i = 0; i < n; ++i) {
        const int c = cal[i] == 'G' ? 0 : cal[i] == 'A' ? 2 : 1;
        if (y[i] != want_y[c][i] || m[i] != want_m[c][i] ||
            d[i] != want_d[c][i])
          return fail(name, i, "another date in a mixed batch");
      }
      if (k.jdn_of_dates_mixed(n, cal.data(), y.data(), m.data(), d.data(),
                               j.data(), v.data()) != n ||
          j != jdn)
        return fail(name, 0, "a mixed batch does not convert back");
    }
    k.weekdays(n, jdn.data(), weekday.data());
    for (size_t i = 0; i < n; ++i)
      if (weekday[i] != euro_day_of_week(jdn[i]))
        return fail(name, i, "another weekday");
  }
}

TEST(BatchSweep, EveryDayNumberAtEveryLevel) {
  sweep_with<arrays>(check_block);
}

}  // namespace
