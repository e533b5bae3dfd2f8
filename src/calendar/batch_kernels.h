// SPDX-License-Identifier: MIT
// The whole-array conversions, one element at a time in 32-bit lanes: the
// file of each vector level (batch_avx2.cpp, batch_avx512.cpp,
// batch_neon.cpp, batch_simd128.cpp, each compiled with its instruction
// set) includes this header inside a namespace of its own,
// CALARITH_BATCH_LEVEL, and the compiler turns the loops into vector code
// for that level.  Everything
// here but the level's table has internal linkage, so that no function
// compiled for one instruction set can stand in for another copy at link
// time (tests/check_level_objects.cmake reads the objects for it).
//
// The arithmetic is the wide arithmetic's (wide.h) in 32-bit lanes, which
// every vector unit multiplies at full width: u = day number + 2^31, read
// as unsigned, counts the days from the same origins (rules.h: 1 March of
// year -march_origin_year, 28199 days before day -2^31 in the Gregorian
// calendar, 72334 in the Julian), split first into whole 400-year (or
// 4-year) cycles by one division of the full 32-bit count (the Gregorian
// one an estimate and a carry), so that every later step works on numbers
// below 2^18 whose products stay below 2^32.
// The small divisions are multiplications by a rounded-up reciprocal and a
// shift, exact over the range each step sees (checked below at compile
// time over that whole range).  Selections are by comparison, never by
// branch: a lane cannot branch.
//
// Results are those of the single-date functions bit for bit, for every
// input: the batch tests compare every level with them.
#ifndef CALARITH_CALENDAR_BATCH_KERNELS_H
#define CALARITH_CALENDAR_BATCH_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "calendar/batch.h"
#include "calendar/rules.h"
#include "calendar/selvine.h"

#ifndef CALARITH_BATCH_LEVEL
#error "a file of a level defines CALARITH_BATCH_LEVEL before it includes this"
#endif

#define CALARITH_LANE [[gnu::always_inline]] static inline

namespace calarith::CALARITH_BATCH_LEVEL {
namespace {

// x / d for 0 <= x < limit, as (x * m) >> s: m = ceil(2^s / d), with a
// shift s for which that is exact up to the limit and x * m fits 32 bits
// (both checked at compile time).
constexpr uint32_t reciprocal(uint32_t d, uint32_t s) {
  return static_cast<uint32_t>(((uint64_t{1} << s) + d - 1) / d);
}
constexpr bool divides_exactly(uint32_t d, uint32_t s, uint32_t limit) {
  const uint32_t m = reciprocal(d, s);
  if (uint64_t{limit - 1} * m >> 32 != 0) return false;
  for (uint32_t x = 0; x < limit; ++x)
    if ((x * m) >> s != x / d) return false;
  return true;
}
#define CALARITH_SMALL_DIVISION(name, d, s, limit) \
  CALARITH_LANE uint32_t name(uint32_t x) {        \
    return (x * reciprocal(d, s)) >> s;            \
  }                                                \
  static_assert(divides_exactly(d, s, limit), #name)

CALARITH_SMALL_DIVISION(over_1461, 1461, 27, 36525);  // a century's days
CALARITH_SMALL_DIVISION(over_100, 100, 17, 401);      // a year of a cycle
CALARITH_SMALL_DIVISION(over_73, 73, 16, 366);        // a selvine month pair
CALARITH_SMALL_DIVISION(over_365, 365, 21, 1461);     // a year of a block
CALARITH_SMALL_DIVISION(over_9131, 9131, 29, 36525);  // a century's quarter
#undef CALARITH_SMALL_DIVISION

// The Gregorian cycles of a full 32-bit day count come from an estimate,
// a 32-bit product of the count's high half, 1 short or not, which the
// carry after it completes: fewer instructions than the quotient's 64-bit
// products at every level (two multiplications and a shuffle on x86, a
// dozen instructions in WebAssembly, which has no widening lane product).
// A March year count's 400-year cycles are exact from a 64-bit product
// where the level's vector unit forms one in an instruction (x86's and
// NEON's), cheaper there than an estimate and its carry; where it forms
// none (narrow_products: WebAssembly's), from an estimate too.
#ifndef CALARITH_BATCH_NARROW_PRODUCTS
#define CALARITH_BATCH_NARROW_PRODUCTS 0
#endif
constexpr bool narrow_products = CALARITH_BATCH_NARROW_PRODUCTS != 0;

// x / d for 0 <= x < limit, less 1 or not, from the bits of x above the
// lowest a: q = ((x >> a) m) >> b with m = floor(2^(a + b) / d), a product
// of 32 bits.  Never above x / d, since m d <= 2^(a + b).  Before the
// floor, x - q d is at most the slack, (2^a - 1) for the bits left out
// plus (x >> a)(2^(a + b) - m d) / 2^b for m's rounding; so the remainder
// x - q d is below d + slack, and q is x / d or 1 less while the slack is
// below d (asserted).
constexpr uint64_t estimate_reciprocal(uint32_t d, uint32_t a, uint32_t b) {
  return (uint64_t{1} << (a + b)) / d;
}
constexpr uint64_t estimate_slack(uint32_t d, uint32_t a, uint32_t b,
                                  uint64_t limit) {
  const uint64_t top = (limit - 1) >> a;
  const uint64_t rounding =
      (uint64_t{1} << (a + b)) - estimate_reciprocal(d, a, b) * d;
  return (uint64_t{1} << a) - 1 + ((top * rounding) >> b) + 1;  // rounded up
}
constexpr bool estimates_within_one(uint32_t d, uint32_t a, uint32_t b,
                                    uint64_t limit) {
  return ((limit - 1) >> a) * estimate_reciprocal(d, a, b) >> 32 == 0 &&
         estimate_slack(d, a, b, limit) < d;
}
#define CALARITH_ESTIMATE(name, d, a, b, limit)                                \
  CALARITH_LANE uint32_t name(uint32_t x) {                                    \
    return ((x >> a) * static_cast<uint32_t>(estimate_reciprocal(d, a, b))) >> \
           b;                                                                  \
  }                                                                            \
  static_assert(estimates_within_one(d, a, b, limit), #name)

// Gregorian 400-year cycles of any count of days, and of a March year
// count of the range.
constexpr uint64_t any_count = uint64_t{1} << 32;
constexpr uint64_t march_year_limit =
    uint64_t{march_origin_year} + static_cast<uint32_t>(gregorian_last.year) +
    1;
CALARITH_ESTIMATE(cycles_at_most, gregorian_cycle, 16, 16, any_count);
CALARITH_ESTIMATE(year_cycles_at_most, 400, 8, 16, march_year_limit);
#undef CALARITH_ESTIMATE

// Comparisons and selections as arithmetic, each 1 or 0: a comparison
// written as such the compiler turns into a branch first, and then into a
// chain of masked moves that costs twice the arithmetic.  b is below 2^31
// in each; so is a in lt, ge and eq, as every count here is, while below
// takes any a (a field as given).
CALARITH_LANE uint32_t lt(uint32_t a, uint32_t b) { return (a - b) >> 31; }
CALARITH_LANE uint32_t ge(uint32_t a, uint32_t b) { return lt(a, b) ^ 1; }
CALARITH_LANE uint32_t eq(uint32_t a, uint32_t b) {
  return ((a ^ b) - 1) >> 31;
}
CALARITH_LANE uint32_t below(uint32_t a, uint32_t b) {
  return ((a - b) & ~a) >> 31;  // an a of 2^31 or more is never below
}
// x where the condition is 1, y where it is 0.
CALARITH_LANE uint32_t pick(uint32_t condition, uint32_t x, uint32_t y) {
  return y ^ ((x ^ y) & (0 - condition));
}
// x, or 3 where x is more: one unsigned minimum in every vector unit (the
// scalar remainder's is a conditional move or a branch, a few times a
// batch).
CALARITH_LANE uint32_t at_most_3(uint32_t x) { return x < 3 ? x : 3; }

constexpr uint32_t gregorian_days = march_origin_days(calendar_kind::gregorian);
constexpr uint32_t julian_days = march_origin_days(calendar_kind::julian);
constexpr uint32_t gregorian_century = 36524;  // the first three of a cycle

// A day of a March-based year: years from the origin (March-based), the
// day from 1 March, and, for the selvine calendar, whether the calendar
// year of a day in March..December is a Gregorian leap year.
struct march_lane {
  uint32_t years;
  uint32_t day;  // [0, 365]
  uint32_t leap;
};

CALARITH_LANE march_lane gregorian_march(uint32_t u) {
  // u + gregorian_days in whole cycles and the day of the cycle; the sum
  // can pass 2^32, so the offset is added to the remainder, which is then
  // below two cycles: the estimate's slack and the offset together are
  // less than a cycle.
  static_assert(gregorian_days +
                    estimate_slack(gregorian_cycle, 16, 16, any_count) <=
                gregorian_cycle);
  const uint32_t cycles0 = cycles_at_most(u);
  uint32_t day = u - cycles0 * gregorian_cycle + gregorian_days;
  const uint32_t carry = ge(day, gregorian_cycle);
  const uint32_t cycles = cycles0 + carry;
  day -= carry * gregorian_cycle;
  // Centuries of 36524 days, the last one day longer; then four-year
  // blocks of 1461 days (the last of a common century one day shorter),
  // and years of 365, the fourth one day longer: the quotients of the
  // centuries and the years held at 3, for the longer last one.  day /
  // 36524 is (day / 4) / 9131, which a 32-bit product gives.
  const uint32_t c = at_most_3(over_9131(day >> 2));
  const uint32_t of_century = day - c * gregorian_century;
  const uint32_t q = over_1461(of_century);
  const uint32_t of_block = of_century - q * julian_cycle;
  const uint32_t y = at_most_3(over_365(of_block));
  // The March year y of a block is followed by a leap February when y is
  // 3; the calendar year y (which begins in the March year before) is leap
  // when y is 0, except at a century that is not the cycle's first.
  const uint32_t leap = eq(y, 0) & ((eq(q, 0) ^ 1) | eq(c, 0));
  return {400 * cycles + 100 * c + 4 * q + y, of_block - 365 * y, leap};
}

CALARITH_LANE march_lane julian_march(uint32_t u) {
  // A division by the 1461 days of 4 years: the compiler's for x86 and
  // NEON, a division a lane in WebAssembly, which its engines turn into a
  // multiplication; both fewer instructions than a 400-year estimate and
  // the two carries that a Julian cycle's needs.
  constexpr uint32_t whole = julian_days / julian_cycle;  // 49 blocks
  constexpr uint32_t rest = julian_days % julian_cycle;
  const uint32_t blocks0 = u / julian_cycle;
  uint32_t day = u - blocks0 * julian_cycle + rest;
  const uint32_t carry = ge(day, julian_cycle);
  const uint32_t blocks = blocks0 + whole + carry;
  day -= carry * julian_cycle;
  const uint32_t y = at_most_3(over_365(day));  // the fourth one is longer
  return {4 * blocks + y, day - 365 * y, 0};    // leap: Gregorian only
}

// Month, day and calendar year of a March-based day, the year counted
// from the origin.
struct date_lane {
  uint32_t years, month, day;
};
// Neri and Schneider's affine forms: the month, counted from March as 3,
// is (2141 d + 197913) >> 16, and its first day is (979 m - 2919) >> 5.
CALARITH_LANE date_lane date_of_march(march_lane m) {
  const uint32_t month = (2141 * m.day + 197913) >> 16;  // 3..14
  const uint32_t day = m.day - ((979 * month - 2919) >> 5) + 1;
  const uint32_t january = ge(m.day, days_from_march_to_january);
  return {m.years + january, month - 12 * january, day};
}
constexpr bool affine_months_match_the_table() {
  for (uint32_t d = 0; d < 366; ++d) {
    const march_day_entry e = march_days.entry[d];
    const uint32_t month = (2141 * d + 197913) >> 16;
    if (month - 12 * (month > 12) != e.month ||
        d - ((979 * month - 2919) >> 5) + 1 != e.day)
      return false;
  }
  return true;
}
static_assert(affine_months_match_the_table());

CALARITH_LANE int32_t signed_year(uint32_t years) {
  return static_cast<int32_t>(years - march_origin_year);
}

CALARITH_LANE uint32_t unsigned_day(int32_t jdn) {
  return static_cast<uint32_t>(jdn) ^ 0x80000000u;
}

// The selvine date of a Gregorian March-based day: the day of its
// calendar year from 1 January, in months of 36 and 37 days.
CALARITH_LANE date_lane selvine_of_march(march_lane m) {
  const uint32_t january = ge(m.day, days_from_march_to_january);
  const uint32_t of_year = pick(january, m.day - days_from_march_to_january,
                                m.day + days_before_march + m.leap);
  const uint32_t pair = over_73(of_year);
  const uint32_t r = of_year - 73 * pair;
  const uint32_t even = ge(r, 36);
  return {m.years + january + selvine_year_shift, 2 * pair + 1 + even,
          r - 36 * even + 1};
}

CALARITH_LANE void store(date_lane d, int32_t *year, int32_t *month,
                         int32_t *day) {
  *year = signed_year(d.years);
  *month = static_cast<int32_t>(d.month);
  *day = static_cast<int32_t>(d.day);
}

// The calendar of a letter in a mixed batch, batch_calendar_of_letter's
// rule (letter.h) from its two parts, in 32-bit lanes: that function's
// 8-bit result would make the compiler convert whole vectors of bytes.
struct letter_lane {
  uint32_t selvine, julian;
};
CALARITH_LANE constexpr letter_lane letter_of(int32_t letter) {
  const uint32_t selvine = is_selvine_record_letter(letter) ? 1 : 0;
  const uint32_t julian =
      euro_calendar_of_letter(letter) == calendar_kind::julian ? 1 : 0;
  return {selvine, julian & (selvine ^ 1)};
}
constexpr bool letter_lanes_follow_the_rule() {
  constexpr int32_t letters[] = {'G',       'J',       'A',       'g',
                                 'j',       'a',       0,         -1,
                                 'J' + 256, 'j' + 256, 'A' + 256, INT32_MIN};
  for (const int32_t letter : letters) {
    const letter_lane l = letter_of(letter);
    if (l.julian + 2 * l.selvine != batch_calendar_of_letter(letter))
      return false;
  }
  return true;
}
static_assert(letter_lanes_follow_the_rule());

// ---- Dates to day numbers ----------------------------------------------
// The fields are any 32-bit values.  Each is first tested against its
// range (below takes any value); the counts computed from a field outside
// it may be anything, wrapped, and are then ignored, since the date's
// validity is 0.

// The day number + 2^31 of a date, and whether it is one: the day count
// from the origin is whole cycles (or blocks) and a day within, compared
// with the counts of the first and last day numbers before the wrapping
// sum is taken.
struct jdn_lane {
  uint32_t u;
  uint32_t valid;
};

// The March year of a calendar year and month, from the origin, and
// whether the year lies within the calendar's range of years (unsigned
// compares: every 32-bit year is taken without overflow).
struct year_lane {
  uint32_t march_years;  // meaningful only within the range
  uint32_t in_range;
};
CALARITH_LANE year_lane march_year_of(int32_t year, uint32_t january,
                                      calendar_kind cal) {
  const uint32_t offset = static_cast<uint32_t>(year) + march_origin_year;
  const auto first = static_cast<uint32_t>(first_date(cal).year);
  const uint32_t span = static_cast<uint32_t>(last_date(cal).year) - first;
  return {offset - january,
          below(static_cast<uint32_t>(year) - first, span + 1)};
}

// Days from 1 March to the first of month m (1..12 only), by the affine
// form above with January and February as months 13 and 14.
CALARITH_LANE uint32_t march_day_of_month(uint32_t m) {
  return (979 * (m + 12 * below(m - 1, 2)) - 2919) >> 5;
}

// Whether u, the day number + 2^31 of a day of a year of the range (the
// calendar year's, or a selvine anchor year's), taken modulo 2^32, is one
// of the range.  Such a day lies less than a year outside the range, its
// true count between -366 and 2^32 + 366, so u wraps only there: to the
// top below 2^32 before the start, to the bottom past the end.  Which end
// is near is told by the count of whole cycles (or blocks) from the
// origin, in the range's first half or its second.
template <uint32_t unit, uint32_t origin>
CALARITH_LANE uint32_t in_range_of(uint32_t u, uint32_t whole) {
  constexpr auto half =
      static_cast<uint32_t>((uint64_t{origin} + (uint64_t{1} << 31)) / unit);
  return pick(ge(whole, half), below(u, 366), below(~u, 366)) ^ 1;
}

// ceil(2^32 / 400): (x * r) >> 32 is x / 400 while x times the rounding
// error r * 400 - 2^32 stays below 2^32, which holds for every March year
// count of the range (the last year's is 11759298).
constexpr uint64_t reciprocal_400 = (uint64_t{1} << 32) / 400 + 1;
static_assert((march_year_limit - 1) *
                  (reciprocal_400 * 400 - (uint64_t{1} << 32)) <
              uint64_t{1} << 32);

// Gregorian cycles and day of the cycle of a March year and a day of it.
struct cycle_lane {
  uint32_t cycles, day, leap_of_calendar_year;
};
CALARITH_LANE cycle_lane gregorian_cycle_of(uint32_t march_years,
                                            uint32_t january,
                                            uint32_t day_of_march_year) {
  const uint32_t cycles0 =
      narrow_products
          ? year_cycles_at_most(march_years)
          : static_cast<uint32_t>(uint64_t{march_years} * reciprocal_400 >> 32);
  static_assert(estimate_slack(400, 8, 16, march_year_limit) <= 400);
  const uint32_t cycles =
      cycles0 + (narrow_products ? ge(march_years - 400 * cycles0, 400) : 0);
  const uint32_t of_cycle = march_years - 400 * cycles;  // [0, 399]
  const uint32_t centuries = over_100(of_cycle);
  const uint32_t day =
      365 * of_cycle + (of_cycle >> 2) - centuries + day_of_march_year;
  // The calendar year, counted in its cycle: [0, 400].  It is leap when
  // a multiple of 4, or of 16 when it is one of 100 (a multiple of 100 is
  // one of 400 exactly when it is one of 16).
  const uint32_t year = of_cycle + january;
  const uint32_t whole_century = eq(year, 100 * over_100(year));
  const uint32_t leap = eq(year & (3 | (12 & (0 - whole_century))), 0);
  return {cycles, day, leap};
}
// Whether day (1..) fits month m (1..12) of a year, leap or not; months
// outside 1..12 are refused here too.
CALARITH_LANE uint32_t fits_month(int32_t month, int32_t day, uint32_t leap) {
  const auto m = static_cast<uint32_t>(month);
  // 30 | (m ^ (m >> 3)) is 31 for the long months, 30 for the others
  // and for February, which has 2 - leap days less.  (A month of 2^31 or
  // more may pass for February here; below refuses it.)
  const uint32_t length = (30 | (m ^ (m >> 3))) - eq(m, 2) * (2 - leap);
  return below(m - 1, 12) & below(static_cast<uint32_t>(day) - 1, length);
}

CALARITH_LANE jdn_lane gregorian_jdn(int32_t year, int32_t month, int32_t day) {
  const auto m = static_cast<uint32_t>(month);
  const uint32_t january = below(m - 1, 2);
  const year_lane y = march_year_of(year, january, calendar_kind::gregorian);
  const uint32_t of_march =
      march_day_of_month(m) + static_cast<uint32_t>(day) - 1;
  const cycle_lane c = gregorian_cycle_of(y.march_years, january, of_march);
  const uint32_t valid =
      y.in_range & fits_month(month, day, c.leap_of_calendar_year);
  const uint32_t u = c.cycles * gregorian_cycle + c.day - gregorian_days;
  return {u, valid & in_range_of<gregorian_cycle, gregorian_days>(u, c.cycles)};
}

CALARITH_LANE jdn_lane julian_jdn(int32_t year, int32_t month, int32_t day) {
  const auto m = static_cast<uint32_t>(month);
  const uint32_t january = below(m - 1, 2);
  const year_lane y = march_year_of(year, january, calendar_kind::julian);
  const uint32_t blocks = y.march_years >> 2;
  const uint32_t of_block = 365 * (y.march_years & 3) + march_day_of_month(m) +
                            static_cast<uint32_t>(day) - 1;
  // The calendar year's own count is a multiple of 4 when it is leap.
  const uint32_t leap = eq((y.march_years + january) & 3, 0);
  const uint32_t valid = y.in_range & fits_month(month, day, leap);
  const uint32_t u = blocks * julian_cycle + of_block - julian_days;
  return {u, valid & in_range_of<julian_cycle, julian_days>(u, blocks)};
}

// Selvine year, month, day with the Gregorian anchor: 1 January of the
// anchor year, plus the offset in the selvine year.
CALARITH_LANE jdn_lane selvine_jdn(int32_t year, int32_t month, int32_t day) {
  const int32_t anchor =
      static_cast<int32_t>(static_cast<uint32_t>(year) - selvine_year_shift);
  const year_lane y = march_year_of(anchor, 1, calendar_kind::gregorian);
  const auto m = static_cast<uint32_t>(month);
  const uint32_t even = (m & 1) ^ 1;
  const uint32_t offset =
      (m - 1) / 2 * 73 + 36 * even + static_cast<uint32_t>(day) - 1;
  // 1 January is day 306 of the March year before.
  const cycle_lane c =
      gregorian_cycle_of(y.march_years, 1, days_from_march_to_january + offset);
  // The selvine year is leap when its anchor year is; that leap is the
  // cycle's, right wherever the anchor year is in range (and the date is
  // refused elsewhere).
  // (A month of 2^31 or more may pass for 11 here; below refuses it.)
  const uint32_t length = pick(eq(m, 11), c.leap_of_calendar_year, 36 + even);
  const uint32_t is_date =
      below(m - 1, 11) & below(static_cast<uint32_t>(day) - 1, length);
  // The day may pass the end of the cycle, which changes neither u nor
  // the half of the range.
  const uint32_t u = c.cycles * gregorian_cycle + c.day - gregorian_days;
  return {u, is_date & y.in_range &
                 in_range_of<gregorian_cycle, gregorian_days>(u, c.cycles)};
}

// ---- The loops ----------------------------------------------------------
// No array overlaps another (__restrict): the compiler keeps each loop in
// vector registers, with the scalar remainder after it.

#define CALARITH_IN const int32_t *__restrict
#define CALARITH_OUT int32_t *__restrict

template <batch_calendar cal>
void dates_of_jdn(size_t count, CALARITH_IN jdn, CALARITH_OUT year,
                  CALARITH_OUT month, CALARITH_OUT day) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t u = unsigned_day(jdn[i]);
    const date_lane d =
        cal == batch_gregorian ? date_of_march(gregorian_march(u))
        : cal == batch_julian  ? date_of_march(julian_march(u))
                               : selvine_of_march(gregorian_march(u));
    store(d, year + i, month + i, day + i);
  }
}

template <batch_calendar cal>
CALARITH_LANE jdn_lane jdn_of(int32_t year, int32_t month, int32_t day) {
  return cal == batch_gregorian ? gregorian_jdn(year, month, day)
         : cal == batch_julian  ? julian_jdn(year, month, day)
                                : selvine_jdn(year, month, day);
}

// An invalid date's day number is 0, as euro_date_to_jdn writes it.
CALARITH_LANE uint32_t store(jdn_lane j, int32_t *jdn, int32_t *valid) {
  *jdn = static_cast<int32_t>((j.u ^ 0x80000000u) & (0 - j.valid));
  *valid = static_cast<int32_t>(j.valid);
  return j.valid;
}

// Valid dates are counted in 32-bit lanes, the vector's own, so a batch is
// converted in chunks of fewer than 2^32 dates.
constexpr size_t count_chunk = 0xFFFFFFFFu;

template <batch_calendar cal>
uint32_t jdn_of_chunk(size_t count, CALARITH_IN year, CALARITH_IN month,
                      CALARITH_IN day, CALARITH_OUT jdn, CALARITH_OUT valid) {
  uint32_t valid_count = 0;
  for (size_t i = 0; i < count; ++i)
    valid_count +=
        store(jdn_of<cal>(year[i], month[i], day[i]), jdn + i, valid + i);
  return valid_count;
}

template <batch_calendar cal>
size_t jdn_of_dates(size_t count, CALARITH_IN year, CALARITH_IN month,
                    CALARITH_IN day, CALARITH_OUT jdn, CALARITH_OUT valid) {
  size_t total = 0;
  for (size_t start = 0; start < count; start += count_chunk) {
    const size_t n = count - start < count_chunk ? count - start : count_chunk;
    total += jdn_of_chunk<cal>(n, year + start, month + start, day + start,
                               jdn + start, valid + start);
  }
  return total;
}

// A mixed batch a piece at a time.  A vector has no calendar per lane, so
// converting each element in every calendar would cost the three
// conversions' sum; here the calendars of a piece's letters are found
// first, a piece of one calendar is that calendar's batch, and a piece of
// several is converted in each calendar it holds, then picked element by
// element.
constexpr size_t mixed_piece = 512;

// The calendar of each letter (batch_calendar's numbers), and the set of
// them, one bit each.
uint32_t calendars_of(size_t count, CALARITH_IN calendar,
                      uint32_t *__restrict kind) {
  uint32_t seen = 0;
  for (size_t i = 0; i < count; ++i) {
    const letter_lane l = letter_of(calendar[i]);
    kind[i] = l.julian + 2 * l.selvine;
    seen |= 1u << kind[i];
  }
  return seen;
}

// The one calendar of a set of one, or 3.
CALARITH_LANE uint32_t only_calendar(uint32_t seen) {
  return seen == 1 ? 0 : seen == 2 ? 1 : seen == 4 ? 2 : 3;
}

// The pieces of the calendars present; an absent calendar's is the first
// present one's, which no element picks.
template <class T>
CALARITH_LANE void share_absent(uint32_t seen, T (&pieces)[3]) {
  const uint32_t first = static_cast<uint32_t>(__builtin_ctz(seen));
  for (uint32_t c = 0; c < 3; ++c)
    if ((seen >> c & 1) == 0) pieces[c] = pieces[first];
}

using dates_kernel = void (*)(size_t, const int32_t *, int32_t *, int32_t *,
                              int32_t *);
using jdn_kernel = uint32_t (*)(size_t, const int32_t *, const int32_t *,
                                const int32_t *, int32_t *, int32_t *);

void pick_dates(size_t count, const uint32_t *__restrict kind,
                const int32_t *const (&y)[3], const int32_t *const (&m)[3],
                const int32_t *const (&d)[3], CALARITH_OUT year,
                CALARITH_OUT month, CALARITH_OUT day) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t julian = eq(kind[i], 1), selvine = eq(kind[i], 2);
    const auto of = [&](const int32_t *const(&a)[3]) {
      return static_cast<int32_t>(
          pick(selvine, static_cast<uint32_t>(a[2][i]),
               pick(julian, static_cast<uint32_t>(a[1][i]),
                    static_cast<uint32_t>(a[0][i]))));
    };
    year[i] = of(y), month[i] = of(m), day[i] = of(d);
  }
}

void dates_of_jdn_mixed(size_t count, CALARITH_IN calendar, CALARITH_IN jdn,
                        CALARITH_OUT year, CALARITH_OUT month,
                        CALARITH_OUT day) {
  constexpr dates_kernel kernel[3] = {dates_of_jdn<batch_gregorian>,
                                      dates_of_jdn<batch_julian>,
                                      dates_of_jdn<batch_selvine>};
  uint32_t kind[mixed_piece];
  int32_t y[3][mixed_piece], m[3][mixed_piece], d[3][mixed_piece];
  for (size_t start = 0; start < count; start += mixed_piece) {
    const size_t n = count - start < mixed_piece ? count - start : mixed_piece;
    const uint32_t seen = calendars_of(n, calendar + start, kind);
    const uint32_t only = only_calendar(seen);
    if (only < 3) {
      kernel[only](n, jdn + start, year + start, month + start, day + start);
      continue;
    }
    for (uint32_t c = 0; c < 3; ++c)
      if (seen >> c & 1) kernel[c](n, jdn + start, y[c], m[c], d[c]);
    const int32_t *ys[3] = {y[0], y[1], y[2]}, *ms[3] = {m[0], m[1], m[2]},
                  *ds[3] = {d[0], d[1], d[2]};
    share_absent(seen, ys), share_absent(seen, ms), share_absent(seen, ds);
    pick_dates(n, kind, ys, ms, ds, year + start, month + start, day + start);
  }
}

uint32_t pick_day_numbers(size_t count, const uint32_t *__restrict kind,
                          const int32_t *const (&j)[3],
                          const int32_t *const (&v)[3], CALARITH_OUT jdn,
                          CALARITH_OUT valid) {
  uint32_t valid_count = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t julian = eq(kind[i], 1), selvine = eq(kind[i], 2);
    const auto of = [&](const int32_t *const(&a)[3]) {
      return pick(selvine, static_cast<uint32_t>(a[2][i]),
                  pick(julian, static_cast<uint32_t>(a[1][i]),
                       static_cast<uint32_t>(a[0][i])));
    };
    const uint32_t is_valid = of(v);
    jdn[i] = static_cast<int32_t>(of(j));
    valid[i] = static_cast<int32_t>(is_valid);
    valid_count += is_valid;
  }
  return valid_count;
}

size_t jdn_of_dates_mixed(size_t count, CALARITH_IN calendar, CALARITH_IN year,
                          CALARITH_IN month, CALARITH_IN day, CALARITH_OUT jdn,
                          CALARITH_OUT valid) {
  constexpr jdn_kernel kernel[3] = {jdn_of_chunk<batch_gregorian>,
                                    jdn_of_chunk<batch_julian>,
                                    jdn_of_chunk<batch_selvine>};
  uint32_t kind[mixed_piece];
  int32_t j[3][mixed_piece], v[3][mixed_piece];
  size_t total = 0;
  for (size_t start = 0; start < count; start += mixed_piece) {
    const size_t n = count - start < mixed_piece ? count - start : mixed_piece;
    const uint32_t seen = calendars_of(n, calendar + start, kind);
    const uint32_t only = only_calendar(seen);
    if (only < 3) {
      total += kernel[only](n, year + start, month + start, day + start,
                            jdn + start, valid + start);
      continue;
    }
    for (uint32_t c = 0; c < 3; ++c)
      if (seen >> c & 1)
        kernel[c](n, year + start, month + start, day + start, j[c], v[c]);
    const int32_t *js[3] = {j[0], j[1], j[2]}, *vs[3] = {v[0], v[1], v[2]};
    share_absent(seen, js), share_absent(seen, vs);
    total += pick_day_numbers(n, kind, js, vs, jdn + start, valid + start);
  }
  return total;
}

// (day number + 1) mod 7, floored, from u = day number + 2^31: 2^31 is 2
// modulo 7, so the weekday is (u mod 7 + 1 - 2) mod 7, computed unsigned.
void weekdays(size_t count, CALARITH_IN jdn, CALARITH_OUT weekday) {
  constexpr uint32_t shift = static_cast<uint32_t>((uint64_t{1} << 31) % 7);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t r = unsigned_day(jdn[i]) % 7 + 7 + 1 - shift;
    weekday[i] = static_cast<int32_t>(r - 7 * ge(r, 7));
  }
}

#undef CALARITH_IN
#undef CALARITH_OUT

}  // namespace

extern const batch_kernels kernels = CALARITH_BATCH_TABLE;

}  // namespace calarith::CALARITH_BATCH_LEVEL

#undef CALARITH_LANE

#endif
