// SPDX-License-Identifier: MIT
// The whole-array conversions, a vector of 32-bit lanes at a time: the
// file of each vector level (batch_avx2.cpp, batch_avx512.cpp,
// batch_neon.cpp, batch_simd128.cpp, each compiled with its instruction
// set) defines its namespace, CALARITH_BATCH_LEVEL, and its registers'
// width in bytes, CALARITH_BATCH_BYTES, and includes this header.  The
// kernels are written on vectors of that width or a multiple (GCC's and
// Clang's vector extensions; under Clang, the x86 levels' permute of a
// table by its intrinsic), not left to a vectorizer: every compiler
// makes the level's vector code of them at any optimization, each
// operation as the source says, and a level compiled without its
// instruction set holds none of its instructions, which
// tests/check_level_objects.cmake notices.  Everything here but the
// level's table has internal linkage, so that no function compiled for
// one instruction set can stand in for another copy at link time (the
// same check reads the objects for it).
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
// time over that whole range).  Selections are by arithmetic on the
// lanes, never by branch: a lane cannot branch.
//
// Results are those of the single-date functions bit for bit, for every
// input: the batch tests compare every level with them.
#ifndef CALARITH_CALENDAR_BATCH_KERNELS_H
#define CALARITH_CALENDAR_BATCH_KERNELS_H

#include <cstddef>
#include <cstdint>
#if defined(__clang__) && (defined(__AVX512F__) || defined(__AVX2__))
#include <immintrin.h>
#endif

#include "calendar/batch.h"
#include "calendar/rules.h"
#include "calendar/selvine.h"

#ifndef CALARITH_BATCH_LEVEL
#error "a file of a level defines CALARITH_BATCH_LEVEL before it includes this"
#endif
#ifndef CALARITH_BATCH_BYTES
#error "a file of a level defines CALARITH_BATCH_BYTES before it includes this"
#endif

#define CALARITH_LANE [[gnu::always_inline]] static inline

// A vector of several registers passes between functions of this file
// only, all inlined: how a call would pass it (what GCC and Clang warn of
// for a vector wider than the instruction set's registers) never arises.
// Off to the end of the level's file, which this header ends: GCC warns
// when it emits the functions, after the last line.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace calarith::CALARITH_BATCH_LEVEL {
namespace {

// The kernels' vectors of 32-bit lanes, each lane a day count, a field
// read as unsigned (the bits of an int32_t element) or a flag of 1 or 0:
// a vector of bytes bytes, the level's registers' width or a multiple of
// it (a vector of several registers, which the compiler computes
// register by register, interleaved).  Every function on lanes is a
// template on the vector (named lanes too); width<lanes> is its count.
// (The types are members of a class: GCC drops an attribute from an alias
// template.)
template <size_t bytes>
struct vector_types {
  typedef uint32_t lanes __attribute__((vector_size(bytes)));
  // The same lanes widened to 64 bits, for the high words of products.
  typedef uint64_t wide __attribute__((vector_size(2 * bytes)));
};
template <size_t bytes>
using vector_of = typename vector_types<bytes>::lanes;
template <class lanes>
constexpr size_t width = sizeof(lanes) / sizeof(uint32_t);
template <class lanes>
using wide_of = typename vector_types<sizeof(lanes)>::wide;

template <class lanes>
CALARITH_LANE lanes splat(uint32_t x) {
  return lanes{} + x;
}
template <class lanes>
CALARITH_LANE lanes load(const int32_t *from) {
  lanes x;
  __builtin_memcpy(&x, from, sizeof x);
  return x;
}
template <class lanes>
CALARITH_LANE void store(int32_t *to, lanes x) {
  __builtin_memcpy(to, &x, sizeof x);
}

// A constant that a loop holds in a register: GCC otherwise makes each
// of a kernel's constants again in every iteration (an immediate and a
// broadcast) and each product by a constant of shifts and sums; an empty
// asm makes the value opaque, which GCC makes once, before the loop (the
// asm is loop-invariant), and multiplies as it is.  Only a vector of one
// register takes the asm (GCC's loops are of one), and only where the
// level's instruction set has such registers (not in a level compiled
// without it).  Clang holds the constants itself and folds the small
// ones, so it takes the value.  The comparisons' constants stay plain:
// held there, they left GCC too few registers, and it made the all-ones
// of an x - 1 in every iteration in the register of the last one's
// result, which chained the iterations (twice the time to day numbers).
#ifndef __clang__
#if defined(__AVX512F__)
#define CALARITH_HELD_CONSTRAINT "+v"
#define CALARITH_HELD_BYTES 64
#elif defined(__AVX__)
#define CALARITH_HELD_CONSTRAINT "+v"
#define CALARITH_HELD_BYTES 32
#elif defined(__SSE2__)
#define CALARITH_HELD_CONSTRAINT "+v"
#define CALARITH_HELD_BYTES 16
#elif defined(__ARM_NEON)
#define CALARITH_HELD_CONSTRAINT "+w"
#define CALARITH_HELD_BYTES 16
#endif
#endif
template <class lanes>
CALARITH_LANE lanes held(uint32_t x) {
  lanes v = splat<lanes>(x);
#ifdef CALARITH_HELD_CONSTRAINT
  if constexpr (sizeof(lanes) <= CALARITH_HELD_BYTES)
    __asm__("" : CALARITH_HELD_CONSTRAINT(v));
#endif
  return v;
}
#undef CALARITH_HELD_CONSTRAINT
#undef CALARITH_HELD_BYTES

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
#define CALARITH_SMALL_DIVISION(name, d, s, limit)   \
  template <class lanes>                             \
  CALARITH_LANE lanes name(lanes x) {                \
    return (x * held<lanes>(reciprocal(d, s))) >> s; \
  }                                                  \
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
// none (narrow_products: WebAssembly's), or the compiler makes it of two
// 64-bit numbers (GCC's x86 levels), from an estimate too.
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
#define CALARITH_ESTIMATE(name, d, a, b, limit)               \
  template <class lanes>                                      \
  CALARITH_LANE lanes name(lanes x) {                         \
    return ((x >> a) * held<lanes>(static_cast<uint32_t>(     \
                           estimate_reciprocal(d, a, b)))) >> \
           b;                                                 \
  }                                                           \
  static_assert(estimates_within_one(d, a, b, limit), #name)

// Gregorian 400-year cycles of a March year count of the range (those of
// any count of days are estimated below, lane by lane).
constexpr uint64_t any_count = uint64_t{1} << 32;
constexpr uint64_t march_year_limit =
    uint64_t{march_origin_year} + static_cast<uint32_t>(gregorian_last.year) +
    1;
CALARITH_ESTIMATE(year_cycles_at_most, 400, 8, 16, march_year_limit);
#undef CALARITH_ESTIMATE

// The high words of the 64-bit products x * m.
template <class lanes>
CALARITH_LANE lanes high_words(lanes x, uint64_t m) {
  return __builtin_convertvector(
      (__builtin_convertvector(x, wide_of<lanes>) * m) >> 32, lanes);
}

// A table of 16 values by the low 4 bits of each lane, where the level
// permutes 32-bit lanes by a vector: AVX-512 all 16 in one instruction,
// AVX2 each half of 8 and a blend by the index's fourth bit; either in
// place of several of the arithmetic's (dates to day numbers 8-10 %
// faster), by the level's intrinsics.  For Clang only: GCC's loops,
// whose constants need every register, ran no faster so (mixed batches
// slower).  Every other level keeps the arithmetic (lane_tables false).
#if defined(__clang__) && (defined(__AVX512F__) || defined(__AVX2__))
constexpr bool lane_tables = true;
template <class lanes>
CALARITH_LANE lanes look_up(const uint32_t (&table)[16], lanes index) {
  using reg = vector_of<CALARITH_BATCH_BYTES>;
  reg t[16 / width<reg>];
  __builtin_memcpy(t, table, sizeof t);
  lanes out;
  for (size_t k = 0; k < sizeof(lanes) / sizeof(reg); ++k) {
    reg i, o;
    __builtin_memcpy(&i, reinterpret_cast<const char *>(&index) + k * sizeof i,
                     sizeof i);
#ifdef __AVX512F__
    o = reg(_mm512_permutexvar_epi32(__m512i(i), __m512i(t[0])));
#else
    const __m256i at = __m256i(i);
    o = reg(_mm256_castps_si256(_mm256_blendv_ps(
        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(__m256i(t[0]), at)),
        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(__m256i(t[1]), at)),
        _mm256_castsi256_ps(_mm256_slli_epi32(at, 28)))));
#endif
    __builtin_memcpy(reinterpret_cast<char *>(&out) + k * sizeof o, &o,
                     sizeof o);
  }
  return out;
}
#else
constexpr bool lane_tables = false;
#endif

// Comparisons and selections as arithmetic, each 1 or 0 in every lane: a
// vector comparison's lanes are all ones or zeros, which every use here
// would have to turn into 1 first.  b is below 2^31 in each; so is a in
// lt, ge and eq, as every count here is, while below takes any a (a field
// as given).  Each compares with b's lanes, or with one number in all.
#define CALARITH_COMPARISON(name, value)          \
  template <class lanes>                          \
  CALARITH_LANE lanes name(lanes a, lanes b) {    \
    return value;                                 \
  }                                               \
  template <class lanes>                          \
  CALARITH_LANE lanes name(lanes a, uint32_t b) { \
    return name(a, splat<lanes>(b));              \
  }
CALARITH_COMPARISON(lt, (a - b) >> 31)
CALARITH_COMPARISON(ge, lt(a, b) ^ 1)
CALARITH_COMPARISON(eq, ((a ^ b) - 1) >> 31)
// An a of 2^31 or more is never below.
CALARITH_COMPARISON(below, ((a - b) & ~a) >> 31)
#undef CALARITH_COMPARISON
// x where the condition is 1, y where it is 0.
template <class lanes>
CALARITH_LANE lanes pick(lanes condition, lanes x, lanes y) {
  return y ^ ((x ^ y) & (0u - condition));
}
// x, or 3 where x is more: an unsigned minimum (Clang's one instruction
// in every vector unit; GCC's a comparison and a masked move).
template <class lanes>
CALARITH_LANE lanes at_most_3(lanes x) {
  const lanes three = held<lanes>(3);
  return x < three ? x : three;
}

// A set of calendars, a bit each by batch_calendar's numbers, and
// whether a set holds a calendar, and more than it.  Beside the
// calendars' bits a set may say that each of its letters is 'G' or 'J'
// (the usual mix), whose Julian lanes one bit of the letter tells: the
// bit above the calendars' (selvine's the highest of them).
constexpr uint32_t every_calendar = (2u << batch_selvine) - 1;
constexpr uint32_t letters_g_or_j = every_calendar + 1;
constexpr bool holds(uint32_t set, batch_calendar cal) {
  return (set >> cal & 1) != 0;
}
constexpr bool holds_more_than(uint32_t set, batch_calendar cal) {
  return (set & every_calendar & ~(1u << cal)) != 0;
}

constexpr uint32_t gregorian_days = march_origin_days(calendar_kind::gregorian);
constexpr uint32_t julian_days = march_origin_days(calendar_kind::julian);
constexpr uint32_t gregorian_century = 36524;  // the first three of a cycle

// A day of a March-based year: years from the origin (March-based), the
// day from 1 March, and, for the selvine calendar, whether the calendar
// year of a day in March..December is a Gregorian leap year.
template <class lanes>
struct march_lane {
  lanes years;
  lanes day;  // [0, 365]
  lanes leap;
};

// In a batch that mixes them, the Julian calendar takes the Gregorian
// steps, lane by lane, with its own constants: 400 years of 146100 days,
// centuries of 36525.  Its cycles are counted from 196 years (49 blocks)
// after the origin, so that the day count's offset, 745 days, and the
// estimate's slack stay within a cycle.
constexpr uint32_t julian_400_years = 100 * julian_cycle;
constexpr uint32_t julian_shifted_years = 196;
constexpr uint32_t julian_shifted_days =
    julian_days - julian_shifted_years / 4 * julian_cycle;
static_assert(julian_shifted_days == 745);
constexpr auto cycles_reciprocal =
    static_cast<uint32_t>(estimate_reciprocal(gregorian_cycle, 16, 16));
static_assert(estimates_within_one(gregorian_cycle, 16, 16, any_count) &&
              estimates_within_one(julian_400_years, 16, 16, any_count) &&
              estimate_reciprocal(julian_400_years, 16, 16) ==
                  cycles_reciprocal - 1);

// The March-based day of u in the Gregorian calendar, or where julian is
// 1 and the set holds the Julian calendar too, in the Julian.
template <uint32_t set, class lanes>
CALARITH_LANE march_lane<lanes> cycle_march(lanes julian, lanes u) {
  // u + the origin's days in whole cycles and the day of the cycle; the
  // sum can pass 2^32, so the offset is added to the remainder, which is
  // then below two cycles: the estimate's slack and the offset together
  // are less than a cycle.
  static_assert(gregorian_days +
                    estimate_slack(gregorian_cycle, 16, 16, any_count) <=
                gregorian_cycle);
  static_assert(julian_shifted_days +
                    estimate_slack(julian_400_years, 16, 16, any_count) <=
                julian_400_years);
  const lanes julian_mask = 0u - julian;
  const lanes cycle =
      held<lanes>(gregorian_cycle) +
      (held<lanes>(julian_400_years - gregorian_cycle) & julian_mask);
  const lanes cycles0 =
      ((u >> 16) * (held<lanes>(cycles_reciprocal) - julian)) >> 16;
  lanes day = u - cycles0 * cycle +
              pick(julian, held<lanes>(julian_shifted_days),
                   held<lanes>(gregorian_days));
  const lanes carry = ge(day, cycle);
  day -= cycle & (0u - carry);
  // The years, summed as each count is known: fewer values stay live
  // through the steps below (a vector of several registers spilled less).
  lanes years = (cycles0 + carry) * held<lanes>(400) +
                (julian_shifted_years & julian_mask);
  // Centuries of 36524 days, the last one day longer; then four-year
  // blocks of 1461 days (the last of a common century one day shorter),
  // and years of 365, the fourth one day longer: the quotients of the
  // centuries and the years held at 3, for the longer last one.  day /
  // 36524 is (day / 4) / 9131, which a 32-bit product gives.  In a
  // Julian lane, whose centuries are a day longer, that quotient is the
  // century's or one more, which leaves the day of the century below 0.
  const lanes century = held<lanes>(gregorian_century) + julian;
  lanes c = at_most_3(over_9131(day >> 2));
  lanes of_century = day - c * century;
  if constexpr (holds(set, batch_julian)) {
    const lanes borrow = of_century >> 31;
    c -= borrow;
    of_century += century & (0u - borrow);
  }
  years += c * held<lanes>(100);
  const lanes q = over_1461(of_century);
  const lanes of_block = of_century - q * held<lanes>(julian_cycle);
  const lanes y = at_most_3(over_365(of_block));
  // The March year y of a block is followed by a leap February when y is
  // 3; the calendar year y (which begins in the March year before) is leap
  // when y is 0, except at a century that is not the cycle's first.  (The
  // selvine calendar asks, of Gregorian lanes only.)
  const lanes leap = eq(y, 0) & ((eq(q, 0) ^ 1) | eq(c, 0));
  return {years + 4 * q + y, of_block - y * held<lanes>(365), leap};
}

template <class lanes>
CALARITH_LANE march_lane<lanes> julian_march(lanes u) {
  // A division by the 1461 days of 4 years: the compiler's, a high word
  // of a product on x86 and NEON, a division a lane in WebAssembly, which
  // its engines turn into a multiplication; both fewer instructions than
  // a 400-year estimate and the two carries that a Julian cycle's needs.
  constexpr uint32_t whole = julian_days / julian_cycle;  // 49 blocks
  constexpr uint32_t rest = julian_days % julian_cycle;
  const lanes blocks0 = u / static_cast<uint32_t>(julian_cycle);
  lanes day = u - blocks0 * held<lanes>(julian_cycle) + rest;
  const lanes carry = ge(day, julian_cycle);
  const lanes blocks = blocks0 + whole + carry;
  day -= carry * held<lanes>(julian_cycle);
  const lanes y = at_most_3(over_365(day));  // the fourth one is longer
  return {4 * blocks + y, day - y * held<lanes>(365),
          lanes{}};  // leap: Gregorian only
}

// Month, day and calendar year of a March-based day, the year counted
// from the origin.
template <class lanes>
struct date_lane {
  lanes years, month, day;
};
// Neri and Schneider's affine forms: the month, counted from March as 3,
// is the high half of n = 2141 d + 197913, and the day of the month less
// 1 is its low half divided by 2141, a product by ceil(2^26 / 2141) and a
// shift by 26 (exact for every day d, asserted); the first day of month m
// is (979 m - 2919) >> 5.
constexpr uint32_t month_reciprocal = reciprocal(2141, 26);
template <class lanes>
CALARITH_LANE date_lane<lanes> date_of_march(march_lane<lanes> m) {
  const lanes n = m.day * held<lanes>(2141) + held<lanes>(197913);
  const lanes month = n >> 16;  // 3..14
  const lanes day =
      (((n & held<lanes>(0xFFFF)) * held<lanes>(month_reciprocal)) >> 26) + 1;
  const lanes january = ge(m.day, days_from_march_to_january);
  return {m.years + january, month - january * held<lanes>(12), day};
}
constexpr bool affine_months_match_the_table() {
  for (uint32_t d = 0; d < 366; ++d) {
    const march_day_entry e = march_days.entry[d];
    const uint32_t n = 2141 * d + 197913;
    const uint32_t month = n >> 16;
    if (month - 12 * (month > 12) != e.month ||
        (((n & 0xFFFF) * month_reciprocal) >> 26) + 1 != e.day ||
        d - ((979 * month - 2919) >> 5) + 1 != e.day)
      return false;
  }
  return true;
}
static_assert(affine_months_match_the_table());

// The selvine date of a Gregorian March-based day: the day of its
// calendar year from 1 January, in months of 36 and 37 days.
template <class lanes>
CALARITH_LANE date_lane<lanes> selvine_of_march(march_lane<lanes> m) {
  const lanes january = ge(m.day, days_from_march_to_january);
  const lanes of_year = pick(january, m.day - days_from_march_to_january,
                             m.day + days_before_march + m.leap);
  const lanes pair = over_73(of_year);
  const lanes r = of_year - pair * held<lanes>(73);
  const lanes even = ge(r, 36);
  return {m.years + january + selvine_year_shift, 2 * pair + 1 + even,
          r - even * held<lanes>(36) + 1};
}

// The calendar of each lane's letter, 1 or 0: selvine where the letter
// is 'A' exactly, Julian by the conversions' rule (letter.h's
// euro_calendar_of_letter, its two tests one by the smaller difference),
// in 32-bit lanes; in lanes of neither, Gregorian.  Templates on
// uint32_t too, for the rest of an array and the checks below.
template <class lanes>
[[gnu::always_inline]] constexpr lanes selvine_letters(lanes letter) {
  const lanes off_a = letter ^ 'A';
  return ((off_a - 1) & ~off_a) >> 31;  // 0 is below 1, 2^31 and more not
}
template <class lanes>
[[gnu::always_inline]] constexpr lanes julian_letters(lanes letter) {
  const lanes low_byte_off_j = (letter ^ 'J') & 0xFF,
              off_small_j = letter ^ 'j';
  const lanes nearer =
      low_byte_off_j < off_small_j ? low_byte_off_j : off_small_j;
  return (nearer - 1) >> 31;  // nearer is at most 255
}

// A letter's bit in a set of calendars.
template <class lanes>
[[gnu::always_inline]] constexpr lanes calendar_bits(lanes letter) {
  return 1 + julian_letters(letter) + 3 * selvine_letters(letter);
}
constexpr bool letter_lanes_follow_the_rule() {
  constexpr int32_t letters[] = {'G',       'J',       'A',       'g',
                                 'j',       'a',       0,         -1,
                                 'J' + 256, 'j' + 256, 'A' + 256, 'A' - 256,
                                 'J' + 128, INT32_MIN, INT32_MAX};
  for (const int32_t letter : letters)
    if (calendar_bits(static_cast<uint32_t>(letter)) !=
        1u << batch_calendar_of_letter(letter))
      return false;
  return true;
}
static_assert(letter_lanes_follow_the_rule());
static_assert(('G' >> 3 & 1) == 0 && ('J' >> 3 & 1) == 1);

// Lanes of a calendar, 1 or 0, by their letters, where a set holds it
// and others (the Gregorian lanes are those of neither other calendar).
template <uint32_t set, batch_calendar cal, class lanes>
CALARITH_LANE lanes of_calendar(lanes letter) {
  static_assert(cal != batch_gregorian);
  if constexpr (!holds(set, cal))
    return lanes{};
  else if constexpr (!holds_more_than(set, cal))
    return splat<lanes>(1);
  else if constexpr (cal == batch_selvine)
    return selvine_letters(letter);
  else if constexpr ((set & letters_g_or_j) != 0)
    return (letter >> 3) & 1;  // 'G' and 'J' differ there
  else
    return julian_letters(letter);
}

// The dates of day numbers + 2^31, each lane in its calendar (by its
// letter), of a set of calendars: the Gregorian count of days where the set
// holds the Gregorian or the selvine calendar, the Julian where it holds that.
template <uint32_t set, class lanes>
CALARITH_LANE date_lane<lanes> date_of(lanes letter, lanes u) {
  constexpr bool gregorian = holds(set, batch_gregorian),
                 julian = holds(set, batch_julian),
                 selvine = holds(set, batch_selvine);
  march_lane<lanes> march;
  if constexpr (gregorian || selvine)
    march = cycle_march<set>(of_calendar<set, batch_julian>(letter), u);
  else
    march = julian_march(u);
  date_lane<lanes> d{};
  if constexpr (gregorian || julian) d = date_of_march(march);
  if constexpr (selvine) {
    const date_lane<lanes> s = selvine_of_march(march);
    const lanes is_selvine = of_calendar<set, batch_selvine>(letter);
    d = {pick(is_selvine, s.years, d.years), pick(is_selvine, s.month, d.month),
         pick(is_selvine, s.day, d.day)};
  }
  return d;
}

template <class lanes>
CALARITH_LANE void store_dates(date_lane<lanes> d, int32_t *year,
                               int32_t *month, int32_t *day) {
  store(year, d.years - held<lanes>(march_origin_year));
  store(month, d.month);
  store(day, d.day);
}

// ---- Dates to day numbers ----------------------------------------------
// The fields are any 32-bit values.  Each is first tested against its
// range (below takes any value); the counts computed from a field outside
// it may be anything, wrapped, and are then ignored, since the date's
// validity is 0.
//
// The day count from the origin of day d of March year Y (both counted
// from the origin, Y >= 0 within the range) is 365 Y + Y / 4 + d in the
// Julian calendar, and in the Gregorian less Y / 100 - Y / 400, which is
// 3 c + Y % 400 / 100 in c cycles of 400 years: one sum for both
// calendars, modulo 2^32, and a correction each.

// The day number + 2^31 of a date, and whether it is one.
template <class lanes>
struct jdn_lane {
  lanes u;
  lanes valid;
};

// Whether u, the day count of a day of a year of the Gregorian range
// (the calendar year's, or a selvine anchor year's) in either calendar,
// taken modulo 2^32, is one of the range.  Such a day lies less than
// range_slack days outside the range, its true count between
// -range_slack and 2^32 + range_slack, so u wraps only there: to the top
// below 2^32 before the start, to the bottom past the end.  Which end is
// near is told by the March year, in the range's first half (below the
// origin's distance, year 0 of both calendars) or its second.  The
// Julian range lies within the Gregorian one, 121 years short at each
// end, so a mixed batch tests every lane's year against the Gregorian
// range and leaves the rest to this.
constexpr uint32_t range_slack = 1u << 16;
static_assert(julian_first.year >= gregorian_first.year &&
              julian_last.year <= gregorian_last.year &&
              (int64_t{julian_first.year} - gregorian_first.year + 1) * 366 <
                  range_slack &&
              (int64_t{gregorian_last.year} - julian_last.year + 1) * 366 <
                  range_slack);
template <class lanes>
CALARITH_LANE lanes in_range_of(lanes u, lanes march_years) {
  // All ones in the first half, where u's complement is below the slack
  // exactly where u wrapped; u itself in the second half.
  const lanes first_half = 0u - lt(march_years, march_origin_year);
  return below(u ^ first_half, range_slack) ^ 1;
}

// The months' tables of rules.h in 32-bit lanes, for look_up: the days
// from 1 March to the first of each month, and the longest length of
// each (February at 29); indexes 0 and 13-15 are no months.
struct month_lane_tables {
  uint32_t days_from_march[16], longest[16];
};
constexpr month_lane_tables make_month_lane_tables() {
  month_lane_tables t{};
  for (uint32_t m = 0; m < 16; ++m) {
    t.days_from_march[m] = static_cast<uint32_t>(days_from_march[m]);
    t.longest[m] = static_cast<uint32_t>(longest_month[m]);
  }
  return t;
}
alignas(64) inline constexpr month_lane_tables month_lanes =
    make_month_lane_tables();

// Days from 1 March to the first of month m (1..12 only), from the table
// or by the affine form above with January and February as months 13
// and 14.
template <class lanes>
CALARITH_LANE lanes march_day_of_month(lanes m) {
  if constexpr (lane_tables)
    return look_up(month_lanes.days_from_march, m);
  else
    return ((m + below(m - 1, 2) * held<lanes>(12)) * held<lanes>(979) -
            held<lanes>(2919)) >>
           5;
}

// ceil(2^32 / 400): (x * r) >> 32 is x / 400 while x times the rounding
// error r * 400 - 2^32 stays below 2^32, which holds for every March year
// count of the range (the last year's is 11759298).
constexpr uint64_t reciprocal_400 = (uint64_t{1} << 32) / 400 + 1;
static_assert((march_year_limit - 1) *
                  (reciprocal_400 * 400 - (uint64_t{1} << 32)) <
              uint64_t{1} << 32);

// x * inverse_of_25 modulo 2^32 for the multiples x of 25 are the
// numbers below multiples_of_25_below, the others' are not.
constexpr uint32_t inverse_of_25 = 0xC28F5C29u;
constexpr uint32_t multiples_of_25_below = 0xFFFFFFFFu / 25 + 1;
constexpr bool multiples_of_25_are_found() {
  if (inverse_of_25 * 25u != 1) return false;
  for (uint32_t x = 0; x <= 400; ++x)
    if ((x * inverse_of_25 < multiples_of_25_below) != (x % 25 == 0))
      return false;
  return true;
}
static_assert(multiples_of_25_are_found());

// The Gregorian correction of a March year, Y / 100 - Y / 400 and the
// origin's days, and whether its calendar year is leap.
template <class lanes>
struct correction_lane {
  lanes days, leap_of_calendar_year;
};
template <class lanes>
CALARITH_LANE correction_lane<lanes> gregorian_correction(lanes march_years,
                                                          lanes january) {
  lanes cycles;
  if constexpr (narrow_products) {
    static_assert(estimate_slack(400, 8, 16, march_year_limit) <= 400);
    const lanes cycles0 = year_cycles_at_most(march_years);
    cycles = cycles0 + ge(march_years - cycles0 * held<lanes>(400), 400);
  } else {
    cycles = high_words(march_years, reciprocal_400);
  }
  const lanes of_cycle = march_years - cycles * held<lanes>(400);  // [0, 399]
  // The calendar year, counted in its cycle: [0, 400].  It is leap when
  // a multiple of 4, or of 16 when it is one of 25 (a multiple of 4 and
  // 25 is one of 100, and a multiple of 100 is one of 400 exactly when
  // it is one of 16).  It is one of 25 exactly when its product with the
  // inverse of 25 modulo 2^32 is at most (2^32 - 1) / 25.
  const lanes year = of_cycle + january;
  const lanes of_25 =
      below(year * held<lanes>(inverse_of_25), multiples_of_25_below);
  return {cycles * held<lanes>(3) + over_100(of_cycle) + gregorian_days,
          eq(year & (3 | (12 & (0u - of_25))), 0)};
}

// Whether day (1..) fits month m (1..12) of a year, leap or not; months
// outside 1..12 are refused here too.
template <class lanes>
CALARITH_LANE lanes fits_month(lanes m, lanes day, lanes leap) {
  // The month's longest length, less a day in a common February; or by
  // arithmetic, 30 | (m ^ (m >> 3)) is 31 for the long months, 30 for
  // the others and for February, which has 2 - leap days less.  (A month
  // of 2^31 or more may pass for February here; below refuses it.)
  lanes length;
  if constexpr (lane_tables)
    length = look_up(month_lanes.longest, m) - (eq(m, 2) & (leap ^ 1));
  else
    length = (30 | (m ^ (m >> 3))) - eq(m, 2) * (2 - leap);
  return below(m - 1, 12) & below(day - 1, length);
}

// x in the lanes of a calendar (1), y in the others (0), of a set of
// calendars: no selection where the set holds only one of the two kinds.
template <uint32_t set, batch_calendar cal, class lanes>
CALARITH_LANE lanes pick_by(lanes is_cal, lanes x, lanes y) {
  if constexpr (!holds(set, cal))
    return y;
  else if constexpr (!holds_more_than(set, cal))
    return x;
  else
    return pick(is_cal, x, y);
}

// The day numbers + 2^31 of dates, each lane in its calendar (by its
// letter), of a set of calendars.  A selvine date is 1 January of its
// Gregorian anchor year, day 306 of the March year before, plus its
// offset in the selvine year; the selvine year is leap when its anchor
// year is, which the Gregorian correction tells wherever the anchor year
// is in range (and the date is refused elsewhere).
template <uint32_t set, class lanes>
CALARITH_LANE jdn_lane<lanes> jdn_of(lanes letter, lanes year, lanes m,
                                     lanes day) {
  constexpr bool julian_only = !holds_more_than(set, batch_julian);
  const lanes selvine = of_calendar<set, batch_selvine>(letter);
  const lanes julian = of_calendar<set, batch_julian>(letter);
  const lanes even = (m & 1) ^ 1;
  const lanes january =
      pick_by<set, batch_selvine>(selvine, splat<lanes>(1), below(m - 1, 2));
  const lanes of_march =
      pick_by<set, batch_selvine>(selvine,
                                  days_from_march_to_january +
                                      ((m - 1) >> 1) * held<lanes>(73) +
                                      even * held<lanes>(36),
                                  march_day_of_month(m)) +
      day - 1;
  const lanes anchor = year - (selvine_year_shift & (0u - selvine));
  const lanes march_years = anchor + march_origin_year - january;
  // The range of years, by an unsigned compare (every 32-bit year is
  // taken without overflow): the Julian calendar's alone, else the
  // Gregorian, within which in_range_of tells the Julian range's ends.
  constexpr calendar_kind range =
      julian_only ? calendar_kind::julian : calendar_kind::gregorian;
  constexpr auto first = static_cast<uint32_t>(first_date(range).year);
  constexpr uint32_t span =
      static_cast<uint32_t>(last_date(range).year) - first + 1;
  const lanes in_years = below(anchor - held<lanes>(first), held<lanes>(span));
  correction_lane<lanes> g{};
  if constexpr (!julian_only) g = gregorian_correction(march_years, january);
  // A Julian calendar year's own count is a multiple of 4 when it is leap.
  const lanes leap = pick_by<set, batch_julian>(
      julian, eq((march_years + january) & 3, 0), g.leap_of_calendar_year);
  const lanes u =
      march_years * held<lanes>(365) + (march_years >> 2) + of_march -
      pick_by<set, batch_julian>(julian, held<lanes>(julian_days), g.days);
  // (A month of 2^31 or more may pass for 11 here; below refuses it.)
  const lanes selvine_length = pick(eq(m, 11), leap, 36 + even);
  const lanes is_date = pick_by<set, batch_selvine>(
      selvine, below(m - 1, 11) & below(day - 1, selvine_length),
      fits_month(m, day, leap));
  return {u, is_date & in_years & in_range_of(u, march_years)};
}

// An invalid date's day number is 0, as euro_date_to_jdn writes it.
template <class lanes>
CALARITH_LANE lanes store_day_numbers(jdn_lane<lanes> j, int32_t *jdn,
                                      int32_t *valid) {
  store(jdn, (j.u ^ 0x80000000u) & (0u - j.valid));
  store(valid, j.valid);
  return j.valid;
}

// ---- The loops ----------------------------------------------------------
// A vector of each array at a time; the rest, fewer elements than a
// vector, through copies filled with zeros: a day number 0 converts, a
// calendar 0 is Gregorian, and a date of month 0 is none, counted as no
// valid one.  No array overlaps another (__restrict).

// A loop's step, a lambda, inlined into the loop as the lane functions are.
#define CALARITH_STEP __attribute__((always_inline))

#define CALARITH_IN const int32_t *__restrict
#define CALARITH_OUT int32_t *__restrict

// The vectors of each loop: the level's registers, times the registers
// a vector that made the loop fastest, which the level's file gives (1
// where it says nothing).  A vector of several registers puts that many
// independent conversions side by side in the loop's code, and takes
// each constant once for all of them.
#ifndef CALARITH_BATCH_FROM_JDN_REGISTERS
#define CALARITH_BATCH_FROM_JDN_REGISTERS 1
#endif
#ifndef CALARITH_BATCH_MIXED_FROM_JDN_REGISTERS
#define CALARITH_BATCH_MIXED_FROM_JDN_REGISTERS 1
#endif
#ifndef CALARITH_BATCH_TO_JDN_REGISTERS
#define CALARITH_BATCH_TO_JDN_REGISTERS 1
#endif
using from_jdn_lanes =
    vector_of<CALARITH_BATCH_BYTES * CALARITH_BATCH_FROM_JDN_REGISTERS>;
using mixed_from_jdn_lanes =
    vector_of<CALARITH_BATCH_BYTES * CALARITH_BATCH_MIXED_FROM_JDN_REGISTERS>;
using to_jdn_lanes =
    vector_of<CALARITH_BATCH_BYTES * CALARITH_BATCH_TO_JDN_REGISTERS>;

// step(in, out, 0) over the rest of a loop, rest (< width) elements of
// each array at index start: on copies, outputs copied back.  Out of the
// loop's function, which then calls nothing: a call would make the
// compiler keep the loop's constants in memory, not in registers.
template <class lanes, size_t inputs, size_t outputs, class Step>
[[gnu::noinline]] lanes rest_of(size_t rest, size_t start,
                                const int32_t *const (&in)[inputs],
                                int32_t *const (&out)[outputs], Step step) {
  int32_t in_copy[inputs][width<lanes>] = {}, out_copy[outputs][width<lanes>];
  const int32_t *in_rest[inputs];
  int32_t *out_rest[outputs];
  for (size_t k = 0; k < inputs; ++k) {
    __builtin_memcpy(in_copy[k], in[k] + start, rest * sizeof(int32_t));
    in_rest[k] = in_copy[k];
  }
  for (size_t k = 0; k < outputs; ++k) out_rest[k] = out_copy[k];
  const lanes sum = step(in_rest, out_rest, 0);
  for (size_t k = 0; k < outputs; ++k)
    __builtin_memcpy(out[k] + start, out_copy[k], rest * sizeof(int32_t));
  return sum;
}

// step(in, out, i) over the vectors of count elements of the arrays from
// index i, the sum of what it returns.
template <class lanes, size_t inputs, size_t outputs, class Step>
CALARITH_LANE lanes loop(size_t count, const int32_t *const (&in)[inputs],
                         int32_t *const (&out)[outputs], Step step) {
  lanes sum{};
  size_t i = 0;
  for (; count - i >= width<lanes>; i += width<lanes>) sum += step(in, out, i);
  if (i < count) sum += rest_of<lanes>(count - i, i, in, out, step);
  return sum;
}

template <class lanes>
CALARITH_LANE uint32_t total_of(lanes x) {
  uint32_t total = 0;
  for (size_t k = 0; k < width<lanes>; ++k) total += x[k];
  return total;
}

template <batch_calendar cal>
void dates_of_jdn(size_t count, CALARITH_IN jdn, CALARITH_OUT year,
                  CALARITH_OUT month, CALARITH_OUT day) {
  using lanes = from_jdn_lanes;
  loop<lanes>(count, {jdn}, {year, month, day},
              [](auto &in, auto &out, size_t i) CALARITH_STEP {
                const lanes u = load<lanes>(in[0] + i) ^ 0x80000000u;
                store_dates(date_of<1u << cal>(lanes{}, u), out[0] + i,
                            out[1] + i, out[2] + i);
                return lanes{};
              });
}

// Valid dates are counted in the lanes, each summing a vector's share, so
// a batch is converted in chunks of fewer than 2^32 dates.
constexpr size_t count_chunk = 0xFFFFFFFFu;

template <batch_calendar cal>
uint32_t jdn_of_chunk(size_t count, CALARITH_IN year, CALARITH_IN month,
                      CALARITH_IN day, CALARITH_OUT jdn, CALARITH_OUT valid) {
  using lanes = to_jdn_lanes;
  return total_of(loop<lanes>(
      count, {year, month, day}, {jdn, valid},
      [](auto &in, auto &out, size_t i) CALARITH_STEP {
        return store_day_numbers(
            jdn_of<1u << cal>(lanes{}, load<lanes>(in[0] + i),
                              load<lanes>(in[1] + i), load<lanes>(in[2] + i)),
            out[0] + i, out[1] + i);
      }));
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

// A mixed batch a piece at a time: the set of calendars of a piece's
// letters is found first, and then each lane of the piece is converted
// in its own calendar in one pass, by the arithmetic of the calendars the
// piece holds and a selection per lane, each lane's calendar found from
// its letter again in the pass (a piece of one calendar is converted by
// its calendar's loop).  A piece is long enough that the setup of its
// loop (the constants in registers, the call) costs little beside it: at
// 512 elements a piece of one calendar took 1.3 times its calendar's
// batch, at 4096 1.1 times.
constexpr size_t mixed_piece = 4096;

constexpr uint32_t g_or_j =
    1u << batch_gregorian | 1u << batch_julian | letters_g_or_j;

// The set of calendars of count letters (count > 0), a bit each: first,
// in one pass of a few instructions a vector, whether all are the first
// letter, the usual case, by their differences from it, or all 'G' or 'J'
// (the usual mix, g_or_j); else each lane's.
uint32_t calendars_of(size_t count, CALARITH_IN calendar) {
  using lanes = vector_of<CALARITH_BATCH_BYTES>;
  const auto first = static_cast<uint32_t>(calendar[0]);
  lanes differ{}, other{};
  size_t i = 0;
  for (; count - i >= width<lanes>; i += width<lanes>) {
    const lanes letter = load<lanes>(calendar + i);
    differ |= letter ^ first;
    other |= (letter ^ 'G') & (letter ^ 'J');
  }
  uint32_t differs = 0, others = 0;
  for (size_t k = 0; k < width<lanes>; ++k) {
    differs |= differ[k];
    others |= other[k];
  }
  for (size_t k = i; k < count; ++k) {
    const auto letter = static_cast<uint32_t>(calendar[k]);
    differs |= letter ^ first;
    others |= (letter ^ 'G') & (letter ^ 'J');
  }
  if (differs == 0) return calendar_bits(first);
  if (others == 0) return g_or_j;
  lanes bits{};
  for (i = 0; count - i >= width<lanes>; i += width<lanes>)
    bits |= calendar_bits(load<lanes>(calendar + i));
  uint32_t seen = 0;
  for (size_t k = 0; k < width<lanes>; ++k) seen |= bits[k];
  for (; i < count; ++i)
    seen |= calendar_bits(static_cast<uint32_t>(calendar[i]));
  return seen;
}

// The calendar of a set of one.
constexpr batch_calendar only_calendar(uint32_t set) {
  return set == 1u << batch_julian    ? batch_julian
         : set == 1u << batch_selvine ? batch_selvine
                                      : batch_gregorian;
}
template <uint32_t set>
constexpr bool one_calendar = !holds_more_than(set, only_calendar(set));

template <uint32_t set>
void dates_of_piece(size_t count, CALARITH_IN calendar, CALARITH_IN jdn,
                    CALARITH_OUT year, CALARITH_OUT month, CALARITH_OUT day) {
  if constexpr (one_calendar<set>) {
    dates_of_jdn<only_calendar(set)>(count, jdn, year, month, day);
  } else {
    using lanes = mixed_from_jdn_lanes;
    loop<lanes>(count, {calendar, jdn}, {year, month, day},
                [](auto &in, auto &out, size_t i) CALARITH_STEP {
                  const lanes u = load<lanes>(in[1] + i) ^ 0x80000000u;
                  store_dates(date_of<set>(load<lanes>(in[0] + i), u),
                              out[0] + i, out[1] + i, out[2] + i);
                  return lanes{};
                });
  }
}

template <uint32_t set>
uint32_t jdn_of_piece(size_t count, CALARITH_IN calendar, CALARITH_IN year,
                      CALARITH_IN month, CALARITH_IN day, CALARITH_OUT jdn,
                      CALARITH_OUT valid) {
  if constexpr (one_calendar<set>) {
    return jdn_of_chunk<only_calendar(set)>(count, year, month, day, jdn,
                                            valid);
  } else {
    using lanes = to_jdn_lanes;
    return total_of(loop<lanes>(
        count, {calendar, year, month, day}, {jdn, valid},
        [](auto &in, auto &out, size_t i) CALARITH_STEP {
          return store_day_numbers(
              jdn_of<set>(load<lanes>(in[0] + i), load<lanes>(in[1] + i),
                          load<lanes>(in[2] + i), load<lanes>(in[3] + i)),
              out[0] + i, out[1] + i);
        }));
  }
}

// The pieces' conversions by the set of calendars a piece holds (never
// empty), and for g_or_j.
constexpr void (*const dates_of_pieces[g_or_j + 1])(size_t, const int32_t *,
                                                    const int32_t *, int32_t *,
                                                    int32_t *, int32_t *) = {
    nullptr,           dates_of_piece<1>, dates_of_piece<2>,
    dates_of_piece<3>, dates_of_piece<4>, dates_of_piece<5>,
    dates_of_piece<6>, dates_of_piece<7>, nullptr,
    nullptr,           nullptr,           dates_of_piece<g_or_j>};
constexpr uint32_t (*const jdn_of_pieces[g_or_j + 1])(size_t, const int32_t *,
                                                      const int32_t *,
                                                      const int32_t *,
                                                      const int32_t *,
                                                      int32_t *, int32_t *) = {
    nullptr,         jdn_of_piece<1>, jdn_of_piece<2>, jdn_of_piece<3>,
    jdn_of_piece<4>, jdn_of_piece<5>, jdn_of_piece<6>, jdn_of_piece<7>,
    nullptr,         nullptr,         nullptr,         jdn_of_piece<g_or_j>};

void dates_of_jdn_mixed(size_t count, CALARITH_IN calendar, CALARITH_IN jdn,
                        CALARITH_OUT year, CALARITH_OUT month,
                        CALARITH_OUT day) {
  for (size_t start = 0; start < count; start += mixed_piece) {
    const size_t n = count - start < mixed_piece ? count - start : mixed_piece;
    dates_of_pieces[calendars_of(n, calendar + start)](
        n, calendar + start, jdn + start, year + start, month + start,
        day + start);
  }
}

size_t jdn_of_dates_mixed(size_t count, CALARITH_IN calendar, CALARITH_IN year,
                          CALARITH_IN month, CALARITH_IN day, CALARITH_OUT jdn,
                          CALARITH_OUT valid) {
  size_t total = 0;
  for (size_t start = 0; start < count; start += mixed_piece) {
    const size_t n = count - start < mixed_piece ? count - start : mixed_piece;
    total += jdn_of_pieces[calendars_of(n, calendar + start)](
        n, calendar + start, year + start, month + start, day + start,
        jdn + start, valid + start);
  }
  return total;
}

// (day number + 1) mod 7, floored, from u = day number + 2^31: 2^31 is 2
// modulo 7, so the weekday is (u mod 7 + 1 - 2) mod 7, computed unsigned.
template <class lanes>
CALARITH_LANE lanes weekday_of(lanes jdn) {
  constexpr uint32_t shift = static_cast<uint32_t>((uint64_t{1} << 31) % 7);
  const lanes r = (jdn ^ 0x80000000u) % 7 + 7 + 1 - shift;
  return r - 7 * ge(r, 7);
}

void weekdays(size_t count, CALARITH_IN jdn, CALARITH_OUT weekday) {
  using lanes = from_jdn_lanes;
  loop<lanes>(count, {jdn}, {weekday},
              [](auto &in, auto &out, size_t i) CALARITH_STEP {
                store(out[0] + i, weekday_of(load<lanes>(in[0] + i)));
                return lanes{};
              });
}

#undef CALARITH_IN
#undef CALARITH_OUT
#undef CALARITH_STEP

}  // namespace

extern const batch_kernels kernels = CALARITH_BATCH_TABLE;

}  // namespace calarith::CALARITH_BATCH_LEVEL

#undef CALARITH_LANE

#endif
