// SPDX-License-Identifier: MIT
// Google Benchmark suite: each of the library's functions beside its peers,
// in one binary and one run, on the same fixed-seed random inputs, every
// contender behind the same non-inlined call (contenders.h).  Names are
// group/contender/range; bench/run.py turns a run into a table of ns/op and
// ratios to the best peer.
#include <benchmark/benchmark.h>

#include <array>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "contenders.h"

namespace {

using bench::contender;
using bench::inputs;

// One loop per contender, each calling its contender directly (the
// contender itself stays out of line), as count_calls does.
template <size_t k>
void run(benchmark::State &state, inputs &in) {
  constexpr bench::contender_fn fn = bench::contenders[k].fn;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(in, i));
    i = (i + 1) & (bench::input_count - 1);
  }
}

template <size_t... k>
constexpr auto make_runners(std::index_sequence<k...>) {
  return std::array<void (*)(benchmark::State &, inputs &), sizeof...(k)>{
      run<k>...};
}
constexpr auto runners =
    make_runners(std::make_index_sequence<std::size(bench::contenders)>());

void register_all() {
  // The inputs live as long as the run.
  static std::map<std::string, inputs> inputs_of;
  for (const bench::range &r : bench::ranges) {
    inputs &in = inputs_of[r.name] = bench::make_inputs(r);
    for (size_t k = 0; k < std::size(bench::contenders); ++k) {
      const contender &c = bench::contenders[k];
      if ((c.peer && !r.peers_reach) ||
          (c.modern_only && std::string(r.name) != "modern"))
        continue;
      const std::string name =
          std::string(c.group) + "/" + c.name + "/" + r.name;
      benchmark::RegisterBenchmark(
          name.c_str(),
          [&in, run = runners[k]](benchmark::State &s) { run(s, in); });
    }
  }
  // The time zone query from 64 threads at once: the lock and, without TZ,
  // the look at the system zone.
  benchmark::RegisterBenchmark("timezone/calarith/threads",
                               [](benchmark::State &s) {
                                 for (auto _ : s)
                                   benchmark::DoNotOptimize(get_timezone());
                               })
      ->Threads(64)
      ->UseRealTime();
}

}  // namespace

int main(int argc, char **argv) {
  bench::use_grouping_locale();
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
