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
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calendar/batch.h"
#include "calendar/rules.h"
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

// Whole arrays: a million random day numbers of the modern range (and
// their dates) converted by each level of the whole-array functions, by
// the exported function (the best level), by a loop of the single-date
// function and of <chrono>, and by the floor: the same arrays read and
// written with no arithmetic (one int32 read and three written a day, or
// three read and two written), which is the memory's own speed.  Names
// are array_DIRECTION/contender/calendar, "mixed" a letter per element,
// 'G' and 'J' at random, "runs" the same in runs of 10000 days of one
// calendar; one iteration is the whole array (bench/run.py prints ns per
// day).  The groups named array64k_DIRECTION time the exported functions
// and the floor on the first 64 K days alone, whose arrays (1.25 MB in
// all) stay in this machine's L2: the arithmetic's speed more than the
// memory's.
constexpr size_t array_days = size_t{1} << 20;
constexpr size_t array_days_in_cache = size_t{1} << 16;

struct array_inputs {
  std::vector<int32_t> jdn, year, month, day, letter, runs, out1, out2, out3;
};

array_inputs &arrays() {
  static array_inputs a = [] {
    array_inputs x;
    std::mt19937_64 random(bench::seed);
    std::uniform_int_distribution<int32_t> pick(2378497, 2525008);
    for (std::vector<int32_t> *v :
         {&x.jdn, &x.year, &x.month, &x.day, &x.letter, &x.runs, &x.out1,
          &x.out2, &x.out3})
      v->resize(array_days);
    for (size_t i = 0; i < array_days; ++i) {
      x.jdn[i] = pick(random);
      x.letter[i] = random() & 1 ? 'J' : 'G';
      x.runs[i] = i / 10000 % 4 == 3 ? 'J' : 'G';  // runs of 10000
    }
    jdn_to_dates(array_days, 'G', x.jdn.data(), x.year.data(), x.month.data(),
                 x.day.data());
    return x;
  }();
  return a;
}

template <class F>
void register_array(const std::string &name, F f, size_t days = array_days) {
  benchmark::RegisterBenchmark(name.c_str(), [f, days](benchmark::State &s) {
    array_inputs &a = arrays();
    for (auto _ : s) {
      f(a);
      benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(s.iterations() *
                        static_cast<benchmark::IterationCount>(days));
  });
}

void register_arrays() {
  namespace chr = std::chrono;
  calarith::batch_level levels[4];
  const size_t level_count = calarith::batch_levels(levels);
  const size_t n = array_days;
  for (const int32_t letter : {'G', 'J', 'A'}) {
    const std::string cal(1, static_cast<char>(letter));
    const auto c = calarith::batch_calendar_of_letter(letter);
    register_array("array_from_jdn/calarith/" + cal, [=](array_inputs &a) {
      jdn_to_dates(n, letter, a.jdn.data(), a.out1.data(), a.out2.data(),
                   a.out3.data());
    });
    register_array("array_to_jdn/calarith/" + cal, [=](array_inputs &a) {
      benchmark::DoNotOptimize(dates_to_jdn(n, letter, a.year.data(),
                                            a.month.data(), a.day.data(),
                                            a.out1.data(), a.out2.data()));
    });
    for (size_t l = 0; l < level_count; ++l) {
      const calarith::batch_kernels *k = levels[l].kernels;
      const std::string level = std::string("calarith_") + levels[l].name;
      register_array("array_from_jdn/" + level + "/" + cal,
                     [=](array_inputs &a) {
                       k->dates_of_jdn[c](n, a.jdn.data(), a.out1.data(),
                                          a.out2.data(), a.out3.data());
                     });
      register_array("array_to_jdn/" + level + "/" + cal, [=](array_inputs &a) {
        benchmark::DoNotOptimize(
            k->jdn_of_dates[c](n, a.year.data(), a.month.data(), a.day.data(),
                               a.out1.data(), a.out2.data()));
      });
    }
    register_array("array_from_jdn/single_loop/" + cal, [=](array_inputs &a) {
      for (size_t i = 0; i < n; ++i) {
        date_record r{0, 0, 0, letter == 'A' ? 'G' : letter, a.jdn[i], 0};
        if (letter == 'A')
          jdn_to_selvine_date(&r);
        else
          jdn_to_euro_date(&r);
        a.out1[i] = r.year, a.out2[i] = r.month, a.out3[i] = r.day;
      }
    });
    register_array("array_to_jdn/single_loop/" + cal, [=](array_inputs &a) {
      for (size_t i = 0; i < n; ++i) {
        date_record r{a.year[i], a.month[i],
                      a.day[i],  letter == 'A' ? 'G' : letter,
                      0,         0};
        if (letter == 'A')
          selvine_date_to_jdn(&r);
        else
          euro_date_to_jdn(&r);
        a.out1[i] = r.valid ? r.jdn : 0, a.out2[i] = r.valid;
      }
    });
  }
  register_array("array_from_jdn/chrono_loop/G", [=](array_inputs &a) {
    for (size_t i = 0; i < n; ++i) {
      const chr::year_month_day d{
          chr::sys_days{chr::days{a.jdn[i] - calarith::unix_epoch_jdn}}};
      a.out1[i] = static_cast<int>(d.year());
      a.out2[i] = static_cast<int>(static_cast<unsigned>(d.month()));
      a.out3[i] = static_cast<int>(static_cast<unsigned>(d.day()));
    }
  });
  register_array("array_to_jdn/chrono_loop/G", [=](array_inputs &a) {
    for (size_t i = 0; i < n; ++i) {
      const chr::year_month_day d{chr::year{a.year[i]},
                                  chr::month(static_cast<unsigned>(a.month[i])),
                                  chr::day(static_cast<unsigned>(a.day[i]))};
      const bool ok = d.ok();
      a.out1[i] = ok ? static_cast<int32_t>(
                           chr::sys_days{d}.time_since_epoch().count() +
                           calarith::unix_epoch_jdn)
                     : 0;
      a.out2[i] = ok;
    }
  });
  register_array("array_from_jdn/floor_copy/G", [=](array_inputs &a) {
    for (size_t i = 0; i < n; ++i) {
      const int32_t x = a.jdn[i];
      a.out1[i] = x, a.out2[i] = x + 1, a.out3[i] = x + 2;
    }
  });
  register_array("array_to_jdn/floor_copy/G", [=](array_inputs &a) {
    for (size_t i = 0; i < n; ++i) {
      a.out1[i] = a.year[i] + a.month[i];
      a.out2[i] = a.day[i];
    }
  });
  register_array("array_from_jdn/calarith/mixed", [=](array_inputs &a) {
    jdn_to_dates_mixed(n, a.letter.data(), a.jdn.data(), a.out1.data(),
                       a.out2.data(), a.out3.data());
  });
  register_array("array_to_jdn/calarith/mixed", [=](array_inputs &a) {
    benchmark::DoNotOptimize(
        dates_to_jdn_mixed(n, a.letter.data(), a.year.data(), a.month.data(),
                           a.day.data(), a.out1.data(), a.out2.data()));
  });
  register_array("array_from_jdn/calarith/runs", [=](array_inputs &a) {
    jdn_to_dates_mixed(n, a.runs.data(), a.jdn.data(), a.out1.data(),
                       a.out2.data(), a.out3.data());
  });
  register_array("array_to_jdn/calarith/runs", [=](array_inputs &a) {
    benchmark::DoNotOptimize(dates_to_jdn_mixed(n, a.runs.data(), a.year.data(),
                                                a.month.data(), a.day.data(),
                                                a.out1.data(), a.out2.data()));
  });
  constexpr size_t m = array_days_in_cache;
  for (const int32_t letter : {'G', 'J', 'A'}) {
    const std::string cal(1, static_cast<char>(letter));
    register_array(
        "array64k_from_jdn/calarith/" + cal,
        [=](array_inputs &a) {
          jdn_to_dates(m, letter, a.jdn.data(), a.out1.data(), a.out2.data(),
                       a.out3.data());
        },
        m);
    register_array(
        "array64k_to_jdn/calarith/" + cal,
        [=](array_inputs &a) {
          benchmark::DoNotOptimize(dates_to_jdn(m, letter, a.year.data(),
                                                a.month.data(), a.day.data(),
                                                a.out1.data(), a.out2.data()));
        },
        m);
  }
  register_array(
      "array64k_from_jdn/calarith/mixed",
      [=](array_inputs &a) {
        jdn_to_dates_mixed(m, a.letter.data(), a.jdn.data(), a.out1.data(),
                           a.out2.data(), a.out3.data());
      },
      m);
  register_array(
      "array64k_to_jdn/calarith/mixed",
      [=](array_inputs &a) {
        benchmark::DoNotOptimize(dates_to_jdn_mixed(
            m, a.letter.data(), a.year.data(), a.month.data(), a.day.data(),
            a.out1.data(), a.out2.data()));
      },
      m);
  register_array(
      "array64k_from_jdn/floor_copy/G",
      [=](array_inputs &a) {
        for (size_t i = 0; i < m; ++i) {
          const int32_t x = a.jdn[i];
          a.out1[i] = x, a.out2[i] = x + 1, a.out3[i] = x + 2;
        }
      },
      m);
  register_array(
      "array64k_to_jdn/floor_copy/G",
      [=](array_inputs &a) {
        for (size_t i = 0; i < m; ++i) {
          a.out1[i] = a.year[i] + a.month[i];
          a.out2[i] = a.day[i];
        }
      },
      m);
  register_array("array_weekday/calarith/G", [=](array_inputs &a) {
    euro_days_of_week(n, a.jdn.data(), a.out1.data());
  });
  register_array("array_weekday/single_loop/G", [=](array_inputs &a) {
    for (size_t i = 0; i < n; ++i) a.out1[i] = euro_day_of_week(a.jdn[i]);
  });
}

}  // namespace

int main(int argc, char **argv) {
  bench::use_grouping_locale();
  register_all();
  register_arrays();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
