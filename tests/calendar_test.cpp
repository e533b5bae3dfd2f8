// SPDX-License-Identifier: MIT
// The calendar functions through the library's exported boundary.
#include <gtest/gtest.h>

#include <cstdint>

#include "calarith.h"
#include "poisoned_record.h"

namespace {

// One row is a date with the outcome euro_date_to_jdn must give. Years count through zero: year 0
// is a leap year in the Gregorian rows, while -1 and -100 are not.
struct euro_case {
  int32_t year, month, day;
  // Held as 32 bits because rows go beyond a byte: 'J' + 256 is 330, whose low 8 bits are 74, 'J',
  // so 1900-03-01 is read as Julian and gives 2415093, 13 more than the Gregorian 2415080.
  int32_t letter;
  int32_t jdn;  // expected result; 0 with valid 0 for an invalid date
  // Needed beside jdn because 0 is also a real day number: Julian -4712-01-01 expects jdn 0 with
  // valid 1.
  int32_t valid;
};

const euro_case euro_cases[] = {
    {2000, 1, 1, 'G', 2451545, 1},
    {2003, 12, 25, 'G', 2452999, 1},
    {2000, 2, 29, 'G', 2451604, 1},
    {1900, 2, 29, 'G', 0, 0},
    {1900, 2, 29, 'J', 2415092, 1},
    {0, 2, 29, 'G', 1721119, 1},
    {-1, 2, 29, 'G', 0, 0},
    {-100, 2, 29, 'G', 0, 0},
    {-100, 2, 29, 'J', 1684592, 1},
    {-400, 2, 29, 'G', 1575022, 1},
    {1, 1, 1, 'G', 1721426, 1},
    {1, 1, 1, 'J', 1721424, 1},
    {1582, 10, 15, 'G', 2299161, 1},
    {1582, 10, 4, 'J', 2299160, 1},
    {-4712, 1, 1, 'J', 0, 1},
    {-4713, 11, 24, 'G', 0, 1},
    {1970, 1, 1, 'G', 2440588, 1},
    // The letter: folded, low 8 bits compared with 'J', all else Gregorian.
    {1900, 2, 29, 'j', 2415092, 1},
    {1900, 3, 1, 'a', 2415080, 1},
    {1900, 3, 1, 'x', 2415080, 1},
    {1900, 3, 1, 0, 2415080, 1},
    {1900, 3, 1, 'J' + 256, 2415093, 1},
    {1900, 3, 1, 'j' + 256, 2415080, 1},  // above 255: not folded
    {1900, 3, 1, -256 + 'J', 2415093, 1},
    // Fields out of range.
    {2000, 0, 1, 'G', 0, 0},
    {2000, 13, 1, 'G', 0, 0},
    {2000, 1, 0, 'G', 0, 0},
    {2000, 1, 32, 'G', 0, 0},
    {2000, 4, 31, 'G', 0, 0},
    {2000, 4, 30, 'G', 2451665, 1},
    {2000, INT32_MIN, 1, 'G', 0, 0},
    {2000, 1, INT32_MAX, 'G', 0, 0},
    // The 32-bit limits: last valid day, first day past it.
    {5874898, 6, 3, 'G', INT32_MAX, 1},
    {5874898, 6, 4, 'G', 0, 0},
    {-5884323, 5, 15, 'G', INT32_MIN, 1},
    {-5884323, 5, 14, 'G', 0, 0},
    {5874777, 10, 17, 'J', INT32_MAX, 1},
    {5874777, 10, 18, 'J', 0, 0},
    {-5884202, 3, 16, 'J', INT32_MIN, 1},
    {-5884202, 3, 15, 'J', 0, 0},
    {INT32_MAX, 12, 31, 'G', 0, 0},
    {INT32_MIN, 1, 1, 'G', 0, 0},
    {INT32_MIN, 1, 1, 'J', 0, 0},
};

TEST(EuroDateToJdn, Table) {
  for (const euro_case &c : euro_cases) {
    // A new record for each row, since the call writes into it and no result may carry over to the
    // next.
    date_record r = poisoned_date(c.year, c.month, c.day, c.letter);
    const int32_t result = euro_date_to_jdn(&r);
    SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day
                                    << " letter " << c.letter);
    // The day number is both returned and stored. For an invalid date both become 0, whereas
    // selvine_date_to_jdn leaves jdn alone when it fails.
    EXPECT_EQ(result, c.jdn);
    EXPECT_EQ(r.jdn, c.jdn);
    EXPECT_EQ(r.valid, c.valid);
    // Nothing but jdn and valid is written.
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.day, c.day);
    // The letter stays as the caller gave it, so 'j' is still 'j' here; only the conversions from
    // day numbers write it back folded.
    EXPECT_EQ(r.calendar, c.letter);
  }
}

// One day number with its reading in both calendars. 2451545 is Gregorian 2000-01-01 and Julian
// 1999-12-19, 13 days apart.
struct jdn_case {
  int32_t jdn;
  int32_t gy, gm, gd;  // Gregorian
  int32_t jy, jm, jd;  // Julian
};

// The rows cluster where a carry can go wrong: year ends, the step from year 1 to year 0 (1721426
// to 1721425), the step from day 0 to -1, the leap days and both 32-bit ends.
const jdn_case jdn_cases[] = {
    {2451545, 2000, 1, 1, 1999, 12, 19},
    {2415386, 1901, 1, 1, 1900, 12, 19},
    {2415385, 1900, 12, 31, 1900, 12, 18},
    {2299161, 1582, 10, 15, 1582, 10, 5},
    {2299160, 1582, 10, 14, 1582, 10, 4},
    {1721426, 1, 1, 1, 1, 1, 3},
    {1721425, 0, 12, 31, 1, 1, 2},
    {1721424, 0, 12, 30, 1, 1, 1},
    {1721423, 0, 12, 29, 0, 12, 31},
    {0, -4713, 11, 24, -4712, 1, 1},
    {-1, -4713, 11, 23, -4713, 12, 31},
    {2451604, 2000, 2, 29, 2000, 2, 16},
    {2415092, 1900, 3, 13, 1900, 2, 29},
    {INT32_MAX, 5874898, 6, 3, 5874777, 10, 17},
    {INT32_MIN, -5884323, 5, 15, -5884202, 3, 16},
    {-2145762222, -5879610, 6, 23, -5879489, 3, 19},
};

TEST(JdnToEuroDate, Table) {
  for (const jdn_case &c : jdn_cases) {
    SCOPED_TRACE(testing::Message() << "jdn " << c.jdn);
    date_record g = poisoned_jdn(c.jdn, 'G');
    // The function returns the pointer it was given, so a caller can read a field straight from
    // the call.
    EXPECT_EQ(jdn_to_euro_date(&g), &g);
    EXPECT_EQ(g.year, c.gy);
    EXPECT_EQ(g.month, c.gm);
    EXPECT_EQ(g.day, c.gd);
    EXPECT_EQ(g.jdn, c.jdn);
    EXPECT_EQ(g.valid, 1);
    // A second record, so the Julian fields cannot be left over from the Gregorian conversion.
    date_record j = poisoned_jdn(c.jdn, 'J');
    jdn_to_euro_date(&j);
    EXPECT_EQ(j.year, c.jy);
    EXPECT_EQ(j.month, c.jm);
    EXPECT_EQ(j.day, c.jd);
    EXPECT_EQ(j.valid, 1);
  }
}

TEST(JdnToEuroDate, WritesBackTheFoldedLetter) {
  // Both conversions from day numbers write the letter back the same way.
  // Letters above 255 are not folded (so 'j' + 256 is not Julian); a byte
  // of 128 or more comes back negative.
  struct {
    // The value written back is the low byte taken as signed: 0xE9 is 233, and 233 - 256 gives
    // -23.
    int32_t in, out;
    bool julian;
  } const cases[] = {
      // clang-format off
      {'g', 'G', false},
      {'j', 'J', true},
      {'a', 'A', false},
      {'x', 'X', false},
      {'z', 'Z', false},
      {0, 0, false},
      {'J' + 256, 'J', true},
      {'j' + 256, 'j', false},
      {0xE9, -23, false},
      {-1, -1, false},
      // clang-format on
  };
  for (const auto &c : cases) {
    date_record r = poisoned_jdn(2451545, c.in);
    jdn_to_euro_date(&r);
    EXPECT_EQ(r.calendar, c.out) << "letter " << c.in;
    // The day alone tells which calendar was used, as 2451545 is the 1st in Gregorian and the 19th
    // in Julian. Thus 'a' comes back as 'A' but is still converted as Gregorian here.
    EXPECT_EQ(r.day, c.julian ? 19 : 1) << "letter " << c.in;

    date_record s = poisoned_jdn(2452641, c.in);  // Gregorian 2003-01-01
    jdn_to_selvine_date(&s);
    EXPECT_EQ(s.calendar, c.out) << "selvine, letter " << c.in;
    // The selvine year is the year of the underlying calendar plus 8519. This day is Gregorian
    // 2003-01-01, giving 10522, but Julian 2002-12-19, which still lies in 10521.
    EXPECT_EQ(s.year, c.julian ? 10521 : 10522) << "selvine, letter " << c.in;
  }
}

struct selvine_case {
  int32_t jdn;
  int32_t year, month, day;
  int32_t weekday;
};

// Odd months have 36 days and even months 37, so ten months make 365; a leap year adds 11-01.
// Weekdays run 1 to 5 from each 1-01, and the intercalary day is 0. For 10522-10-31, nine months
// are 328 days and 30 more make 358; 358 % 5 + 1 is 4, and 2452641 + 358 is 2452999.
const selvine_case selvine_cases[] = {
    {2452640, 10521, 10, 37, 5},    // Gregorian 2002-12-31
    {2452641, 10522, 1, 1, 1},      // 2003-01-01
    {2452999, 10522, 10, 31, 4},    // 2003-12-25
    {2453370, 10523, 10, 37, 5},    // 2004-12-30
    {2453371, 10523, 11, 1, 0},     // 2004-12-31, the intercalary day
    {2451910, 10519, 11, 1, 0},     // 2000-12-31
    {2452677, 10522, 2, 1, 2},      // the first day of an even month
    {2452713, 10522, 2, 37, 3},     // the last day of an even month
    {2452714, 10522, 3, 1, 4},      // the first day of an odd month
    {INT32_MAX, 5883417, 5, 8, 4},  // the range's ends
    {INT32_MIN, -5875804, 4, 26, 5},
};

TEST(Selvine, Table) {
  for (const selvine_case &c : selvine_cases) {
    SCOPED_TRACE(testing::Message() << "jdn " << c.jdn);
    date_record r = poisoned_jdn(c.jdn, 'A');
    EXPECT_EQ(jdn_to_selvine_date(&r), c.weekday);
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.calendar, 'A');
    EXPECT_EQ(r.jdn, c.jdn);
    EXPECT_EQ(r.valid, 1);

    date_record back = poisoned_date(c.year, c.month, c.day, 'A');
    // The return value is the weekday, not the day number, which is found only in the record.
    // Starting from a fresh record makes jdn come from the date fields alone.
    EXPECT_EQ(selvine_date_to_jdn(&back), c.weekday);
    EXPECT_EQ(back.jdn, c.jdn);
    EXPECT_EQ(back.valid, 1);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.calendar, 'A');
  }
}

// Validity is calendrical; selvine_date_to_jdn also rejects real dates whose
// day numbers leave 32 bits.  valid: what selvine_date_is_valid says;
// to_jdn: whether selvine_date_to_jdn converts.
TEST(Selvine, Validity) {
  struct {
    // The two flags differ only for real dates out of range: 5883417-05-08 is day INT32_MAX, so
    // 05-09 is valid but cannot be converted.
    int32_t year, month, day, valid, to_jdn;
  } const cases[] = {
      {10522, 1, 36, 1, 1},
      {10522, 1, 37, 0, 0},
      {10522, 2, 37, 1, 1},
      {10522, 2, 38, 0, 0},
      {10522, 9, 36, 1, 1},
      {10522, 9, 37, 0, 0},
      {10522, 10, 37, 1, 1},
      {10522, 10, 38, 0, 0},
      {10522, 11, 1, 0, 0},
      {10519, 11, 1, 1, 1},
      {10519, 11, 2, 0, 0},
      {10519, 11, 0, 0, 0},
      {10419, 11, 1, 0, 0},
      {10719, 11, 1, 0, 0},
      {10119, 11, 1, 1, 1},
      {10522, 12, 1, 0, 0},
      {10522, 0, 1, 0, 0},
      {10522, 1, 0, 0, 0},
      {10522, -1, 1, 0, 0},
      {10522, 1, INT32_MIN, 0, 0},
      // Anchor year 2147475128 is a leap year, -2147492167 is not.
      {INT32_MAX, 11, 1, 1, 0},
      {INT32_MIN, 11, 1, 0, 0},
      // The 32-bit limits with 'A': last valid day, first day past it.
      {5883417, 5, 8, 1, 1},
      {5883417, 5, 9, 1, 0},
      {-5875804, 4, 26, 1, 1},
      {-5875804, 4, 25, 1, 0},
      {INT32_MAX, 1, 1, 1, 0},
      {INT32_MIN, 1, 1, 1, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.year << '-' << c.month << '-' << c.day);
    date_record r = poisoned_date(c.year, c.month, c.day, 'A');
    EXPECT_EQ(selvine_date_is_valid(&r), c.valid);
    EXPECT_EQ(r.valid, c.valid);
    EXPECT_EQ(r.jdn, poisoned.jdn);  // only valid is written

    date_record s = poisoned_date(c.year, c.month, c.day, 'A');
    const int32_t weekday = selvine_date_to_jdn(&s);
    // After a conversion, valid reports whether it succeeded, so a real date out of range leaves 0
    // here although selvine_date_is_valid gives 1.
    EXPECT_EQ(s.valid, c.to_jdn);
    // Success must be tested as >= 0, not as nonzero: 10519-11-01 converts and returns weekday 0.
    EXPECT_EQ(weekday >= 0, c.to_jdn == 1);
    if (!c.to_jdn) {
      EXPECT_EQ(weekday, -1);
      EXPECT_EQ(s.jdn, poisoned.jdn);
    }
  }
}

TEST(Selvine, JulianAnchorKeepsTheGregorianLeapRule) {
  // Julian 1900 is a leap year, Gregorian 1900 is not: the Julian
  // 31 December is numbered 10419-11-01, which is not accepted back.
  date_record r{0, 0, 0, 'j', 2415398, 0};  // Julian 1900-12-31
  // A copy, because the check of the starting date overwrites the date fields and the letter, and
  // r must reach jdn_to_selvine_date as it was set up.
  date_record j = r;
  jdn_to_euro_date(&j);
  // ASSERT rather than EXPECT: if the day is not Julian 1900-12-31, the expectations below mean
  // nothing, so the test stops.
  ASSERT_EQ(j.year, 1900);
  ASSERT_EQ(j.month, 12);
  ASSERT_EQ(j.day, 31);
  EXPECT_EQ(jdn_to_selvine_date(&r), 0);
  EXPECT_EQ(r.year, 10419);
  EXPECT_EQ(r.month, 11);
  EXPECT_EQ(r.day, 1);
  EXPECT_EQ(r.calendar, 'J');
  // The record goes back just as it was written. Year 10419 stands for 1900, which the Gregorian
  // rule does not count as a leap year, so month 11 is refused even with 'J'.
  EXPECT_EQ(selvine_date_to_jdn(&r), -1);
  EXPECT_EQ(r.valid, 0);

  date_record first{10522, 1, 1, 'J', 0, 0};  // Julian 2003-01-01
  EXPECT_EQ(selvine_date_to_jdn(&first), 1);
  // In 2003 the Julian calendar is 13 days behind, so its 1 January is Gregorian 14 January.
  EXPECT_EQ(first.jdn, 2452641 + 13);
  EXPECT_EQ(first.calendar, 'J');
}

// The expected values equal jdn + 1 modulo 7, rounded towards minus infinity, with Sunday as 0.
// For -7 that is -6 modulo 7, or 1, where the % operator would give -6. At INT32_MAX the sum
// itself no longer fits in 32 bits.
TEST(Weekday, Table) {
  const struct {
    int32_t jdn, weekday;
  } cases[] = {
      {2451545, 6},
      {2452999, 4},
      {0, 1},
      {-1, 0},
      {-7, 1},
      {-8, 0},
      {6, 0},
      {5, 6},
      {INT32_MIN, 6},
      {INT32_MAX, 2},
      {INT32_MAX - 1, 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(euro_day_of_week(c.jdn), c.weekday) << "jdn " << c.jdn;
}

struct date_of {
  int32_t year, month, day, letter;
};

struct elapsed_case {
  date_of first, second;
  // The result alone cannot show failure: equal dates give 0 with status 0, and a refused pair
  // gives 0 with status -1.
  int32_t result, status;
};

TEST(DaysElapsed, Table) {
  // The result is first minus second. Gregorian and Julian dates mix freely, but 'A' pairs only
  // with 'A'. The limits are not symmetric: -4713-11-23 is day -1, so subtracting it from
  // INT32_MAX gives 2^31, which does not fit, while the reverse gives exactly INT32_MIN, which
  // does.
  const elapsed_case cases[] = {
      {{2004, 1, 1, 'G'}, {2003, 1, 1, 'G'}, 365, 0},
      {{2003, 1, 1, 'G'}, {2004, 1, 1, 'G'}, -365, 0},
      {{2003, 1, 1, 'G'}, {2003, 1, 1, 'G'}, 0, 0},
      {{1582, 10, 15, 'G'}, {1582, 10, 4, 'J'}, 1, 0},
      {{10523, 1, 1, 'A'}, {10522, 1, 1, 'A'}, 365, 0},
      {{10520, 1, 1, 'A'}, {10519, 1, 1, 'A'}, 366, 0},
      {{2000, 1, 1, 'a'}, {1999, 12, 31, 'G'}, 1, 0},  // 'a': not selvine
      {{10523, 1, 1, 'A'}, {2003, 1, 1, 'G'}, 0, -1},
      {{2003, 1, 1, 'G'}, {10523, 1, 1, 'A'}, 0, -1},
      {{1900, 2, 29, 'G'}, {2003, 1, 1, 'G'}, 0, -1},
      {{2003, 1, 1, 'G'}, {1900, 2, 29, 'G'}, 0, -1},
      {{10522, 1, 37, 'A'}, {10522, 1, 1, 'A'}, 0, -1},
      // Differences past 32 bits fail; the widest that fits succeeds.
      {{5874898, 6, 3, 'G'}, {1, 1, 1, 'G'}, INT32_MAX - 1721426, 0},
      {{5874898, 6, 3, 'G'}, {-4713, 11, 24, 'G'}, INT32_MAX, 0},
      {{5874898, 6, 3, 'G'}, {-4713, 11, 23, 'G'}, 0, -1},
      {{-4713, 11, 24, 'G'}, {5874898, 6, 3, 'G'}, -INT32_MAX, 0},
      {{-4713, 11, 23, 'G'}, {5874898, 6, 3, 'G'}, INT32_MIN, 0},
      {{-4713, 11, 22, 'G'}, {5874898, 6, 3, 'G'}, 0, -1},
  };
  for (const elapsed_case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.first.year << '-' << c.first.month << '-' << c.first.day
                 << " minus " << c.second.year << '-' << c.second.month << '-'
                 << c.second.day);
    date_record first =
        poisoned_date(c.first.year, c.first.month, c.first.day, c.first.letter);
    date_record second = poisoned_date(c.second.year, c.second.month,
                                       c.second.day, c.second.letter);
    // No row expects 99, so a call that fails to write the status is noticed.
    int32_t status = 99;
    EXPECT_EQ(days_elapsed(&first, &second, &status), c.result);
    EXPECT_EQ(status, c.status);
  }
}

// The records show how far days_elapsed got: it compares the families first, then converts first,
// then second, and stops at the first failure.
TEST(DaysElapsed, WhatTheRecordsHoldAfterwards) {
  int32_t status = 99;
  // Mixed families: neither record is touched.
  date_record a = poisoned_date(10523, 1, 1, 'A');
  date_record g = poisoned_date(2003, 1, 1, 'G');
  EXPECT_EQ(days_elapsed(&a, &g, &status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(a.jdn, poisoned.jdn);
  EXPECT_EQ(a.valid, poisoned.valid);
  EXPECT_EQ(g.jdn, poisoned.jdn);
  EXPECT_EQ(g.valid, poisoned.valid);

  // Invalid first: second is not converted.
  date_record bad = poisoned_date(1900, 2, 29, 'G');
  g = poisoned_date(2003, 1, 1, 'G');
  days_elapsed(&bad, &g, &status);
  EXPECT_EQ(bad.valid, 0);
  // The poisoned value is still there, which shows that the failure of the first date ended the
  // call before this record was reached.
  EXPECT_EQ(g.valid, poisoned.valid);

  // Invalid second: the first already carries its day number.
  g = poisoned_date(2003, 12, 25, 'G');
  bad = poisoned_date(1900, 2, 29, 'G');
  EXPECT_EQ(days_elapsed(&g, &bad, &status), 0);
  EXPECT_EQ(status, -1);
  // A failed call can leave a good day number behind, so callers must go by the status and not by
  // what one record holds.
  EXPECT_EQ(g.jdn, 2452999);
  EXPECT_EQ(g.valid, 1);
  EXPECT_EQ(bad.valid, 0);
  EXPECT_EQ(bad.jdn, 0);
}

}  // namespace
