// SPDX-License-Identifier: MIT
// The 32-bit DLL as it ships, timed beside the same peers built by the same
// mingw g++: each exported conversion called through the import library,
// against <chrono> (with ok(), as the library validates) and Hinnant's
// julian.h, on the same fixed-seed dates of years -32767..32767.  Run it
// under Wine, which runs the code natively, so the ratios are the DLL's
// own.  No Google Benchmark for mingw: each contender is timed in rounds,
// in an order that changes every round, and the median is kept.
//
//   calarith_dll_bench [ROUNDS [CALLS]]   prints a Markdown table
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calarith.h"
#include "conversion_calls.h"

namespace {

using namespace bench;
constexpr size_t input_count = 65536;  // a power of two

struct inputs {
  std::vector<date_record> gregorian, julian;
  std::vector<date_record> scratch;  // the floors' (no dates kept)
  std::vector<chr::year_month_day> chrono;
  std::vector<julian::year_month_day> hinnant_julian;
};

inputs make_inputs() {
  // Day numbers of -32767-01-01 .. 32767-12-31, the range <chrono> holds.
  std::mt19937_64 rng(20261224);
  std::uniform_int_distribution<int32_t> pick(-10247003, 13689877);
  inputs in;
  for (size_t k = 0; k < input_count; ++k) {
    const int32_t jdn = pick(rng);
    date_record g{0, 0, 0, 'G', jdn, 0}, j{0, 0, 0, 'J', jdn, 0};
    jdn_to_euro_date(&g);
    jdn_to_euro_date(&j);
    in.gregorian.push_back(g);
    in.scratch.push_back(g);
    in.julian.push_back(j);
    in.chrono.push_back(chr::year{g.year} / static_cast<int>(g.month) / g.day);
    in.hinnant_julian.push_back(julian::year{j.year} /
                                static_cast<int>(j.month) / j.day);
  }
  return in;
}

#define NOINLINE __attribute__((noinline))

struct contender {
  const char *group, *name;
  double (*time)(inputs &, long calls);  // ns per call
  bool peer;
};

// One loop per contender, calling it directly (it stays out of line).
template <int64_t (*fn)(inputs &, size_t)>
double time_calls(inputs &in, long calls) {
  int64_t sum = 0;
  const auto start = chr::steady_clock::now();
  for (long k = 0; k < calls; ++k)
    sum += fn(in, static_cast<size_t>(k) & (input_count - 1));
  const auto end = chr::steady_clock::now();
  // The sum goes where the compiler cannot see through.
  asm volatile("" : : "g"(sum) : "memory");
  return chr::duration<double, std::nano>(end - start).count() /
         static_cast<double>(calls);
}

const contender contenders[] = {
    {"baseline", "loop_only", time_calls<loop_only<inputs>>, false},
    {"to_jdn_gregorian", "calarith", time_calls<ours_to_jdn_g<inputs>>, false},
    {"to_jdn_gregorian", "calarith_internal",
     time_calls<internal_to_jdn_g<inputs>>, false},
    {"to_jdn_gregorian", "calarith_floor", time_calls<floor_to_jdn_g<inputs>>,
     false},
    {"to_jdn_gregorian", "chrono_ok", time_calls<chrono_to_jdn_ok_call<inputs>>,
     true},
    {"to_jdn_julian", "calarith", time_calls<ours_to_jdn_j<inputs>>, false},
    {"to_jdn_julian", "hinnant_julian_ok",
     time_calls<julian_to_jdn_ok_call<inputs>>, true},
    {"from_jdn_gregorian", "calarith", time_calls<ours_from_jdn_g<inputs>>,
     false},
    {"from_jdn_gregorian", "calarith_internal",
     time_calls<internal_from_jdn_g<inputs>>, false},
    {"from_jdn_gregorian", "calarith_floor",
     time_calls<floor_from_jdn_g<inputs>>, false},
    {"from_jdn_gregorian", "chrono", time_calls<chrono_from_jdn_call<inputs>>,
     true},
    {"from_jdn_julian", "calarith", time_calls<ours_from_jdn_j<inputs>>, false},
    {"from_jdn_julian", "hinnant_julian",
     time_calls<julian_from_jdn_call<inputs>>, true},
};
constexpr size_t contender_count = sizeof contenders / sizeof contenders[0];

}  // namespace

int main(int argc, char **argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  const long calls = argc > 2 ? std::atol(argv[2]) : 4 * 1048576;
  if (rounds < 1 || calls < 1) {
    std::fprintf(stderr, "usage: calarith_dll_bench [ROUNDS [CALLS]]\n");
    return 2;
  }
  inputs in = make_inputs();
  std::vector<std::vector<double>> times(contender_count);
  std::vector<size_t> order(contender_count);
  for (size_t k = 0; k < contender_count; ++k) order[k] = k;
  std::mt19937 shuffle_rng(1);
  for (int r = 0; r < rounds; ++r) {
    std::shuffle(order.begin(), order.end(), shuffle_rng);
    for (size_t k : order) times[k].push_back(contenders[k].time(in, calls));
  }
  std::vector<double> median(contender_count);
  for (size_t k = 0; k < contender_count; ++k) {
    std::vector<double> &t = times[k];
    const auto middle = t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2);
    std::nth_element(t.begin(), middle, t.end());
    median[k] = *middle;
  }
  std::printf(
      "| group | contender | ns/op | ratio to best peer |\n"
      "|---|---|---:|---:|\n");
  for (size_t k = 0; k < contender_count; ++k) {
    double best = 0;
    for (size_t p = 0; p < contender_count; ++p)
      if (contenders[p].peer &&
          std::string(contenders[p].group) == contenders[k].group &&
          (best == 0 || median[p] < best))
        best = median[p];
    char ratio[32] = "-";
    if (best > 0) std::snprintf(ratio, sizeof ratio, "%.2f", median[k] / best);
    std::printf("| %s | %s | %.2f | %s |\n", contenders[k].group,
                contenders[k].name, median[k], ratio);
  }
  return 0;
}
