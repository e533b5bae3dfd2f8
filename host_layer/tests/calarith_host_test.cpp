// SPDX-License-Identifier: MIT
// The host layer's rules: the spellings every host accepts, the orders,
// the three outcomes of a date at the range ends, the grouping capacity
// and the ISO form.
#include "calarith_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Passes the pointer and the size separately, so a NUL inside the string reaches the lookup as one
// more byte. Auto is refused unless a case asks for it.
int calendar(const std::string &text, int allow_auto = 0) {
  return calarith_host_calendar(text.data(), text.size(), allow_auto);
}

// Each spelling is looked up twice, without and with auto allowed, and only "auto" and "?" may
// answer differently. A match must use up both the text and the table's name, so "greg",
// "gregorianx", "gg" and the empty text all give 0.
TEST(HostLayer, CalendarSpellings) {
  const struct {
    const char *text;
    int letter, with_auto;
  } cases[] = {
      {"G", 'G', 'G'},
      {"g", 'G', 'G'},
      {"gregorian", 'G', 'G'},
      {"GREGORIAN", 'G', 'G'},
      {"Julian", 'J', 'J'},
      {"j", 'J', 'J'},
      {"selvine", 'A', 'A'},
      {"a", 'A', 'A'},
      {"auto", 0, '?'},
      {"AUTO", 0, '?'},
      {"?", 0, '?'},
      {"_", 0, 0},
      {"", 0, 0},
      {"gregorianx", 0, 0},
      {"greg", 0, 0},
      {"x", 0, 0},
      {"gg", 0, 0},
      {"\xc7", 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.letter, calendar(c.text)) << c.text;
    EXPECT_EQ(c.with_auto, calendar(c.text, 1)) << c.text;
  }
  // A NUL inside the spelling is no calendar, though the bytes before it
  // would be one.
  EXPECT_EQ(0, calendar(std::string("g\0", 2)));
  // The comparison stops at the end of "julian" with k at 6, which is not the length 8, so the
  // name does not match.
  EXPECT_EQ(0, calendar(std::string("julian\0x", 8)));
  EXPECT_STREQ("Julian", calarith_host_calendar_name('J'));
  EXPECT_STREQ("selvine", calarith_host_calendar_name('A'));
  EXPECT_STREQ("Gregorian", calarith_host_calendar_name('G'));
}

// The index of the name is the number that str_to_date takes as its order. Any length but 3 is
// refused before a byte is read, and "m\0y" passes that check but fails at its second byte.
TEST(HostLayer, Orders) {
  EXPECT_EQ(0, calarith_host_order("mdy", 3));
  EXPECT_EQ(1, calarith_host_order("DMY", 3));
  EXPECT_EQ(2, calarith_host_order("yMd", 3));
  EXPECT_EQ(-1, calarith_host_order("ymdx", 4));
  EXPECT_EQ(-1, calarith_host_order("ym", 2));
  EXPECT_EQ(-1, calarith_host_order("ydm", 3));
  EXPECT_EQ(-1, calarith_host_order("m\0y", 3));
}

TEST(HostLayer, StatusTexts) {
  EXPECT_STREQ("not the form of a date", calarith_host_status_text(-1));
  EXPECT_STREQ("no such selvine date", calarith_host_status_text(-6));
  EXPECT_EQ(nullptr, calarith_host_status_text(0));
  EXPECT_EQ(nullptr, calarith_host_status_text(-4));
}

// A failed euro date is tried again in a year from 2000 to 2399 with the same remainder by 400.
// For 5874898 that is 2098: June 4 exists there, so the date is out of range, while June 31 does
// not, so there is no such date.
TEST(HostLayer, OutcomesAtTheRangeEnds) {
  const struct {
    int32_t year, month, day;
    int letter, outcome;
    int32_t jdn;
  } cases[] = {
      {5874898, 6, 3, 'G', CALARITH_HOST_OK, INT32_MAX},
      {5874898, 6, 4, 'G', CALARITH_HOST_OUT_OF_RANGE, 0},
      {5874898, 6, 31, 'G', CALARITH_HOST_NO_SUCH_DATE, 0},
      {-5884323, 5, 15, 'G', CALARITH_HOST_OK, INT32_MIN},
      {-5884323, 5, 14, 'G', CALARITH_HOST_OUT_OF_RANGE, 0},
      {INT32_MIN, 2, 29, 'G', CALARITH_HOST_OUT_OF_RANGE,
       0},  // leap: 400 | 2^31
      {INT32_MAX, 2, 29, 'G', CALARITH_HOST_NO_SUCH_DATE, 0},
      {INT32_MAX, 2, 29, 'J', CALARITH_HOST_NO_SUCH_DATE, 0},
      {1900, 2, 29, 'G', CALARITH_HOST_NO_SUCH_DATE, 0},
      {1900, 2, 29, 'J', CALARITH_HOST_OK, 2415092},
      {5874777, 10, 18, 'J', CALARITH_HOST_OUT_OF_RANGE, 0},
      {5883417, 5, 8, 'A', CALARITH_HOST_OK, INT32_MAX},
      {5883417, 5, 9, 'A', CALARITH_HOST_OUT_OF_RANGE, 0},
      {10522, 1, 37, 'A', CALARITH_HOST_NO_SUCH_DATE, 0},
      {2003, 13, 1, 'G', CALARITH_HOST_NO_SUCH_DATE, 0},
  };
  for (const auto &c : cases) {
    // Set afresh for each case: the function writes the day number only on success, so failing
    // rows expect this 0 to be left alone.
    int32_t jdn = 0;
    EXPECT_EQ(c.outcome,
              calarith_host_jdn_of_date(c.year, c.month, c.day, c.letter, &jdn))
        << c.year << "-" << c.month << "-" << c.day << " " << char(c.letter);
    EXPECT_EQ(c.jdn, jdn) << c.year;
  }
}

TEST(HostLayer, DateFailureMessages) {
  char text[CALARITH_HOST_DATE_MESSAGE_SIZE];
  EXPECT_EQ(34u, calarith_host_date_failure(text, CALARITH_HOST_NO_SUCH_DATE,
                                            'G', 2003, 2, 30));
  EXPECT_STREQ("no such Gregorian date: 2003-02-30", text);
  calarith_host_date_failure(text, CALARITH_HOST_NO_SUCH_DATE, 'A', 10522, 1,
                             37);
  EXPECT_STREQ("no such selvine date: 10522-01-37", text);
  calarith_host_date_failure(text, CALARITH_HOST_OUT_OF_RANGE, 'J', 5874898, 6,
                             4);
  EXPECT_STREQ(
      "the Julian date 5874898-06-04 is outside the range of 32-bit day "
      "numbers",
      text);
  // The longest: the longest name, three 32-bit minimums.
  size_t length = calarith_host_date_failure(
      text, CALARITH_HOST_OUT_OF_RANGE, 'G', INT32_MIN, INT32_MIN, INT32_MIN);
  EXPECT_EQ(std::strlen(text), length);
  // Here 19 bytes up to the date, 35 of date and 43 after it make 97. The length leaves out the
  // NUL, so it must stay strictly below the buffer's size.
  EXPECT_LT(length, sizeof text);
}

TEST(HostLayer, DatesOfDayNumbersAndTheParser) {
  date_record r{};
  EXPECT_EQ(4, calarith_host_date_of_jdn(2452999, 'A', &r));
  EXPECT_EQ(10522, r.year);
  // The conversion runs with the letter set to 'G', the anchor of selvine years, so this checks
  // that 'A' is put back afterwards.
  EXPECT_EQ('A', r.calendar);
  // This 4 is Thursday in the seven-day week; the 4 above counts in the selvine week of 0 to 5.
  EXPECT_EQ(4, calarith_host_date_of_jdn(2452999, 'J', &r));
  EXPECT_EQ(12, r.day);
  EXPECT_EQ(0, calarith_host_parse("2/37/10522", 0, 'A', &r));
  // str_to_date leaves a selvine date without its day number, so this value shows that the
  // finishing call was made.
  EXPECT_EQ(2452713, r.jdn);
  EXPECT_EQ(1, r.valid);
  EXPECT_EQ(0, calarith_host_parse("12/25/2003 j", 0, CALARITH_HOST_AUTO, &r));
  EXPECT_EQ('J', r.calendar);
}

// One separator goes before each group of three but the first, and the sign is not counted as a
// digit: "-1234" needs 5 + (5 - 1 - 1) / 3 = 6, "-123" only 4.
TEST(HostLayer, GroupingCapacityAndIsoForm) {
  const struct {
    const char *digits;
    size_t capacity;
  } cases[] = {{"1", 1},     {"123", 3},     {"1234", 5}, {"-123", 4},
               {"-1234", 6}, {"1234567", 9}, {"", 0},     {"-", 0},
               {"12-3", 0},  {"1.5", 0},     {"--1", 0},  {"+1", 0}};
  for (const auto &c : cases)
    EXPECT_EQ(c.capacity,
              calarith_host_group_capacity(c.digits, std::strlen(c.digits)))
        << c.digits;
  // The last date below fills this exactly: three numbers of 11 bytes, two dashes and the NUL make
  // 36.
  char text[CALARITH_HOST_ISO_SIZE];
  // Months and days outside 1-99 are no date's, but messages show them.
  const struct {
    int32_t year, month, day;
    const char *iso;
  } dates[] = {
      {2003, 12, 5, "2003-12-05"},
      {0, 12, 5, "0000-12-05"},
      {-1, 12, 5, "-0001-12-05"},
      {10522, 12, 5, "10522-12-05"},
      {INT32_MIN, 12, 5, "-2147483648-12-05"},
      {INT32_MAX, 12, 5, "2147483647-12-05"},
      {2003, 100, 7, "2003-100-07"},
      {2003, 0, 0, "2003-00-00"},
      {2003, -1, 123, "2003--01-123"},
      {INT32_MIN, INT32_MIN, INT32_MIN, "-2147483648--2147483648--2147483648"}};
  for (const auto &d : dates) {
    EXPECT_EQ(std::strlen(d.iso),
              calarith_host_iso(text, d.year, d.month, d.day));
    EXPECT_STREQ(d.iso, text);
  }
}

}  // namespace
