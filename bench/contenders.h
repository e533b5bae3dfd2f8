// SPDX-License-Identifier: MIT
// What both benchmark programs share: the fixed-seed inputs of each range,
// and every contender, ours and the peers', behind the same non-inlined
// call: int64_t fn(inputs &, index).  bench.cpp times them with Google
// Benchmark; count_calls.cpp runs one under callgrind.
//
// Ranges: "modern" years 1800-2200, "wide" years -32767..32767, "all"
// every 32-bit day number (peers only where they reach).  The conversion
// calls themselves are conversion_calls.h's, which the DLL's host times
// too.
#ifndef CALARITH_BENCH_CONTENDERS_H
#define CALARITH_BENCH_CONTENDERS_H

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
#include "conversion_calls.h"

namespace bench {

constexpr size_t input_count = 65536;  // a power of two
constexpr uint64_t seed = 20261222;

struct range {
  const char *name;
  int64_t first_jdn, last_jdn;
  bool peers_reach;  // <chrono> and Hinnant's types hold its years
};

// Day numbers of 1800-01-01 .. 2200-12-31, -32767-01-01 .. 32767-12-31,
// and all of them.
inline const range ranges[] = {
    {"modern", 2378497, 2525008, true},
    {"wide", -10247003, 13689877, true},
    {"all", INT32_MIN, INT32_MAX, false},
};

// Every input in every form a contender takes, one vector per form, so
// that each contender streams through its own.
struct inputs {
  std::vector<date_record> gregorian, julian, selvine_days, selvine_dates;
  std::vector<date_record> later, earlier;  // pairs for days_elapsed
  std::vector<date_record> mixed;           // 'G' and 'J' at random
  std::vector<date_record> scratch;         // the floors' (no dates kept)
  std::vector<chr::year_month_day> chrono;
  std::vector<date::year_month_day> hinnant;
  std::vector<julian::year_month_day> hinnant_julian;
  std::vector<std::tm> tms;
  std::vector<std::string> texts, digits;
  std::vector<long> numbers;  // the digits, read by strtol beforehand
  // One digit string of 1 MiB and a buffer whose capacity is its grouped
  // length: each call leaves the buffer ready for the next.
  std::string long_digits, long_buffer;
};

// 1 to 19 digits, each length as often, the number fitting a long.
inline std::vector<std::string> random_digit_strings() {
  std::mt19937_64 rng(seed + 3);
  std::vector<std::string> out;
  for (size_t k = 0; k < input_count; ++k) {
    const auto length = static_cast<int>(rng() % 19) + 1;
    std::string s = std::to_string(rng() % 9 + 1);  // no leading zero
    while (static_cast<int>(s.size()) < length)
      s += static_cast<char>('0' + rng() % 10);
    if (length == 19) s[0] = static_cast<char>('1' + rng() % 8);  // < 2^63
    out.push_back(s);
  }
  return out;
}

inline std::vector<int32_t> random_days(const range &r, uint64_t salt = 0) {
  std::mt19937_64 rng(seed + salt);
  std::uniform_int_distribution<int64_t> pick(r.first_jdn, r.last_jdn);
  std::vector<int32_t> days(input_count);
  for (int32_t &d : days) d = static_cast<int32_t>(pick(rng));
  return days;
}

inline std::vector<date_record> random_records(const range &r, int32_t letter,
                                               uint64_t salt = 0) {
  std::vector<date_record> records;
  for (int32_t d : random_days(r, salt)) {
    date_record rec{0, 0, 0, letter, d, 0};
    if (letter == 'A')
      jdn_to_selvine_date(&rec);
    else
      jdn_to_euro_date(&rec);
    records.push_back(rec);
  }
  return records;
}

inline inputs make_inputs(const range &r) {
  inputs in;
  in.gregorian = random_records(r, 'G');
  in.julian = random_records(r, 'J');
  in.selvine_days = in.gregorian;
  for (date_record &d : in.selvine_days) d.calendar = 'A';
  in.selvine_dates = random_records(r, 'A');
  in.later = in.gregorian;
  in.scratch = in.gregorian;
  in.earlier = random_records(r, 'G', 1);
  for (const date_record &d : in.gregorian) {
    in.chrono.push_back(chr::year{d.year} / static_cast<int>(d.month) / d.day);
    in.hinnant.push_back(date::year{d.year} / static_cast<int>(d.month) /
                         d.day);
    std::tm t{};
    t.tm_year = d.year - 1900, t.tm_mon = d.month - 1, t.tm_mday = d.day;
    in.tms.push_back(t);
    in.texts.push_back(std::to_string(d.month) + "/" + std::to_string(d.day) +
                       "/" + std::to_string(d.year));
  }
  in.digits = random_digit_strings();
  for (const std::string &s : in.digits)
    in.numbers.push_back(std::strtol(s.c_str(), nullptr, 10));
  in.long_digits.assign(size_t{1} << 20, '0');
  for (size_t k = 0; k < in.long_digits.size(); ++k)
    in.long_digits[k] = static_cast<char>('0' + (k * 7 + k / 10) % 10);
  const size_t n = in.long_digits.size();
  in.long_buffer.assign(n + (n - 1) / 3, ' ');
  std::mt19937_64 coin(seed + 2);
  for (size_t k = 0; k < input_count; ++k)
    in.mixed.push_back(coin() & 1 ? in.gregorian[k] : in.julian[k]);
  for (const date_record &d : in.julian)
    in.hinnant_julian.push_back(julian::year{d.year} /
                                static_cast<int>(d.month) / d.day);
  return in;
}

#define NOINLINE __attribute__((noinline))

// ---- ours ----------------------------------------------------------------

// The floors (floor.h): what the exported functions cannot do without.
NOINLINE int64_t floor_selvine_valid(inputs &in, size_t i) {
  return floor_record_valid(&in.selvine_dates[i]);
}
// days_elapsed's two conversions and nothing else.
NOINLINE int64_t ours_two_conversions(inputs &in, size_t i) {
  return euro_date_to_jdn(&in.later[i]) - euro_date_to_jdn(&in.earlier[i]);
}
NOINLINE int64_t floor_group_short(inputs &in, size_t i) {
  char buffer[32] = "                          ";
  return floor_group(in.digits[i].c_str(), ',', buffer) + buffer[1];
}
// Records of both calendars, at random, against one calendar's.
NOINLINE int64_t ours_to_jdn_mixed(inputs &in, size_t i) {
  return euro_date_to_jdn(&in.mixed[i]);
}
NOINLINE int64_t ours_from_jdn_mixed(inputs &in, size_t i) {
  return ours_from_jdn(in.mixed[i]);
}
NOINLINE int64_t ours_to_selvine(inputs &in, size_t i) {
  date_record &r = in.selvine_days[i];
  const int32_t weekday = jdn_to_selvine_date(&r);
  return pack(r.year, r.month, r.day) + weekday;
}
NOINLINE int64_t ours_from_selvine(inputs &in, size_t i) {
  return selvine_date_to_jdn(&in.selvine_dates[i]);
}
NOINLINE int64_t ours_selvine_valid(inputs &in, size_t i) {
  return selvine_date_is_valid(&in.selvine_dates[i]);
}
NOINLINE int64_t ours_weekday(inputs &in, size_t i) {
  return euro_day_of_week(in.gregorian[i].jdn);
}
NOINLINE int64_t ours_elapsed(inputs &in, size_t i) {
  int32_t status;
  return days_elapsed(&in.later[i], &in.earlier[i], &status) + status;
}
NOINLINE int64_t ours_parse(inputs &in, size_t i) {
  date_record r{};
  return str_to_date(in.texts[i].c_str(), 0, &r, 'G') + r.jdn;
}
NOINLINE int64_t ours_group(inputs &in, size_t i) {
  char buffer[32] = "                          ";
  return separate_thousands(in.digits[i].c_str(), ',', buffer) + buffer[1];
}
NOINLINE int64_t ours_group_long(inputs &in, size_t) {
  return separate_thousands(in.long_digits.c_str(), ',',
                            in.long_buffer.data()) +
         in.long_buffer[1];
}
// The same text every call: the branch predictor learns all of it.
NOINLINE int64_t ours_parse_fixed(inputs &in, size_t) {
  date_record r{};
  return str_to_date(in.texts[0].c_str(), 0, &r, 'G') + r.jdn;
}
NOINLINE int64_t ours_timezone(inputs &, size_t) { return get_timezone(); }

// ---- peers ---------------------------------------------------------------

NOINLINE int64_t chrono_to_jdn(inputs &in, size_t i) {
  return chr::sys_days{in.chrono[i]}.time_since_epoch().count() +
         unix_epoch_jdn;
}
NOINLINE int64_t hinnant_to_jdn_ok(inputs &in, size_t i) {
  const date::year_month_day &d = in.hinnant[i];
  return d.ok() ? date::sys_days{d}.time_since_epoch().count() + unix_epoch_jdn
                : 0;
}
NOINLINE int64_t timegm_to_jdn(inputs &in, size_t i) {
  std::tm copy = in.tms[i];
  return timegm(&copy) / 86400 + unix_epoch_jdn;
}
NOINLINE int64_t hinnant_from_jdn(inputs &in, size_t i) {
  return pack(date::year_month_day{
      date::sys_days{date::days{in.gregorian[i].jdn - unix_epoch_jdn}}});
}
NOINLINE int64_t gmtime_from_jdn(inputs &in, size_t i) {
  const std::time_t t =
      static_cast<std::time_t>(in.gregorian[i].jdn - unix_epoch_jdn) * 86400;
  std::tm out;
  gmtime_r(&t, &out);
  return pack(out.tm_year, out.tm_mon, out.tm_mday);
}
// A selvine conversion as a user would write it on <chrono>: the Gregorian
// year and day of the year, then months of 36 and 37 days in pairs.
NOINLINE int64_t chrono_to_selvine(inputs &in, size_t i) {
  const chr::sys_days days{chr::days{in.gregorian[i].jdn - unix_epoch_jdn}};
  const chr::year year = chr::year_month_day{days}.year();
  const auto offset =
      static_cast<int>((days - chr::sys_days{year / 1 / 1}).count());
  const int pair = offset / 73, rest = offset % 73;
  const int second = rest >= 36 ? 1 : 0;
  const int month = offset == 365 ? 11 : 2 * pair + 1 + second;
  const int day = offset == 365 ? 1 : rest + 1 - 36 * second;
  const int weekday = offset == 365 ? 0 : offset % 5 + 1;
  return pack(static_cast<int>(year) + 8519, month, day) + weekday;
}
NOINLINE int64_t chrono_weekday(inputs &in, size_t i) {
  return chr::weekday{
      chr::sys_days{chr::days{in.gregorian[i].jdn - unix_epoch_jdn}}}
      .c_encoding();
}
NOINLINE int64_t chrono_elapsed(inputs &in, size_t i) {
  const date_record &a = in.later[i], &b = in.earlier[i];
  const chr::year_month_day x = chr::year{a.year} / static_cast<int>(a.month) /
                                a.day,
                            y = chr::year{b.year} / static_cast<int>(b.month) /
                                b.day;
  if (!x.ok() || !y.ok()) return -1;
  return (chr::sys_days{x} - chr::sys_days{y}).count();
}
NOINLINE int64_t strptime_parse(inputs &in, size_t i) {
  std::tm t{};
  return strptime(in.texts[i].c_str(), "%m/%d/%Y", &t) != nullptr ? t.tm_mday
                                                                  : -1;
}
NOINLINE int64_t strptime_parse_fixed(inputs &in, size_t) {
  return strptime_parse(in, 0);
}
NOINLINE int64_t from_chars_parse(inputs &in, size_t i) {
  // Three numbers with separators, no validation.
  const std::string &text = in.texts[i];
  const char *p = text.data();
  const char *end = p + text.size();
  int m = 0, d = 0, y = 0;
  p = std::from_chars(p, end, m).ptr + 1;
  p = std::from_chars(p, end, d).ptr + 1;
  std::from_chars(p, end, y);
  return m + d + y;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // %' is POSIX, not ISO C++
NOINLINE int64_t snprintf_group(inputs &in, size_t i) {
  char buffer[32];
  return std::snprintf(buffer, sizeof buffer, "%'ld", in.numbers[i]) +
         buffer[1];
}
// As a host holding the digits as text would call it.
NOINLINE int64_t strtol_snprintf_group(inputs &in, size_t i) {
  char buffer[32];
  return std::snprintf(buffer, sizeof buffer, "%'ld",
                       std::strtol(in.digits[i].c_str(), nullptr, 10)) +
         buffer[1];
}
#pragma GCC diagnostic pop
// The floor of any grouping of 1 MiB: copying it once.
NOINLINE int64_t memcpy_group_long(inputs &in, size_t) {
  std::memcpy(in.long_buffer.data(), in.long_digits.data(),
              in.long_digits.size());
  return in.long_buffer[1];
}
// A selvine validity check as a user would write it beside <chrono>'s ok():
// the month, then the day against its month's length.
NOINLINE int64_t chrono_style_selvine_valid(inputs &in, size_t i) {
  const date_record &d = in.selvine_dates[i];
  const auto month = static_cast<unsigned>(d.month);
  if (month - 1 >= 11 || d.day < 1) return false;
  if (month == 11) {
    const int32_t y = d.year - 8519;
    return d.day == 1 && chr::year{y}.is_leap();
  }
  return d.day <= (month % 2 == 0 ? 37 : 36);
}

// ---- the table -----------------------------------------------------------

using contender_fn = int64_t (*)(inputs &, size_t);

struct contender {
  const char *group, *name;
  contender_fn fn;
  bool peer;         // a peer's, not ours: needs years its types hold
  bool modern_only;  // text inputs: only the modern range
};

// Within a group, ratios are to the best peer; "gregorian_reference" rows
// (our Gregorian conversion beside the selvine ones) are shown, no peer.
inline constexpr contender contenders[] = {
    {"baseline", "loop_only", loop_only<inputs>, false, false},
    {"to_jdn_gregorian", "calarith", ours_to_jdn_g<inputs>, false, false},
    {"to_jdn_gregorian", "calarith_internal", internal_to_jdn_g<inputs>, false,
     false},
    {"to_jdn_gregorian", "calarith_floor", floor_to_jdn_g<inputs>, false,
     false},
    {"to_jdn_gregorian", "chrono_ok", chrono_to_jdn_ok_call<inputs>, true,
     false},
    {"to_jdn_gregorian", "chrono_unchecked", chrono_to_jdn, true, false},
    {"to_jdn_gregorian", "hinnant_ok", hinnant_to_jdn_ok, true, false},
    {"to_jdn_gregorian", "timegm", timegm_to_jdn, true, false},
    {"to_jdn_julian", "calarith", ours_to_jdn_j<inputs>, false, false},
    {"to_jdn_julian", "hinnant_julian_ok", julian_to_jdn_ok_call<inputs>, true,
     false},
    {"from_jdn_gregorian", "calarith", ours_from_jdn_g<inputs>, false, false},
    {"from_jdn_gregorian", "calarith_internal", internal_from_jdn_g<inputs>,
     false, false},
    {"from_jdn_gregorian", "calarith_floor", floor_from_jdn_g<inputs>, false,
     false},
    {"from_jdn_gregorian", "chrono", chrono_from_jdn_call<inputs>, true, false},
    {"from_jdn_gregorian", "hinnant", hinnant_from_jdn, true, false},
    {"from_jdn_gregorian", "gmtime_r", gmtime_from_jdn, true, false},
    {"from_jdn_julian", "calarith", ours_from_jdn_j<inputs>, false, false},
    {"from_jdn_julian", "hinnant_julian", julian_from_jdn_call<inputs>, true,
     false},
    {"from_jdn_selvine", "calarith", ours_to_selvine, false, false},
    {"from_jdn_selvine", "chrono_selvine", chrono_to_selvine, true, false},
    {"from_jdn_selvine", "gregorian_reference", ours_from_jdn_g<inputs>, false,
     false},
    {"to_jdn_selvine", "calarith", ours_from_selvine, false, false},
    {"to_jdn_selvine", "gregorian_reference", ours_to_jdn_g<inputs>, false,
     false},
    {"selvine_valid", "calarith", ours_selvine_valid, false, false},
    {"selvine_valid", "calarith_floor", floor_selvine_valid, false, false},
    {"selvine_valid", "chrono_style", chrono_style_selvine_valid, true, false},
    {"to_jdn_mixed", "calarith", ours_to_jdn_mixed, false, false},
    {"to_jdn_mixed", "single_letter", ours_to_jdn_g<inputs>, false, false},
    {"from_jdn_mixed", "calarith", ours_from_jdn_mixed, false, false},
    {"from_jdn_mixed", "single_letter", ours_from_jdn_g<inputs>, false, false},
    {"weekday", "calarith", ours_weekday, false, false},
    {"weekday", "chrono", chrono_weekday, true, false},
    {"elapsed", "calarith", ours_elapsed, false, false},
    {"elapsed", "calarith_two_conversions", ours_two_conversions, false, false},
    {"elapsed", "chrono_ok", chrono_elapsed, true, false},
    {"parse", "calarith", ours_parse, false, true},
    {"parse", "strptime", strptime_parse, true, true},
    {"parse", "from_chars_unchecked", from_chars_parse, true, true},
    {"parse_fixed", "calarith", ours_parse_fixed, false, true},
    {"parse_fixed", "strptime", strptime_parse_fixed, true, true},
    {"group", "calarith", ours_group, false, true},
    {"group", "calarith_floor", floor_group_short, false, true},
    {"group", "snprintf", snprintf_group, true, true},
    {"group", "strtol_snprintf", strtol_snprintf_group, true, true},
    {"group_1mib", "calarith", ours_group_long, false, true},
    {"group_1mib", "memcpy", memcpy_group_long, true, true},
    {"timezone", "calarith", ours_timezone, false, true},
};

// snprintf's %' groups only in a locale that groups; bench/run.py and
// bench/callgrind.sh make sure this one exists.
constexpr const char *grouping_locale = "en_US.UTF-8";

inline bool use_grouping_locale() {
  if (std::setlocale(LC_NUMERIC, grouping_locale) != nullptr) return true;
  std::fprintf(stderr,
               "note: no %s locale: snprintf's %%' groups nothing, and its "
               "times are a lower bound\n",
               grouping_locale);
  return false;
}

}  // namespace bench

#endif
