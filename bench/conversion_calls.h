// SPDX-License-Identifier: MIT
// The conversion calls that both benchmark programs time, the Google
// Benchmark suite (contenders.h) and the 32-bit DLL's mingw host
// (dll/dll_bench.cpp): ours on a caller's record, and the peers' on their
// own types.  Date results come back whole (year, month and day packed),
// so that no contender gets away with computing only the field returned.
#ifndef CALARITH_BENCH_CONVERSION_CALLS_H
#define CALARITH_BENCH_CONVERSION_CALLS_H

#include <date/date.h>
#include <date/julian.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "calarith.h"
#include "calendar/conversions.h"
#include "calendar/rules.h"
#include "floor.h"

namespace bench {

namespace chr = std::chrono;
using calarith::unix_epoch_jdn;

constexpr int64_t pack(int64_t year, int64_t month, int64_t day) {
  return year * 512 + month * 32 + day;
}
template <class Ymd>
int64_t pack(const Ymd &d) {
  return pack(static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
              static_cast<unsigned>(d.day()));
}

// jdn_to_euro_date on the record, its date packed.
inline int64_t ours_from_jdn(date_record &r) {
  jdn_to_euro_date(&r);
  return pack(r.year, r.month, r.day);
}

// Day numbers as <chrono> and julian.h give them, validating first as the
// library does.
inline int64_t chrono_to_jdn_ok(const chr::year_month_day &d) {
  return d.ok() ? chr::sys_days{d}.time_since_epoch().count() + unix_epoch_jdn
                : 0;
}
inline int64_t julian_to_jdn_ok(const julian::year_month_day &d) {
  return d.ok() ? date::sys_days{d}.time_since_epoch().count() + unix_epoch_jdn
                : 0;
}
inline int64_t chrono_from_jdn(int32_t jdn) {
  return pack(
      chr::year_month_day{chr::sys_days{chr::days{jdn - unix_epoch_jdn}}});
}
inline int64_t julian_from_jdn(int32_t jdn) {
  return pack(
      julian::year_month_day{date::sys_days{date::days{jdn - unix_epoch_jdn}}});
}

// Rows that both programs time, on their inputs' records of each calendar
// (and scratch copies of them, for the floors, which store no dates) and
// the peers' own types.
template <class Inputs>
[[gnu::noinline]] int64_t loop_only(Inputs &in, size_t i) {
  return in.gregorian[i].jdn;
}
template <class Inputs>
[[gnu::noinline]] int64_t ours_to_jdn_g(Inputs &in, size_t i) {
  return euro_date_to_jdn(&in.gregorian[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t ours_to_jdn_j(Inputs &in, size_t i) {
  return euro_date_to_jdn(&in.julian[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t ours_from_jdn_g(Inputs &in, size_t i) {
  return ours_from_jdn(in.gregorian[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t ours_from_jdn_j(Inputs &in, size_t i) {
  return ours_from_jdn(in.julian[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t chrono_to_jdn_ok_call(Inputs &in, size_t i) {
  return chrono_to_jdn_ok(in.chrono[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t chrono_from_jdn_call(Inputs &in, size_t i) {
  return chrono_from_jdn(in.gregorian[i].jdn);
}
template <class Inputs>
[[gnu::noinline]] int64_t julian_to_jdn_ok_call(Inputs &in, size_t i) {
  return julian_to_jdn_ok(in.hinnant_julian[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t julian_from_jdn_call(Inputs &in, size_t i) {
  return julian_from_jdn(in.julian[i].jdn);
}
// The same Gregorian arithmetic without the exported boundary (the record,
// the letter, the call into the library).
template <class Inputs>
[[gnu::noinline]] int64_t internal_to_jdn_g(Inputs &in, size_t i) {
  const date_record &r = in.gregorian[i];
  int32_t jdn = 0;
  calarith::jdn_of_date(r.year, r.month, r.day,
                        calarith::calendar_kind::gregorian, &jdn);
  return jdn;
}
template <class Inputs>
[[gnu::noinline]] int64_t internal_from_jdn_g(Inputs &in, size_t i) {
  const calarith::ymd d = calarith::date_of_jdn(
      in.gregorian[i].jdn, calarith::calendar_kind::gregorian);
  return pack(d.year, d.month, d.day);
}
// The floors of the conversions' boundary (floor.h).
template <class Inputs>
[[gnu::noinline]] int64_t floor_to_jdn_g(Inputs &in, size_t i) {
  return floor_to_jdn(&in.scratch[i]);
}
template <class Inputs>
[[gnu::noinline]] int64_t floor_from_jdn_g(Inputs &in, size_t i) {
  date_record &r = in.scratch[i];
  floor_from_jdn(&r);
  return pack(r.year, r.month, r.day);
}

}  // namespace bench

#endif
