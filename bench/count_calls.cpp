// SPDX-License-Identifier: MIT
// Calls one conversion N times on fixed-seed inputs, for instruction counts
// under callgrind (bench/callgrind.sh): counts, unlike timings, do not move
// with the machine's load.
//
//   count_calls NAME N
#include <date/julian.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "calarith.h"

namespace {

namespace chr = std::chrono;
constexpr int32_t unix_epoch_jdn = 2440588;  // == 1970-01-01

struct contender {
  const char *name;
  int64_t (*call)(date_record &);
};

#define NOINLINE __attribute__((noinline))

NOINLINE int64_t to_jdn(date_record &r) { return euro_date_to_jdn(&r); }
NOINLINE int64_t from_jdn(date_record &r) {
  jdn_to_euro_date(&r);
  return r.year + r.month + r.day;
}
NOINLINE int64_t to_selvine(date_record &r) {
  date_record s = r;
  s.calendar = 'A';
  return jdn_to_selvine_date(&s) + s.year + s.month + s.day;
}
NOINLINE int64_t chrono_to_jdn(date_record &r) {
  const chr::year_month_day d{chr::year{r.year}, chr::month(unsigned(r.month)),
                              chr::day(unsigned(r.day))};
  return d.ok() ? chr::sys_days{d}.time_since_epoch().count() : 0;
}
NOINLINE int64_t chrono_from_jdn(date_record &r) {
  const chr::year_month_day d{chr::sys_days{chr::days{r.jdn - unix_epoch_jdn}}};
  return int64_t{int{d.year()}} + unsigned{d.month()} + unsigned{d.day()};
}
NOINLINE int64_t julian_from_jdn(date_record &r) {
  const julian::year_month_day d{
      date::sys_days{date::days{r.jdn - unix_epoch_jdn}}};
  return int64_t{int{d.year()}} + unsigned{d.month()} + unsigned{d.day()};
}

const contender contenders[] = {
    {"calarith_to_jdn", to_jdn},
    {"calarith_from_jdn", from_jdn},
    {"calarith_to_selvine", to_selvine},
    {"chrono_to_jdn_ok", chrono_to_jdn},
    {"chrono_from_jdn", chrono_from_jdn},
    {"hinnant_julian_from_jdn", julian_from_jdn},
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: count_calls NAME G|J N\n");
    return 2;
  }
  const contender *chosen = nullptr;
  for (const contender &c : contenders)
    if (std::strcmp(c.name, argv[1]) == 0) chosen = &c;
  if (chosen == nullptr) return 2;
  const long n = std::strtol(argv[3], nullptr, 10);

  std::mt19937_64 rng(20261222);
  std::uniform_int_distribution<int32_t> pick(2378497, 2525008);  // 1800-2200
  std::vector<date_record> inputs(4096);
  for (date_record &r : inputs) {
    r = {0, 0, 0, argv[2][0], pick(rng), 0};
    jdn_to_euro_date(&r);
  }
  int64_t sum = 0;
  for (long i = 0; i < n; ++i) sum += chosen->call(inputs[size_t(i) & 4095]);
  std::printf("%lld\n", static_cast<long long>(sum));
  return 0;
}
