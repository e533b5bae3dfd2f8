// SPDX-License-Identifier: MIT
// Calls one contender of contenders.h N times on the modern range's
// inputs, for instruction counts under callgrind (bench/callgrind.sh):
// counts, unlike timings, do not move with the machine's load.
//
//   count_calls GROUP/CONTENDER N    run it
//   count_calls --list               every GROUP/CONTENDER, one a line
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contenders.h"

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const bench::contender &c : bench::contenders)
      std::printf("%s/%s\n", c.group, c.name);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: count_calls GROUP/CONTENDER N | --list\n");
    return 2;
  }
  const bench::contender *chosen = nullptr;
  for (const bench::contender &c : bench::contenders)
    if (std::string(c.group) + "/" + c.name == argv[1]) chosen = &c;
  if (chosen == nullptr) {
    std::fprintf(stderr, "count_calls: no contender %s\n", argv[1]);
    return 2;
  }
  bench::use_grouping_locale();
  const long n = std::strtol(argv[2], nullptr, 10);
  bench::inputs in = bench::make_inputs(bench::ranges[0]);
  int64_t sum = 0;
  for (long i = 0; i < n; ++i)
    sum += chosen->fn(in, static_cast<size_t>(i) & (bench::input_count - 1));
  std::printf("%lld\n", static_cast<long long>(sum));
  return 0;
}
