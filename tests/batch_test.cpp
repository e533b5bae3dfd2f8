// SPDX-License-Identifier: MIT
// The whole-array functions at every level this processor runs, and
// through the exported names: element for element what the single-date
// functions give, for the dates and day numbers where the arithmetic has
// its edges, for every letter class, for every length up to four times
// the widest vector at every alignment, with arrays that end at a page
// the process may not touch.
#include "calendar/batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "batch_reference.h"
#include "calarith.h"
#include "guarded_page.h"

namespace {

using calarith::batch_kernels;
using calarith::batch_level;
namespace ref = batch_reference;

std::vector<batch_level> levels() {
  batch_level found[4];
  const size_t n = calarith::batch_levels(found);
  return {found, found + n};
}

// Letters of every class: the three calendars, their other cases (Julian
// folds, 'a' is no selvine letter), letters past one byte, and none.
constexpr int32_t letters[] = {'G',       'J',  'A', 'g',       'j',
                               'a',       0,    -1,  'J' + 256, 'j' + 256,
                               'A' + 256, 0xE9, 'x', INT32_MIN};

// Day numbers at the edges of the arithmetic: the ends of the range, the
// edges of 400-year cycles, centuries and 4-year blocks of both calendars
// (each computed from a date, so that the list says what it tests), the
// year's turn, and a spread of every other value.
std::vector<int32_t> edge_day_numbers() {
  std::vector<int32_t> v;
  for (int32_t d = 0; d < 64; ++d) {
    v.push_back(INT32_MIN + d);
    v.push_back(INT32_MAX - d);
    v.push_back(d - 32);
  }
  const ref::date dates[] = {{2000, 3, 1},    {2000, 2, 29}, {1900, 3, 1},
                             {1900, 2, 28},   {2001, 1, 1},  {1600, 3, 1},
                             {-4713, 11, 24}, {0, 3, 1},     {-1, 12, 31},
                             {2100, 3, 1},    {2024, 2, 29}};
  for (const ref::date &d : dates)
    for (const int32_t letter : {'G', 'J'}) {
      const ref::day_number n = ref::jdn_of(letter, d.year, d.month, d.day);
      for (int32_t k = -3; k <= 3; ++k) v.push_back(n.jdn + k);
    }
  std::mt19937 random(20261225);
  for (int i = 0; i < 20000; ++i) v.push_back(static_cast<int32_t>(random()));
  for (int i = 0; i < 5000; ++i)
    v.push_back(2451545 + static_cast<int32_t>(random() % 400000) - 200000);
  return v;
}

// Dates that are none, or whose day numbers pass 32 bits, beside the
// dates of the day numbers above: each field off by one either way, the
// leap days, and years far outside the range.
struct fields {
  std::vector<int32_t> year, month, day;
  void add(int32_t y, int32_t m, int32_t d) {
    year.push_back(y), month.push_back(m), day.push_back(d);
  }
};
fields dates_around(const std::vector<int32_t> &jdns, int32_t letter) {
  fields f;
  for (size_t i = 0; i < jdns.size(); ++i) {
    const ref::date d = ref::date_of(letter, jdns[i]);
    f.add(d.year, d.month, d.day);
    switch (i % 7) {
      case 0:
        f.add(d.year, d.month, d.day + 1);
        break;
      case 1:
        f.add(d.year, d.month, d.day - 1);
        break;
      case 2:
        f.add(d.year, d.month + 1, d.day);
        break;
      case 3:
        f.add(d.year, d.month - 1, d.day);
        break;
      case 4:
        f.add(d.year + 1, d.month, d.day);
        break;
      case 5:
        f.add(d.year - 1, d.month, d.day);
        break;
      default:
        f.add(d.year, d.month, 0);
        break;
    }
  }
  for (int32_t y = -8; y <= 8; ++y) {
    f.add(2000 + y, 2, 29), f.add(1900 + y, 2, 29), f.add(10519 + y, 11, 1);
    f.add(2000 + y, 11, 1), f.add(10519 + y, 10, 37), f.add(10519 + y, 9, 37);
  }
  const int32_t distant[] = {INT32_MIN, INT32_MIN + 8519, -5884324,
                             -5884323,  -5884202,         -5875804,
                             5874898,   5874777,          5883417,
                             5883418,   INT32_MAX - 8519, INT32_MAX};
  for (const int32_t y : distant)
    for (int32_t m = -1; m <= 14; ++m)
      for (const int32_t d : {INT32_MIN, -1, 0, 1, 3, 15, 16, 28, 29, 30, 31,
                              32, 36, 37, 38, INT32_MAX})
        f.add(y, m, d);
  return f;
}

std::string where(const char *level, int32_t letter, size_t i) {
  return std::string(level) + ", letter " + std::to_string(letter) +
         ", element " + std::to_string(i);
}

// The letter of element i of a mixed batch: every class, not in a period
// that a vector width divides.
int32_t mixed_letter(size_t i) {
  return letters[(i * 7 + i / 5) % (sizeof letters / sizeof letters[0])];
}

// Dates to day numbers in a mixed batch against the single-date
// functions, element i in the calendar of letter i modulo the letters'
// count: among dates that are none or past a range, a Julian lane's year
// may lie in the Gregorian range and not the Julian.
void check_mixed_dates(const batch_level &level, const fields &f,
                       const std::vector<int32_t> &letters_of) {
  const size_t n = f.year.size();
  std::vector<int32_t> cal(n), j(n), v(n);
  for (size_t i = 0; i < n; ++i) cal[i] = letters_of[i % letters_of.size()];
  const size_t valid = level.kernels->jdn_of_dates_mixed(
      n, cal.data(), f.year.data(), f.month.data(), f.day.data(), j.data(),
      v.data());
  size_t want_valid = 0;
  for (size_t i = 0; i < n; ++i) {
    const ref::day_number want =
        ref::jdn_of(cal[i], f.year[i], f.month[i], f.day[i]);
    want_valid += static_cast<size_t>(want.valid);
    ASSERT_TRUE(j[i] == want.jdn && v[i] == want.valid)
        << where(level.name, cal[i], i) << ", mixed: " << f.year[i] << "-"
        << f.month[i] << "-" << f.day[i] << " gives " << j[i] << " valid "
        << v[i];
  }
  EXPECT_EQ(valid, want_valid) << level.name << ", mixed dates";
}

// A mixed batch at one level against the single-date functions: the
// dates of day numbers, each in its element's calendar, and the day
// numbers of those dates, one in three with its month moved.
void check_mixed(const batch_level &level, const std::vector<int32_t> &jdn,
                 const std::vector<int32_t> &cal) {
  const batch_kernels &k = *level.kernels;
  const size_t n = jdn.size();
  std::vector<int32_t> y(n), m(n), d(n);
  k.dates_of_jdn_mixed(n, cal.data(), jdn.data(), y.data(), m.data(), d.data());
  for (size_t i = 0; i < n; ++i) {
    const ref::date want = ref::date_of(cal[i], jdn[i]);
    ASSERT_TRUE(y[i] == want.year && m[i] == want.month && d[i] == want.day)
        << where(level.name, cal[i], i) << ", mixed: day number " << jdn[i];
  }
  fields f;
  for (size_t i = 0; i < n; ++i) f.add(y[i], m[i] + (i % 3 == 0), d[i]);
  check_mixed_dates(level, f, cal);
}

// Letters in runs, each of one letter, of several letters of one
// calendar, or of two or three calendars interleaved, every kind at
// every length from 1 to past a few thousand: the runs' ends fall
// anywhere in the pieces a mixed batch is taken in, so that pieces of up
// to a few thousand elements hold every set of calendars.
std::vector<int32_t> letter_runs() {
  const std::vector<int32_t> runs[] = {
      {'G'},      {'g', 'G', 0, 'x'}, {'J'},           {'j', 'J' + 256},
      {'A'},      {'G', 'J'},         {'A', 'g'},      {'J', 'A'},
      {'A', 'j'}, {'G', 'J', 'A'},    {'J', 'G', 'a'}, {'G', 'J', 'J', 'J'}};
  std::vector<int32_t> cal;
  for (const size_t length :
       {size_t{1}, size_t{17}, size_t{700}, size_t{4097}, size_t{9001}})
    for (const std::vector<int32_t> &run : runs)
      for (size_t i = 0; i < length; ++i) cal.push_back(run[i % run.size()]);
  return cal;
}

TEST(Batch, TheScalarLoopIsAlwaysALevel) {
  const std::vector<batch_level> all = levels();
  ASSERT_FALSE(all.empty());
  EXPECT_STREQ(all.back().name, "scalar");
  std::string names;
  for (const batch_level &l : all) names += std::string(" ") + l.name;
  testing::Test::RecordProperty("levels", names);
}

TEST(Batch, EveryLevelGivesWhatTheSingleFunctionsGive) {
  const std::vector<int32_t> jdn = edge_day_numbers();
  const size_t n = jdn.size();
  for (const batch_level &level : levels()) {
    const batch_kernels &k = *level.kernels;
    std::vector<int32_t> y(n), m(n), d(n), w(n);
    for (const int32_t letter : letters) {
      const auto cal = calarith::batch_calendar_of_letter(letter);
      k.dates_of_jdn[cal](n, jdn.data(), y.data(), m.data(), d.data());
      for (size_t i = 0; i < n; ++i) {
        const ref::date want = ref::date_of(letter, jdn[i]);
        ASSERT_TRUE(y[i] == want.year && m[i] == want.month && d[i] == want.day)
            << where(level.name, letter, i) << ": day number " << jdn[i]
            << " gives " << y[i] << "-" << m[i] << "-" << d[i] << ", not "
            << want.year << "-" << want.month << "-" << want.day;
      }
      const fields f = dates_around(jdn, letter);
      const size_t dates = f.year.size();
      std::vector<int32_t> j(dates), v(dates);
      const size_t valid =
          k.jdn_of_dates[cal](dates, f.year.data(), f.month.data(),
                              f.day.data(), j.data(), v.data());
      size_t want_valid = 0;
      for (size_t i = 0; i < dates; ++i) {
        const ref::day_number want =
            ref::jdn_of(letter, f.year[i], f.month[i], f.day[i]);
        want_valid += static_cast<size_t>(want.valid);
        ASSERT_TRUE(j[i] == want.jdn && v[i] == want.valid)
            << where(level.name, letter, i) << ": " << f.year[i] << "-"
            << f.month[i] << "-" << f.day[i] << " gives " << j[i] << " valid "
            << v[i] << ", not " << want.jdn << " valid " << want.valid;
      }
      EXPECT_EQ(valid, want_valid) << level.name << ", letter " << letter;
    }
    // Mixed: the letter of each element decides.
    std::vector<int32_t> cal(n);
    for (size_t i = 0; i < n; ++i) cal[i] = mixed_letter(i);
    check_mixed(level, jdn, cal);
    const std::vector<int32_t> runs = letter_runs();
    std::vector<int32_t> many(runs.size());
    for (size_t i = 0; i < many.size(); ++i) many[i] = jdn[i % n];
    check_mixed(level, many, runs);
    for (const int32_t letter : {'G', 'J'}) {
      check_mixed_dates(level, dates_around(jdn, letter), cal);
      check_mixed_dates(level, dates_around(jdn, letter), runs);
    }
    k.weekdays(n, jdn.data(), w.data());
    for (size_t i = 0; i < n; ++i)
      ASSERT_EQ(w[i], euro_day_of_week(jdn[i]))
          << level.name << ": day number " << jdn[i];
  }
}

// An array of count elements ending at the guard, every other byte of
// its page set to a mark.
int32_t *last(GuardedPage &page, size_t count) {
  page.fill(0x5A);
  return reinterpret_cast<int32_t *>(page.end()) - count;
}

constexpr int32_t mark = 0x5A5A5A5A;

TEST(Batch, EveryLengthAndAlignmentStaysInsideItsArrays) {
  // Four times the widest vector (16 lanes) and a few more; the arrays
  // start at every offset a vector's alignment can have.
  constexpr size_t longest = 4 * 16 + 3;
  GuardedPage in[4], out[3];
  for (const GuardedPage &g : in) ASSERT_TRUE(g.ok());
  for (const GuardedPage &g : out) ASSERT_TRUE(g.ok());
  std::mt19937 random(7);
  for (const batch_level &level : levels()) {
    const batch_kernels &k = *level.kernels;
    for (size_t count = 0; count <= longest; ++count) {
      // The day numbers and dates come first, at the start of the page;
      // then they are copied to end at the guard.
      std::vector<int32_t> jdn(count), cal(count);
      for (size_t i = 0; i < count; ++i) {
        jdn[i] = static_cast<int32_t>(random());
        cal[i] = mixed_letter(i + count);
      }
      int32_t *j = last(in[0], count), *c = last(in[1], count);
      if (count) {
        std::memcpy(j, jdn.data(), count * 4);
        std::memcpy(c, cal.data(), count * 4);
      }
      int32_t *y = last(out[0], count), *m = last(out[1], count),
              *d = last(out[2], count);
      const auto untouched_before = [&](int32_t *a) { return a[-1] == mark; };
      for (const int32_t letter : {'G', 'J', 'A'}) {
        k.dates_of_jdn[calarith::batch_calendar_of_letter(letter)](count, j, y,
                                                                   m, d);
        for (size_t i = 0; i < count; ++i) {
          const ref::date want = ref::date_of(letter, jdn[i]);
          ASSERT_TRUE(y[i] == want.year && m[i] == want.month &&
                      d[i] == want.day)
              << where(level.name, letter, i) << " of " << count;
        }
        ASSERT_TRUE(untouched_before(y) && untouched_before(m) &&
                    untouched_before(d))
            << level.name << ": " << count << " dates";
        // The dates back, from arrays ending at the guard, into them.
        int32_t *yy = last(in[1], count), *mm = last(in[2], count),
                *dd = last(in[3], count);
        if (count) {
          std::memcpy(yy, y, count * 4);
          std::memcpy(mm, m, count * 4);
          std::memcpy(dd, d, count * 4);
        }
        int32_t *back = last(out[0], count), *valid = last(out[1], count);
        const size_t n =
            k.jdn_of_dates[calarith::batch_calendar_of_letter(letter)](
                count, yy, mm, dd, back, valid);
        EXPECT_EQ(n, count) << level.name << ": " << count << " dates";
        for (size_t i = 0; i < count; ++i)
          ASSERT_TRUE(back[i] == jdn[i] && valid[i] == 1)
              << where(level.name, letter, i) << " of " << count;
        ASSERT_TRUE(untouched_before(back) && untouched_before(valid));
        if (count) std::memcpy(c, cal.data(), count * 4);
        if (count) std::memcpy(j, jdn.data(), count * 4);
      }
      y = last(out[0], count), m = last(out[1], count), d = last(out[2], count);
      k.dates_of_jdn_mixed(count, c, j, y, m, d);
      for (size_t i = 0; i < count; ++i) {
        const ref::date want = ref::date_of(cal[i], jdn[i]);
        ASSERT_TRUE(y[i] == want.year && m[i] == want.month && d[i] == want.day)
            << where(level.name, cal[i], i) << " of " << count << ", mixed";
      }
      int32_t *yy = last(in[2], count), *mm = last(in[3], count),
              *dd = last(in[0], count);
      if (count) {
        std::memcpy(yy, y, count * 4);
        std::memcpy(mm, m, count * 4);
        std::memcpy(dd, d, count * 4);
      }
      int32_t *back = last(out[0], count), *valid = last(out[1], count),
              *weekday = last(out[2], count);
      EXPECT_EQ(k.jdn_of_dates_mixed(count, c, yy, mm, dd, back, valid), count);
      for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(back[i] == jdn[i] && valid[i] == 1)
            << where(level.name, cal[i], i) << " of " << count << ", mixed";
      if (count) std::memcpy(j, jdn.data(), count * 4);
      k.weekdays(count, j, weekday);
      for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(weekday[i], euro_day_of_week(jdn[i])) << level.name;
      ASSERT_TRUE(untouched_before(back) && untouched_before(valid) &&
                  untouched_before(weekday));
    }
  }
}

// The names of the levels that a processor of these features runs.
std::string level_names(calarith::batch_features features) {
  batch_level found[4];
  const size_t n = calarith::batch_levels_for(features, found);
  std::string names;
  for (size_t i = 0; i < n; ++i)
    names += std::string(i ? " " : "") + found[i].name;
  return names;
}

// What the build has, from its own list (CALARITH_BUILT_LEVELS): the
// levels a processor of these features must be offered, best first.
std::string expected_levels(bool avx512f, bool avx2) {
  const std::string built = " " CALARITH_BUILT_LEVELS " ";
  const auto has = [&](const char *name) {
    return built.find(std::string(" ") + name + " ") != std::string::npos;
  };
  std::string names;
  const auto add = [&](const char *name) {
    names += std::string(names.empty() ? "" : " ") + name;
  };
  if (avx512f && has("avx512")) add("avx512");
  if (avx2 && has("avx2")) add("avx2");
  if (has("neon")) add("neon");
  if (has("simd128")) add("simd128");
  add("scalar");
  return names;
}

// Simulated processors: a level is offered exactly where its features
// are, so that no processor is given an instruction it lacks.
TEST(BatchLevels, EachLevelExactlyWhereItsFeaturesAre) {
  for (bool avx512f : {false, true})
    for (bool avx2 : {false, true})
      EXPECT_EQ(level_names({avx512f, avx2}), expected_levels(avx512f, avx2))
          << "avx512f " << avx512f << ", avx2 " << avx2;
}

#if defined(__linux__) && defined(__x86_64__)
// This processor's features as the kernel reports them, an independent
// reading of what the compiler runtime says.
TEST(BatchLevels, ThisProcessorsFeaturesAreTheKernels) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
  }
  ASSERT_FALSE(line.empty());
  line += " ";
  const calarith::batch_features f = calarith::this_processors_features();
  EXPECT_EQ(f.avx2, line.find(" avx2 ") != std::string::npos);
  EXPECT_EQ(f.avx512f, line.find(" avx512f ") != std::string::npos);
}
#endif

// The exported functions run the best level, or the one that
// CALARITH_BATCH_LEVEL named when the library was loaded, where this
// processor runs it; the build's tests run this under each level's name.
TEST(BatchLevels, TheExportedFunctionsRunTheChosenLevel) {
  const std::vector<batch_level> all = levels();
  const char *asked = std::getenv("CALARITH_BATCH_LEVEL");
  std::string want = all.front().name;
  for (const batch_level &l : all)
    if (asked != nullptr && want != asked && std::string(l.name) == asked)
      want = l.name;
  EXPECT_EQ(want, calarith::exported_batch_level().name);
  const batch_level named =
      calarith::choose_batch_level(all.data(), all.size(), "scalar");
  EXPECT_STREQ("scalar", named.name);
  EXPECT_STREQ(
      all.front().name,
      calarith::choose_batch_level(all.data(), all.size(), "nosuch").name);
  EXPECT_STREQ(
      all.front().name,
      calarith::choose_batch_level(all.data(), all.size(), nullptr).name);
}

// The exported names reach the best level, and a null array with a count
// of 0 is never read.
TEST(Batch, TheExportedFunctionsGiveTheBestLevelsResults) {
  const std::vector<int32_t> jdn = edge_day_numbers();
  const size_t n = jdn.size();
  std::vector<int32_t> y(n), m(n), d(n), cal(n), j(n), v(n), w(n);
  for (size_t i = 0; i < n; ++i) cal[i] = mixed_letter(i);
  jdn_to_dates(n, 'j', jdn.data(), y.data(), m.data(), d.data());
  for (size_t i = 0; i < n; ++i) {
    const ref::date want = ref::date_of('J', jdn[i]);
    ASSERT_TRUE(y[i] == want.year && m[i] == want.month && d[i] == want.day);
  }
  EXPECT_EQ(dates_to_jdn(n, 'J' + 256, y.data(), m.data(), d.data(), j.data(),
                         v.data()),
            n);
  EXPECT_EQ(j, jdn);
  jdn_to_dates_mixed(n, cal.data(), jdn.data(), y.data(), m.data(), d.data());
  EXPECT_EQ(dates_to_jdn_mixed(n, cal.data(), y.data(), m.data(), d.data(),
                               j.data(), v.data()),
            n);
  EXPECT_EQ(j, jdn);
  euro_days_of_week(n, jdn.data(), w.data());
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(w[i], euro_day_of_week(jdn[i]));
  jdn_to_dates(0, 'G', nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(dates_to_jdn_mixed(0, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr),
            0u);
}

}  // namespace
