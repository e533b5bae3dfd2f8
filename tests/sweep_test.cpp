// SPDX-License-Identifier: MIT
// Exhaustive sweeps over the 32-bit day numbers, through the exported
// functions: every day number converts to a Gregorian, a Julian and a
// selvine date and back to itself, and consecutive day numbers give
// consecutive dates and weekdays.
//
// The walk is sweep.h's.
#include "sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "calarith.h"

namespace {

using namespace sweeps;

bool is_leap(int64_t year, bool julian) {
  return year % 4 == 0 && (julian || year % 100 != 0 || year % 400 == 0);
}

struct date {
  int64_t year;
  int32_t month, day;
  bool operator==(const date &) const = default;
};

// The day after a date, by the calendar's definition alone.
date next_euro(date d, bool julian) {
  static const int lengths[] = {0,  31, 28, 31, 30, 31, 30,
                                31, 31, 30, 31, 30, 31};
  const int length =
      d.month == 2 && is_leap(d.year, julian) ? 29 : lengths[d.month];
  if (d.day < length) return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year + 1, 1, 1};
}

date next_selvine(date d) {
  const bool leap = is_leap(d.year - 8519, false);
  if (d.month == 11 || (d.month == 10 && d.day == 37 && !leap))
    return {d.year + 1, 1, 1};
  if (d.month == 10 && d.day == 37) return {d.year, 11, 1};
  if (d.day < (d.month % 2 ? 36 : 37)) return {d.year, d.month, d.day + 1};
  return {d.year, d.month + 1, 1};
}

// The date of a day number the slow way, as the calendar's rules read:
// whole 400-year cycles, centuries, four-year blocks and single years
// counted off from 1 January of year 1, then a search of the month table.
// Independent of the library's arithmetic; it anchors the sweep's chain of
// consecutive dates every 64 days.
date reference_date(int64_t jdn, bool julian) {
  static const int before[2][14] = {
      {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
      {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
  const int64_t cycle = julian ? 146100 : 146097;
  const int64_t century = julian ? 36525 : 36524;
  int64_t n = jdn - 1721426 + (julian ? 2 : 0);  // 0 = 1 January of year 1
  int64_t q = n / cycle - (n % cycle < 0 ? 1 : 0);
  int64_t year = 400 * q + 1;
  int64_t r = n - q * cycle;  // [0, cycle)
  int64_t centuries = std::min<int64_t>(r / century, 3);
  year += 100 * centuries;
  r -= centuries * century;
  const int64_t blocks = r / 1461;
  year += 4 * blocks;
  r -= 1461 * blocks;
  const int64_t years = std::min<int64_t>(r / 365, 3);
  year += years;
  r -= 365 * years;  // day of the year, from 0
  const int leap = is_leap(year, julian);
  int month = 1;
  while (month < 12 && before[leap][month + 1] <= r) ++month;
  return {year, month, static_cast<int32_t>(r - before[leap][month] + 1)};
}

date euro_of(int64_t jdn, int32_t letter) {
  date_record r{0, 0, 0, letter, static_cast<int32_t>(jdn), 0};
  jdn_to_euro_date(&r);
  return {r.year, r.month, r.day};
}

template <int32_t letter>
void check_euro(int64_t begin, int64_t end, failures &found) {
  constexpr bool julian = letter == 'J';
  date previous = begin > first_day ? euro_of(begin - 1, letter) : date{};
  int32_t previous_weekday =
      begin > first_day ? euro_day_of_week(static_cast<int32_t>(begin - 1))
                        : -1;
  for (int64_t jdn = begin; jdn < end; ++jdn) {
    date_record r{0, 0, 0, letter, static_cast<int32_t>(jdn), 0};
    jdn_to_euro_date(&r);
    const date d{r.year, r.month, r.day};
    if (r.valid != 1 || r.calendar != letter || r.jdn != jdn)
      return found.add(jdn, "record fields after jdn_to_euro_date");
    if (jdn > first_day && !(d == next_euro(previous, julian)))
      return found.add(jdn, "not the day after the previous date");
    if (jdn % 64 == 0 && !(d == reference_date(jdn, julian)))
      return found.add(jdn, "not the date the calendar's rules give");
    if (euro_date_to_jdn(&r) != jdn || r.valid != 1 || r.jdn != jdn)
      return found.add(jdn, "date does not convert back");
    const int32_t weekday = euro_day_of_week(static_cast<int32_t>(jdn));
    if (weekday < 0 || weekday > 6 ||
        (previous_weekday >= 0 && weekday != (previous_weekday + 1) % 7))
      return found.add(jdn, "weekday does not follow the previous one");
    previous = d;
    previous_weekday = weekday;
  }
}

void check_selvine(int64_t begin, int64_t end, failures &found) {
  date previous{};
  int32_t previous_weekday = -1;
  if (begin > first_day) {
    date_record r{0, 0, 0, 'A', static_cast<int32_t>(begin - 1), 0};
    previous_weekday = jdn_to_selvine_date(&r);
    previous = {r.year, r.month, r.day};
  }
  for (int64_t jdn = begin; jdn < end; ++jdn) {
    date_record r{0, 0, 0, 'A', static_cast<int32_t>(jdn), 0};
    const int32_t weekday = jdn_to_selvine_date(&r);
    const date d{r.year, r.month, r.day};
    if (r.valid != 1 || r.calendar != 'A' || r.jdn != jdn)
      return found.add(jdn, "record fields after jdn_to_selvine_date");
    if (previous_weekday >= 0) {
      if (!(d == next_selvine(previous)))
        return found.add(jdn, "not the day after the previous selvine date");
      const int32_t expected = d.month == 1 && d.day == 1 ? 1
                               : d.month == 11            ? 0
                                               : previous_weekday % 5 + 1;
      if (weekday != expected)
        return found.add(jdn, "weekday does not follow the previous one");
    }
    date_record back{r.year, r.month, r.day, 'A', 0, 0};
    if (selvine_date_to_jdn(&back) != weekday || back.jdn != jdn ||
        back.valid != 1)
      return found.add(jdn, "selvine date does not convert back");
    previous = d;
    previous_weekday = weekday;
  }
}

TEST(Sweep, GregorianEveryDayNumber) { sweep(check_euro<'G'>); }
TEST(Sweep, JulianEveryDayNumber) { sweep(check_euro<'J'>); }
TEST(Sweep, SelvineEveryDayNumber) { sweep(check_selvine); }

}  // namespace
