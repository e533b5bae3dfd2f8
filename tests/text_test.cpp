// SPDX-License-Identifier: MIT
// The date text parser and digit grouping through the exported boundary.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calarith.h"
#include "guarded_page.h"
#include "poisoned_record.h"

namespace {

struct parsed {
  int32_t status;
  date_record record;
};

parsed parse(const std::string &text, int32_t order, int32_t letter,
             date_record before = poisoned) {
  parsed p{0, before};
  p.status = str_to_date(text.c_str(), order, &p.record, letter);
  return p;
}

// What the record must hold after each outcome: fields by order, calendar
// and jdn according to the calendar that decided, and nothing else touched.
void expect_outcome(const parsed &p, int32_t status, int32_t year,
                    int32_t month, int32_t day, int32_t calendar, int32_t jdn,
                    const date_record &before = poisoned) {
  EXPECT_EQ(p.status, status);
  EXPECT_EQ(p.record.valid, status == 0 ? 1 : 0);
  if (status == CALARITH_ERR_FORM || status == CALARITH_ERR_TOO_LARGE) {
    EXPECT_EQ(p.record.year, before.year);
    EXPECT_EQ(p.record.month, before.month);
    EXPECT_EQ(p.record.day, before.day);
    EXPECT_EQ(p.record.calendar, before.calendar);
    EXPECT_EQ(p.record.jdn, before.jdn);
    return;
  }
  EXPECT_EQ(p.record.year, year);
  EXPECT_EQ(p.record.month, month);
  EXPECT_EQ(p.record.day, day);
  EXPECT_EQ(p.record.calendar, calendar);
  const bool euro = calendar == 'G' || calendar == 'J';
  EXPECT_EQ(p.record.jdn, euro ? jdn : before.jdn);
}

// Dates written in every field order and with every separator.
struct replay_case {
  const char *year, *month, *day;
  int32_t letter;
  int32_t status;
  int32_t calendar;
  int32_t jdn;
};

const replay_case replay_cases[] = {
    {"2003", "12", "25", 'G', 0, 'G', 2452999},
    {"2003", "12", "25", 'g', 0, 'G', 2452999},
    {"2003", "12", "25", 'x', 0, 'G', 2452999},
    {"2003", "12", "25", 0, 0, 'G', 2452999},
    {"2003", "12", "25", 'j', 0, 'J', 2453012},
    {"02003", "012", "0025", 'G', 0, 'G', 2452999},
    {"1900", "2", "29", 'G', -2, 'G', 0},
    {"1900", "2", "29", 'J', 0, 'J', 2415092},
    {"2000", "2", "29", 'G', 0, 'G', 2451604},
    {"2003", "4", "31", 'G', -2, 'G', 0},
    {"2003", "13", "1", 'G', -2, 'G', 0},
    {"2003", "0", "1", 'G', -2, 'G', 0},
    {"2003", "1", "0", 'G', -2, 'G', 0},
    {"-4712", "1", "1", 'J', 0, 'J', 0},
    {"-2003", "12", "25", 'G', 0, 'G', 989838},
    {"-5800000", "1", "1", 'G', 0, 'G', -2116685440},
    {"-5800000", "1", "1", 'J', 0, 'J', -2116728942},
    {"5800000", "1", "1", 'G', 0, 'G', 2120127560},
    {"10522", "2", "37", 'A', 0, 'A', 0},
    {"10522", "2", "37", 'a', 0, 'A', 0},
    {"10522", "1", "37", 'A', -6, 'A', 0},
    {"10519", "11", "1", 'A', 0, 'A', 0},
    {"10522", "11", "1", 'A', -6, 'A', 0},
    {"2003", "12", "5800001", 'G', -5, 0, 0},
    {"2003", "5800001", "25", 'G', -5, 0, 0},
    {"5800001", "12", "25", 'G', -5, 0, 0},
    {"0005800001", "12", "25", 'G', -5, 0, 0},
    {"-5800001", "12", "25", 'G', -5, 0, 0},
};

std::string in_order(const replay_case &c, int order, char sep) {
  const std::string s(1, sep);
  switch (order) {
    case 0:
      return c.month + s + c.day + s + c.year;
    case 1:
      return c.day + s + c.month + s + c.year;
    default:
      return c.year + s + c.month + s + c.day;
  }
}

TEST(StrToDate, EveryOrderAndSeparator) {
  for (const replay_case &c : replay_cases)
    for (int order = 0; order < 3; ++order)
      for (char sep : {'/', '-', '.'}) {
        const std::string text = in_order(c, order, sep);
        SCOPED_TRACE(text + " order " + std::to_string(order));
        expect_outcome(parse(text, order, c.letter), c.status,
                       std::atoi(c.year), std::atoi(c.month), std::atoi(c.day),
                       c.calendar, c.jdn);
      }
}

// Shapes that depend on where a number stands, and what follows the date.
struct literal_case {
  const char *text;
  int32_t order, letter, status;
  int32_t year = 0, month = 0, day = 0, calendar = 0, jdn = 0;
};

const literal_case literal_cases[] = {
    {"12/25/2003", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"  12/25/2003", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"+2003/12/25", 2, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"\t12/25/2003", 0, 'G', -1},
    {"", 0, 'G', -1},
    {"   ", 0, 'G', -1},
    {"12", 0, 'G', -1},
    {"12/", 0, 'G', -1},
    {"12/25", 0, 'G', -1},
    {"12//2003", 0, 'G', -1},  // an empty second number
    {"+", 0, 'G', -1},
    {"-", 0, 'G', -1},
    {"+-12/25/2003", 0, 'G', -1},
    {"12/25-2003", 0, 'G', -1},
    {"12/+25/2003", 0, 'G', -1},
    {"12/-25/2003", 0, 'G', -1},
    {"12/25/+2003", 0, 'G', -1},
    {"12/25/-", 0, 'G', -1},
    {"12/25/--2003", 0, 'G', -1},
    {"12/25/2003x", 0, 'G', -1},
    {"12/25/2003/", 0, 'G', -1},
    {"12/25/2003\x7f", 0, 'G', -1},
    {"12:25:2003", 0, 'G', -1},
    {"12--25-2003", 0, 'G', -1},
    {"12-25--2003", 0, 'G', 0, -2003, 12, 25, 'G', 989838},
    // An empty third number is 0, and 25 December 0 is a date.
    {"12/25/", 0, 'G', 0, 0, 12, 25, 'G', 1721419},
    {"12/25/ 2003", 0, 'G', 0, 0, 12, 25, 'G', 1721419},
    // The cap is checked digit by digit, before the shape.
    {"5800001x", 0, 'G', -5},
    {"12/5800001x", 0, 'G', -5},
    {"1/1/-5800001", 0, 'G', -5},
    {"99999999999999999999/1/1", 2, 'G', -5},
    {"4294967296/1/1", 2, 'G', -5},  // 2^32: wraps to 0 if checked late
    {"5800000x", 0, 'G', -1},
    // What ends the date, and what the letter '?' finds after it.
    {"12/25/2003 then anything", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003\n", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003\x1f", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003\x80", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003\x01J", 0, '?', 0, 2003, 12, 25, 'J', 2453012},
    {"12/25/2003\xe9", 0, 'G', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003 julian", 0, '?', 0, 2003, 12, 25, 'J', 2453012},
    {"12/25/2003 Gregorian", 0, '?', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003 xmas", 0, '?', -3, 2003, 12, 25, 'X'},
    {"12/25/2003 Zulu", 0, '?', -3, 2003, 12, 25, 'Z'},
    {"12/25/2003 -- 42 [`{~@_", 0, '?', 0, 2003, 12, 25, 'G', 2452999},
    {"12/25/2003 \xe9\xc9j", 0, '?', 0, 2003, 12, 25, 'J', 2453012},
    {"12/25/2003", 0, '?', 0, 2003, 12, 25, 'G', 2452999},
    {"2/37/10522 a", 0, '?', 0, 10522, 2, 37, 'A'},
    {"12/25/2003 a", 0, '?', -6, 2003, 12, 25, 'A'},
    {"1/2/2003 j", 1, '_', 0, 2003, 2, 1, 'J', 2452685},
    {"1/2/2003 x", 1, '_', -3, 2003, 2, 1, 'X'},
    {"1/2/2003 j", 1, 'j', 0, 2003, 2, 1, 'J', 2452685},  // only '?' looks
};

TEST(StrToDate, Shapes) {
  for (const literal_case &c : literal_cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" order " << c.order
                                    << " letter " << c.letter);
    expect_outcome(parse(c.text, c.order, c.letter), c.status, c.year, c.month,
                   c.day, c.calendar, c.jdn);
  }
}

TEST(StrToDate, LetterArgument) {
  // Values above 'Z' lose 32; then anything but J, A, ? is Gregorian.
  const struct {
    int32_t letter, calendar;
  } cases[] = {
      {'G', 'G'}, {'g', 'G'},       {'J', 'J'},       {'j', 'J'},
      {'A', 'A'}, {'a', 'A'},       {'x', 'G'},       {0, 'G'},
      {-1, 'G'},  {'j' + 256, 'G'}, {INT32_MAX, 'G'}, {INT32_MIN, 'G'},
      {'?', 'J'}, {'_', 'J'},
  };
  for (const auto &c : cases) {
    const parsed p = parse("1/1/2000 j", 0, c.letter);
    EXPECT_EQ(p.record.calendar, c.calendar) << "letter " << c.letter;
  }
}

TEST(StrToDate, OtherOrdersValidateTheCallersFields) {
  for (int32_t order : {3, -1, INT32_MIN, INT32_MAX}) {
    date_record before = poisoned;
    before.year = 1900, before.month = 2, before.day = 29;
    parsed p = parse("12/25/2003", order, 'J', before);
    expect_outcome(p, 0, 1900, 2, 29, 'J', 2415092);
    p = parse("12/25/2003", order, 'G', before);
    expect_outcome(p, -2, 1900, 2, 29, 'G', 0);
    p = parse("12/25/2003 x", order, '?', before);
    expect_outcome(p, -3, 1900, 2, 29, 'X', 0);
    p = parse("12/25/2003x", order, 'G', before);  // shape first
    expect_outcome(p, -1, 0, 0, 0, 0, 0, before);
  }
}

// Digit grouping.  The capacity is the string the buffer holds on entry;
// after it come the buffer's NUL and guard bytes that must survive.
struct group_case {
  const char *digits;
  size_t capacity;
  int32_t result;
  std::string_view buffer;  // the bytes written; zeros follow to capacity
  int32_t separator = ',';
};

const group_case group_cases[] = {
    {"1234567", 20, 1, "1,234,567"},
    {"1234567", 9, 1, "1,234,567"},
    {"1234567", 8, 0, "765,432,"},
    {"1234567", 5, 0, "765,4"},
    {"1000000000", 13, 1, "1,000,000,000"},
    {"1000000000", 12, 0, "000,000,000,"},
    {"-123456", 20, 1, "-123,456"},
    {"-123456", 8, 1, "-123,456"},
    {"-123456", 7, 0, "654,321"},
    {"-1234", 20, 1, "-1,234"},
    {"-123", 20, 1, "-123"},
    {"-123", 4, 1, "-123"},
    {"-123", 3, 0, "321"},
    {"123", 3, 1, "123"},
    {"1234", 4, 0, "432,"},
    {"1234", 3, 0, "432"},  // stops before the separator; nothing reversed
    {"12-345", 20, 1, "12-345"},
    {"1-234-567", 20, 1, "1-2,34-567"},
    {"--123", 20, 1, "--123"},
    {"1234.56", 20, 1, "1,234,.56"},
    {"", 0, 1, ""},
    {"", 5, 1, ""},
    {"1", 0, 0, ""},
    {"1", 1, 1, "1"},
    // The separator is the low byte of its argument, written as it is.
    {"1234567", 9, 1, "1.234.567", '.' + 0x100},
    {"1234", 5, 1,
     "1\xA0"
     "234",
     0xA0},  // a no-break space in Latin-1
    {"1234",
     5,
     1,
     {"1\0"
      "234",
      5},
     0},  // NUL separators end the string early
};

struct grouped {
  int32_t result;
  std::vector<char> buffer;  // capacity bytes, the NUL, then 8 guard bytes
};

grouped group(const std::string &digits, size_t capacity, int32_t separator) {
  grouped g{0, std::vector<char>(capacity, ' ')};
  g.buffer.push_back('\0');
  g.buffer.insert(g.buffer.end(), 8, '#');
  g.result = separate_thousands(digits.c_str(), separator, g.buffer.data());
  return g;
}

void expect_untouched_after(const grouped &g, size_t capacity) {
  EXPECT_EQ(g.buffer[capacity], '\0');
  EXPECT_EQ(std::string(g.buffer.begin() + static_cast<long>(capacity) + 1,
                        g.buffer.end()),
            "########");
}

TEST(SeparateThousands, Table) {
  for (const group_case &c : group_cases) {
    SCOPED_TRACE(testing::Message() << c.digits << " capacity " << c.capacity
                                    << " separator " << c.separator);
    const grouped g = group(c.digits, c.capacity, c.separator);
    EXPECT_EQ(g.result, c.result);
    EXPECT_EQ(std::string_view(g.buffer.data(), c.buffer.size()), c.buffer);
    // Bytes past the result are zeroed, up to the capacity.
    for (size_t i = c.buffer.size(); i < c.capacity; ++i)
      EXPECT_EQ(g.buffer[i], '\0') << "byte " << i;
    expect_untouched_after(g, c.capacity);
  }
}

// The grouped text built forwards, as the header states the rule: a
// separator after every character with a multiple of three after it,
// except after '-'.
std::string grouped_forwards(const std::string &digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    const size_t after = digits.size() - 1 - i;
    if (after > 0 && after % 3 == 0 && digits[i] != '-') out += ',';
  }
  return out;
}

// Every length up to 40 (past several rounds of two groups at a time),
// bare, signed, and with a '-' inside at each place, each with the
// capacity one short, exact and larger: the grouped text or, short, the
// full buffer holding it backwards.
TEST(SeparateThousands, EveryShortLengthAgainstTheRule) {
  for (size_t length = 0; length <= 40; ++length) {
    std::string plain;
    for (size_t k = 0; k < length; ++k) plain += static_cast<char>('1' + k % 9);
    std::vector<std::string> texts{plain, "-" + plain};
    for (size_t at = 1; at < length; ++at)
      texts.push_back(plain.substr(0, at) + "-" + plain.substr(at));
    for (const std::string &digits : texts) {
      const std::string expected = grouped_forwards(digits);
      for (size_t capacity : {expected.size() - (expected.empty() ? 0 : 1),
                              expected.size(), expected.size() + 3}) {
        SCOPED_TRACE(testing::Message() << digits << " capacity " << capacity);
        const grouped g = group(digits, capacity, ',');
        const bool fits = capacity >= expected.size();
        EXPECT_EQ(g.result, fits ? 1 : 0);
        const std::string held(g.buffer.data(), capacity);
        if (fits)
          EXPECT_EQ(held,
                    expected + std::string(capacity - expected.size(), '\0'));
        else
          EXPECT_EQ(held, std::string(expected.rbegin(), expected.rend())
                              .substr(0, capacity));
        expect_untouched_after(g, capacity);
      }
    }
  }
}

// The digits and the buffer each end at a guard page: no read past the
// digits' NUL, and no read or write past the buffer's, at any length.
TEST(SeparateThousands, NothingPastTheDigitsOrTheBuffer) {
  GuardedPage in, out;
  ASSERT_TRUE(in.ok() && out.ok());
  for (size_t length = 0; length <= 40; ++length) {
    std::string plain;
    for (size_t k = 0; k < length; ++k) plain += static_cast<char>('1' + k % 9);
    for (const std::string &digits : {plain, "-" + plain}) {
      const std::string expected = grouped_forwards(digits);
      for (size_t capacity : {expected.size(), expected.size() + 1,
                              expected.size() - (expected.empty() ? 0 : 1)}) {
        SCOPED_TRACE(testing::Message() << digits << " capacity " << capacity);
        const char *from = in.place(digits);
        char *to = out.place(std::string(capacity, ' '));
        const int32_t fits = separate_thousands(from, ',', to);
        EXPECT_EQ(fits, capacity >= expected.size() ? 1 : 0);
        if (fits) {
          EXPECT_EQ(std::string(to), expected);
        }
      }
    }
  }
}

TEST(SeparateThousands, LengthsPast16Bits) {
  const std::string digits(40000, '9');
  const size_t grouped_length = 40000 + 39999 / 3;
  grouped g = group(digits, grouped_length, ',');
  EXPECT_EQ(g.result, 1);
  const std::string out(g.buffer.data());
  ASSERT_EQ(out.size(), grouped_length);
  EXPECT_EQ(out.substr(0, 6), "9,999,");
  expect_untouched_after(g, grouped_length);

  g = group(digits, grouped_length - 1, ',');
  EXPECT_EQ(g.result, 0);
  expect_untouched_after(g, grouped_length - 1);
}

}  // namespace
