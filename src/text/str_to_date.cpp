// SPDX-License-Identifier: MIT
// Date text parser.  The grammar, with S one of '/', '-', '.' and the same
// character both times, N a run of decimal digits worth at most 5800000:
//
//   date    = spaces? ('+' | '-')? N S N S ('-' N | N?) end
//   end     = NUL | space | control character (1-31) | byte of 128 or more
//
// Leading spaces are only ' '.  After `end` nothing is examined, except that
// with the letter '?' the first letter found there names the calendar.
#include <cstdint>

#include "calarith.h"
#include "calendar/conversions.h"
#include "calendar/letter.h"
#include "calendar/records.h"
#include "text/digits.h"

namespace {

using calarith::is_digit;

constexpr int32_t number_cap = 5800000;

bool read_number(const unsigned char *&p, int32_t *value) {
  return calarith::read_decimal(p, number_cap, value);
}

constexpr bool ends_date(unsigned char c) {
  return c == '\0' || c == ' ' || c < 32 || c >= 128;
}

// The first letter of the text at p, 'G' when there is none.
int32_t letter_in(const unsigned char *p) {
  for (; *p; ++p)
    if (const int32_t letter = calarith::letter_of_text_byte(*p)) return letter;
  return 'G';
}

}  // namespace

extern "C" int32_t CALARITH_CALL str_to_date(const char *text, int32_t order,
                                             date_record *record,
                                             int32_t letter) {
  record->valid = 0;
  letter = calarith::parser_letter_argument(letter);

  const auto *p = reinterpret_cast<const unsigned char *>(text);
  while (*p == ' ') ++p;

  // First number, with an optional sign.
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!is_digit(*p)) return CALARITH_ERR_FORM;
  int32_t first;
  if (!read_number(p, &first)) return CALARITH_ERR_TOO_LARGE;
  if (negative) first = -first;

  // Separator, then the second number, unsigned.
  const unsigned char separator = *p;
  if (separator != '/' && separator != '-' && separator != '.')
    return CALARITH_ERR_FORM;
  if (!is_digit(*++p)) return CALARITH_ERR_FORM;
  int32_t second;
  if (!read_number(p, &second)) return CALARITH_ERR_TOO_LARGE;
  if (*p != separator) return CALARITH_ERR_FORM;
  ++p;

  // Third number: '-' and digits, or any digits at all (none reads as 0).
  negative = *p == '-';
  if (negative && !is_digit(*++p)) return CALARITH_ERR_FORM;
  int32_t third;
  if (!read_number(p, &third)) return CALARITH_ERR_TOO_LARGE;
  if (negative) third = -third;
  if (!ends_date(*p)) return CALARITH_ERR_FORM;

  switch (order) {
    case 0:
      record->month = first, record->day = second, record->year = third;
      break;
    case 1:
      record->day = first, record->month = second, record->year = third;
      break;
    case 2:
      record->year = first, record->month = second, record->day = third;
      break;
    default:  // keep the caller's fields and validate them
      break;
  }

  if (letter == calarith::letter_from_text) letter = letter_in(p);
  record->calendar = letter;
  switch (letter) {
    case 'A':
      return calarith::selvine_record_is_valid(record)
                 ? CALARITH_OK
                 : CALARITH_ERR_SELVINE_DATE;
    case 'G':  // as euro_date_to_jdn converts them
      calarith::record_to_jdn(record, calarith::calendar_kind::gregorian);
      return record->valid ? CALARITH_OK : CALARITH_ERR_EURO_DATE;
    case 'J':
      calarith::record_to_jdn(record, calarith::calendar_kind::julian);
      return record->valid ? CALARITH_OK : CALARITH_ERR_EURO_DATE;
    default:
      return CALARITH_ERR_LETTER;
  }
}
