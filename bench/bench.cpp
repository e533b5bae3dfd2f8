// SPDX-License-Identifier: MIT
// Google Benchmark suite: each of the library's conversions beside its peers,
// in one binary and one run, on the same fixed-seed random inputs, every
// contender behind the same non-inlined call boundary.  Names are
// group/contender/range; bench/run.py turns a run into a table of ns/op and
// ratios to the best peer.
//
// Ranges: "modern" years 1800-2200, "wide" years -32767..32767, "all" every
// 32-bit day number (peers only where they reach).
#include <benchmark/benchmark.h>
#include <date/date.h>
#include <date/julian.h>

#include <charconv>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "calarith.h"
#include "calendar/rules.h"

namespace {

namespace chr = std::chrono;
using calarith::calendar_kind;

constexpr size_t input_count = 65536;
constexpr int32_t unix_epoch_jdn = 2440588;  // == 1970-01-01

struct range {
  const char *name;
  int64_t first_jdn, last_jdn;
};

// Day numbers of 1800-01-01 .. 2200-12-31 and -32767-01-01 .. 32767-12-31.
const range ranges[] = {
    {"modern", 2378497, 2525008},
    {"wide", -10247003, 13689877},
    {"all", INT32_MIN, INT32_MAX},
};

std::vector<int32_t> random_days(const range &r) {
  std::mt19937_64 rng(20261222);
  std::uniform_int_distribution<int64_t> pick(r.first_jdn, r.last_jdn);
  std::vector<int32_t> days(input_count);
  for (int32_t &d : days) d = static_cast<int32_t>(pick(rng));
  return days;
}

std::vector<date_record> random_records(const range &r, int32_t letter) {
  std::vector<date_record> records;
  for (int32_t d : random_days(r)) {
    date_record rec{0, 0, 0, letter, d, 0};
    jdn_to_euro_date(&rec);
    records.push_back(rec);
  }
  return records;
}

// Runs fn over the inputs, one call per iteration.
template <class T, class F>
void run(benchmark::State &state, std::vector<T> &inputs, F fn) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(inputs[i]));
    i = (i + 1) & (input_count - 1);
  }
}

#define NOINLINE __attribute__((noinline))

// ---- contenders -------------------------------------------------------

NOINLINE int32_t loop_only(const date_record &r) { return r.jdn; }

NOINLINE int32_t ours_to_jdn(date_record &r) { return euro_date_to_jdn(&r); }
NOINLINE int32_t ours_to_jdn_internal(const date_record &r) {
  int32_t jdn = 0;
  calarith::jdn_of_date(r.year, r.month, r.day,
                        calarith::euro_calendar_of_letter(r.calendar), &jdn);
  return jdn;
}
NOINLINE int32_t chrono_to_jdn_ok(const chr::year_month_day &d) {
  return d.ok()
             ? static_cast<int32_t>(
                   chr::sys_days{d}.time_since_epoch().count() + unix_epoch_jdn)
             : 0;
}
NOINLINE int32_t chrono_to_jdn(const chr::year_month_day &d) {
  return static_cast<int32_t>(chr::sys_days{d}.time_since_epoch().count() +
                              unix_epoch_jdn);
}
NOINLINE int32_t hinnant_to_jdn_ok(const date::year_month_day &d) {
  return d.ok() ? date::sys_days{d}.time_since_epoch().count() + unix_epoch_jdn
                : 0;
}
NOINLINE int32_t julian_to_jdn_ok(const julian::year_month_day &d) {
  return d.ok() ? date::sys_days{d}.time_since_epoch().count() + unix_epoch_jdn
                : 0;
}
NOINLINE int32_t timegm_to_jdn(const std::tm &t) {
  std::tm copy = t;
  return static_cast<int32_t>(timegm(&copy) / 86400 + unix_epoch_jdn);
}

// Date results come back whole (year, month and day packed), so that no
// contender gets away with computing only the field that is returned.
constexpr int64_t pack(int64_t year, int64_t month, int64_t day) {
  return year * 512 + month * 32 + day;
}
template <class Ymd>
int64_t pack(const Ymd &d) {
  return pack(static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
              static_cast<unsigned>(d.day()));
}

NOINLINE int64_t ours_from_jdn(date_record &r) {
  jdn_to_euro_date(&r);
  return pack(r.year, r.month, r.day);
}
NOINLINE int64_t ours_from_jdn_internal(const date_record &r) {
  const calarith::ymd d = calarith::date_of_jdn(
      r.jdn, calarith::euro_calendar_of_letter(r.calendar));
  return pack(d.year, d.month, d.day);
}
NOINLINE int64_t chrono_from_jdn(const date_record &r) {
  return pack(
      chr::year_month_day{chr::sys_days{chr::days{r.jdn - unix_epoch_jdn}}});
}
NOINLINE int64_t hinnant_from_jdn(const date_record &r) {
  return pack(
      date::year_month_day{date::sys_days{date::days{r.jdn - unix_epoch_jdn}}});
}
NOINLINE int64_t julian_from_jdn(const date_record &r) {
  return pack(julian::year_month_day{
      date::sys_days{date::days{r.jdn - unix_epoch_jdn}}});
}
NOINLINE int64_t gmtime_from_jdn(const date_record &r) {
  const std::time_t t =
      static_cast<std::time_t>(r.jdn - unix_epoch_jdn) * 86400;
  std::tm out;
  gmtime_r(&t, &out);
  return pack(out.tm_year, out.tm_mon, out.tm_mday);
}

NOINLINE int64_t ours_to_selvine(date_record &r) {
  const int32_t weekday = jdn_to_selvine_date(&r);
  return pack(r.year, r.month, r.day) + weekday;
}
NOINLINE int32_t ours_from_selvine(date_record &r) {
  return selvine_date_to_jdn(&r);
}

NOINLINE int32_t ours_parse(const std::string &text) {
  date_record r{};
  return str_to_date(text.c_str(), 0, &r, 'G');
}
NOINLINE int strptime_parse(const std::string &text) {
  std::tm t{};
  return strptime(text.c_str(), "%m/%d/%Y", &t) != nullptr ? t.tm_mday : -1;
}
NOINLINE int from_chars_parse(const std::string &text) {
  // Three numbers with separators, no validation.
  const char *p = text.data();
  const char *end = p + text.size();
  int m = 0, d = 0, y = 0;
  p = std::from_chars(p, end, m).ptr + 1;
  p = std::from_chars(p, end, d).ptr + 1;
  std::from_chars(p, end, y);
  return m + d + y;
}

NOINLINE int32_t ours_group(const std::string &digits) {
  char buffer[32] = "                          ";
  return separate_thousands(digits.c_str(), ',', buffer);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // %' is POSIX, not ISO C++
NOINLINE int snprintf_group(const std::string &digits) {
  char buffer[32];
  return std::snprintf(buffer, sizeof buffer, "%'d", std::atoi(digits.c_str()));
}
#pragma GCC diagnostic pop

// ---- inputs and registration ------------------------------------------

template <class T, class F>
void add(const std::string &name, std::vector<T> inputs, F fn) {
  benchmark::RegisterBenchmark(
      name.c_str(), [inputs = std::move(inputs),
                     fn](benchmark::State &s) mutable { run(s, inputs, fn); });
}

template <class Ymd, class Make>
std::vector<Ymd> as(const std::vector<date_record> &records, Make make) {
  std::vector<Ymd> out;
  for (const date_record &r : records) out.push_back(make(r));
  return out;
}

chr::year_month_day chrono_ymd(const date_record &r) {
  return chr::year{r.year} / static_cast<int>(r.month) / r.day;
}
date::year_month_day hinnant_ymd(const date_record &r) {
  return date::year{r.year} / static_cast<int>(r.month) / r.day;
}
julian::year_month_day julian_ymd(const date_record &r) {
  return julian::year{r.year} / static_cast<int>(r.month) / r.day;
}

void register_all() {
  for (const range &r : ranges) {
    const std::string tail = std::string("/") + r.name;
    const bool chrono_reaches = r.first_jdn >= -10247003;
    const auto greg = random_records(r, 'G');
    const auto jul = random_records(r, 'J');

    add("baseline/loop_only" + tail, greg, loop_only);

    add("to_jdn_gregorian/calarith" + tail, greg, ours_to_jdn);
    add("to_jdn_gregorian/calarith_internal" + tail, greg,
        ours_to_jdn_internal);
    if (chrono_reaches) {
      add("to_jdn_gregorian/chrono_ok" + tail,
          as<chr::year_month_day>(greg, chrono_ymd), chrono_to_jdn_ok);
      add("to_jdn_gregorian/chrono_unchecked" + tail,
          as<chr::year_month_day>(greg, chrono_ymd), chrono_to_jdn);
      add("to_jdn_gregorian/hinnant_ok" + tail,
          as<date::year_month_day>(greg, hinnant_ymd), hinnant_to_jdn_ok);
      add("to_jdn_gregorian/timegm" + tail,
          as<std::tm>(greg,
                      [](const date_record &d) {
                        std::tm t{};
                        t.tm_year = d.year - 1900, t.tm_mon = d.month - 1,
                        t.tm_mday = d.day;
                        return t;
                      }),
          timegm_to_jdn);
    }
    add("to_jdn_julian/calarith" + tail, jul, ours_to_jdn);
    add("to_jdn_julian/calarith_internal" + tail, jul, ours_to_jdn_internal);
    if (chrono_reaches)
      add("to_jdn_julian/hinnant_julian_ok" + tail,
          as<julian::year_month_day>(jul, julian_ymd), julian_to_jdn_ok);

    add("from_jdn_gregorian/calarith" + tail, greg, ours_from_jdn);
    add("from_jdn_gregorian/calarith_internal" + tail, greg,
        ours_from_jdn_internal);
    if (chrono_reaches) {
      add("from_jdn_gregorian/chrono" + tail, greg, chrono_from_jdn);
      add("from_jdn_gregorian/hinnant" + tail, greg, hinnant_from_jdn);
      add("from_jdn_gregorian/gmtime_r" + tail, greg, gmtime_from_jdn);
    }
    add("from_jdn_julian/calarith" + tail, jul, ours_from_jdn);
    add("from_jdn_julian/calarith_internal" + tail, jul,
        ours_from_jdn_internal);
    if (chrono_reaches)
      add("from_jdn_julian/hinnant_julian" + tail, jul, julian_from_jdn);

    // Selvine conversions are measured against our own Gregorian ones.
    std::vector<date_record> selvine;
    for (date_record d : greg) {
      d.calendar = 'A';
      jdn_to_selvine_date(&d);
      if (selvine_date_to_jdn(&d) >= 0) selvine.push_back(d);
    }
    selvine.resize(input_count, selvine.front());
    std::vector<date_record> selvine_days = greg;
    for (date_record &d : selvine_days) d.calendar = 'A';
    add("from_jdn_selvine/calarith" + tail, selvine_days, ours_to_selvine);
    add("from_jdn_selvine/gregorian_reference" + tail, greg, ours_from_jdn);
    add("to_jdn_selvine/calarith" + tail, selvine, ours_from_selvine);
    add("to_jdn_selvine/gregorian_reference" + tail, greg, ours_to_jdn);
  }

  std::vector<std::string> texts, digits;
  for (const date_record &d : random_records(ranges[0], 'G')) {
    texts.push_back(std::to_string(d.month) + "/" + std::to_string(d.day) +
                    "/" + std::to_string(d.year));
    digits.push_back(std::to_string(d.jdn * 397 % 1000000000));
  }
  add("parse/calarith/modern", texts, ours_parse);
  add("parse/strptime/modern", texts, strptime_parse);
  add("parse/from_chars_unchecked/modern", texts, from_chars_parse);
  add("group/calarith/modern", digits, ours_group);
  add("group/snprintf/modern", digits, snprintf_group);
}

}  // namespace

int main(int argc, char **argv) {
  // No grouping locale ships on every machine; in "C" the %' flag groups
  // nothing, so snprintf's time is a lower bound of its grouping cost.
  std::setlocale(LC_NUMERIC, "C");
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
