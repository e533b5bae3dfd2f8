// SPDX-License-Identifier: MIT
// Google Benchmark suite: each of the library's functions beside its peers,
// in one binary and one run, on the same fixed-seed random inputs, every
// contender behind the same non-inlined call (contenders.h).  Names are
// group/contender/range; bench/run.py turns a run into a table of ns/op and
// ratios to the best peer.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "contenders.h"

namespace {

using bench::contender;
using bench::inputs;

void run(benchmark::State &state, inputs &in, bench::contender_fn fn) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(in, i));
    i = (i + 1) & (bench::input_count - 1);
  }
}

void register_all() {
  // The inputs live as long as the run.
  static std::map<std::string, inputs> inputs_of;
  for (const bench::range &r : bench::ranges) {
    inputs &in = inputs_of[r.name] = bench::make_inputs(r);
    for (const contender &c : bench::contenders) {
      if ((c.peer && !r.peers_reach) ||
          (c.modern_only && std::string(r.name) != "modern"))
        continue;
      const std::string name =
          std::string(c.group) + "/" + c.name + "/" + r.name;
      benchmark::RegisterBenchmark(
          name.c_str(),
          [&in, fn = c.fn](benchmark::State &s) { run(s, in, fn); });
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
