/* SPDX-License-Identifier: MIT */
/* calarith_host.h -- what every host of the library knows about it, once.
 *
 * The hosts in this repository (the calarith tool, the Python extension,
 * the PostgreSQL and SQLite extensions) are thin glue between an ecosystem
 * and the library.  What they must all know beyond calarith.h lives here,
 * so that no two hosts answer the same question differently:
 *
 *   - the spellings of the calendars that every host accepts, and the one
 *     text that lists them;
 *   - the name of a calendar in messages, and the text of each status of
 *     str_to_date;
 *   - a date's day number that tells a date that does not exist from one
 *     whose day number lies outside 32 bits (a second look only after a
 *     failure);
 *   - a day number's date in any calendar, selvine included;
 *   - a text read by the parser and finished (a selvine date's day number,
 *     which str_to_date leaves to selvine_date_to_jdn);
 *   - the buffer a grouping needs, and the ISO form of a date.
 *
 * Plain C99, static inline, built on calarith.h alone: a host carries it
 * as a header and gains no symbol, so the library's ABI is untouched.
 * tests/hosts/cases.tsv is the table of cases that every host runs through
 * its own interface. */
#ifndef CALARITH_HOST_H
#define CALARITH_HOST_H

#include <stddef.h>
#include <stdint.h>

#include "calarith.h"

/* ---- Calendars --------------------------------------------------------- */

/* The letter that asks the parser to take the calendar from the text. */
#define CALARITH_HOST_AUTO '?'

/* The spellings every host accepts, to end a message such as
 * "unknown calendar 'x': " CALARITH_HOST_CALENDARS. */
#define CALARITH_HOST_CALENDARS "use G, J or A, or gregorian, julian or selvine"
#define CALARITH_HOST_CALENDARS_AUTO \
  "use G, J, A or auto, or gregorian, julian or selvine"

/* The letter of a calendar's spelling, length bytes at text (no NUL
 * needed): 'G', 'J', 'A' for g, gregorian, j, julian, a, selvine in any
 * letter case; CALARITH_HOST_AUTO for auto or ? when allow_auto is set;
 * 0 for anything else (a NUL byte inside included). */
static inline int calarith_host_calendar(const char *text, size_t length,
                                         int allow_auto) {
  static const struct {
    const char *name;
    int letter;
  } names[] = {{"g", 'G'},
               {"j", 'J'},
               {"a", 'A'},
               {"gregorian", 'G'},
               {"julian", 'J'},
               {"selvine", 'A'},
               {"auto", CALARITH_HOST_AUTO},
               {"?", CALARITH_HOST_AUTO}};
  size_t i, k;
  for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
    const char *name = names[i].name;
    for (k = 0; k < length && name[k] != '\0'; ++k) {
      unsigned char c = (unsigned char)text[k];
      if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) !=
          (unsigned char)name[k])
        break;
    }
    if (k == length && name[k] == '\0' &&
        (allow_auto || names[i].letter != CALARITH_HOST_AUTO))
      return names[i].letter;
  }
  return 0;
}

/* The calendar's name in a message: Gregorian, Julian, selvine. */
static inline const char *calarith_host_calendar_name(int letter) {
  return letter == 'J' ? "Julian" : letter == 'A' ? "selvine" : "Gregorian";
}

/* ---- Statuses ---------------------------------------------------------- */

/* The text of a status of str_to_date; NULL for 0 and unknown values. */
static inline const char *calarith_host_status_text(int32_t status) {
  switch (status) {
    case CALARITH_ERR_FORM:
      return "not the form of a date";
    case CALARITH_ERR_EURO_DATE:
      return "no such Gregorian or Julian date";
    case CALARITH_ERR_LETTER:
      return "the calendar letter is none of G, J, A";
    case CALARITH_ERR_TOO_LARGE:
      return "a number above 5800000";
    case CALARITH_ERR_SELVINE_DATE:
      return "no such selvine date";
    default:
      return NULL;
  }
}

/* ---- Dates and day numbers --------------------------------------------- */

/* What became of a date: */
enum {
  CALARITH_HOST_OK = 0,           /* it has its day number */
  CALARITH_HOST_NO_SUCH_DATE = 1, /* it is no date of its calendar */
  CALARITH_HOST_OUT_OF_RANGE = 2  /* it is one, but its day number lies
                                     outside 32 bits */
};

/* The day number of year-month-day in the calendar of letter ('G', 'J' or
 * 'A'), into *jdn: CALARITH_HOST_OK, CALARITH_HOST_NO_SUCH_DATE or
 * CALARITH_HOST_OUT_OF_RANGE.  A valid date costs one conversion; only a
 * failure takes a second look, at the same month and day in a year of the
 * same leap pattern well inside the range (the 400-year Gregorian cycle
 * holds the 4-year Julian one; the selvine check is range-free). */
static inline int calarith_host_jdn_of_date(int32_t year, int32_t month,
                                            int32_t day, int letter,
                                            int32_t *jdn) {
  date_record r = {0, 0, 0, 0, 0, 0};
  r.year = year, r.month = month, r.day = day, r.calendar = letter;
  if (letter == 'A') {
    if (selvine_date_to_jdn(&r) >= 0) {
      *jdn = r.jdn;
      return CALARITH_HOST_OK;
    }
    return selvine_date_is_valid(&r) ? CALARITH_HOST_OUT_OF_RANGE
                                     : CALARITH_HOST_NO_SUCH_DATE;
  }
  euro_date_to_jdn(&r);
  if (r.valid) {
    *jdn = r.jdn;
    return CALARITH_HOST_OK;
  }
  r.year = 2000 + (int32_t)(((int64_t)year % 400 + 400) % 400);
  euro_date_to_jdn(&r);
  return r.valid ? CALARITH_HOST_OUT_OF_RANGE : CALARITH_HOST_NO_SUCH_DATE;
}

/* The date of a day number in the calendar of letter ('G', 'J' or 'A'):
 * year, month, day into r, calendar = letter.  Every 32-bit day number is
 * a date of every calendar; selvine years are anchored on the Gregorian
 * calendar.  Returns the selvine weekday (0-5) for 'A', else the seven-day
 * weekday (0 Sunday to 6 Saturday). */
static inline int32_t calarith_host_date_of_jdn(int32_t jdn, int letter,
                                                date_record *r) {
  int32_t weekday;
  r->jdn = jdn;
  if (letter == 'A') {
    r->calendar = 'G';
    weekday = jdn_to_selvine_date(r);
  } else {
    r->calendar = letter;
    jdn_to_euro_date(r);
    weekday = euro_day_of_week(jdn);
  }
  r->calendar = letter;
  return weekday;
}

/* str_to_date, finished: on success r holds the date, its letter and its
 * day number, selvine dates included (str_to_date only checks those; every
 * date the parser accepts has a 32-bit day number).  letter is 'G', 'J',
 * 'A' or CALARITH_HOST_AUTO.  Returns str_to_date's status. */
static inline int32_t calarith_host_parse(const char *text, int32_t order,
                                          int letter, date_record *r) {
  int32_t status = str_to_date(text, order, r, letter);
  if (status == CALARITH_OK && r->calendar == 'A') selvine_date_to_jdn(r);
  return status;
}

/* ---- Text -------------------------------------------------------------- */

/* The order names the hosts accept ("mdy", "dmy", "ymd", any case), as the
 * order argument of str_to_date; -1 for anything else. */
static inline int32_t calarith_host_order(const char *text, size_t length) {
  static const char names[3][4] = {"mdy", "dmy", "ymd"};
  int32_t order;
  size_t k;
  if (length != 3) return -1;
  for (order = 0; order < 3; ++order) {
    for (k = 0; k < 3; ++k) {
      unsigned char c = (unsigned char)text[k];
      if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) !=
          (unsigned char)names[order][k])
        break;
    }
    if (k == 3) return order;
  }
  return -1;
}

/* The capacity that separate_thousands needs for digits of length bytes
 * that hold an optional '-' and one or more decimal digits: one separator
 * before every group of three but the first.  0 when the digits are not
 * such an integer, which hosts refuse ("not an integer"). */
static inline size_t calarith_host_group_capacity(const char *digits,
                                                  size_t length) {
  size_t start = length > 0 && digits[0] == '-', k;
  if (length == start) return 0;
  for (k = start; k < length; ++k)
    if (digits[k] < '0' || digits[k] > '9') return 0;
  return length + (length - start - 1) / 3;
}

/* The digits of value, at least width of them, after a '-' where it is
 * negative, into text; returns how many bytes it wrote (at most 11). */
static inline size_t calarith_host_number(char *text, int32_t value,
                                          size_t width) {
  char digits[10];
  uint32_t v = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
  size_t n = 0, length = 0;
  do {
    digits[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v != 0 || n < width);
  if (value < 0) text[length++] = '-';
  while (n > 0) text[length++] = digits[--n];
  return length;
}

/* The ISO 8601 form of a date, [-]YYYY-MM-DD with at least four year
 * digits and two of the month and the day, into text (at least
 * CALARITH_HOST_ISO_SIZE bytes), NUL-terminated; returns its length.  A
 * month or a day outside 1-99 (no date has one, but a message may show
 * it) is written whole, with its sign. */
#define CALARITH_HOST_ISO_SIZE 36
static inline size_t calarith_host_iso(char *text, int32_t year, int32_t month,
                                       int32_t day) {
  size_t length = calarith_host_number(text, year, 4);
  text[length++] = '-';
  length += calarith_host_number(text + length, month, 2);
  text[length++] = '-';
  length += calarith_host_number(text + length, day, 2);
  text[length] = '\0';
  return length;
}

/* The message of a date that has no day number, outcome
 * CALARITH_HOST_NO_SUCH_DATE or CALARITH_HOST_OUT_OF_RANGE of
 * calarith_host_jdn_of_date, into text (at least
 * CALARITH_HOST_DATE_MESSAGE_SIZE bytes), NUL-terminated:
 *   no such Gregorian date: 2003-02-30
 *   the Gregorian date 5874898-06-04 is outside the range of 32-bit day
 *   numbers
 * Returns its length.  Every host says these two in these words; the error
 * classes of tests/hosts/cases.tsv name their beginnings. */
#define CALARITH_HOST_DATE_MESSAGE_SIZE 112
static inline size_t calarith_host_date_failure(char *text, int outcome,
                                                int letter, int32_t year,
                                                int32_t month, int32_t day) {
  const char *parts[4], *part;
  char iso[CALARITH_HOST_ISO_SIZE];
  size_t length = 0, i;
  calarith_host_iso(iso, year, month, day);
  if (outcome == CALARITH_HOST_OUT_OF_RANGE) {
    parts[0] = "the ", parts[1] = calarith_host_calendar_name(letter);
    parts[2] = " date ", parts[3] = iso;
  } else {
    parts[0] = "no such ", parts[1] = calarith_host_calendar_name(letter);
    parts[2] = " date: ", parts[3] = iso;
  }
  for (i = 0; i < 4; ++i)
    for (part = parts[i]; *part != '\0'; ++part) text[length++] = *part;
  if (outcome == CALARITH_HOST_OUT_OF_RANGE)
    for (part = " is outside the range of 32-bit day numbers"; *part != '\0';
         ++part)
      text[length++] = *part;
  text[length] = '\0';
  return length;
}

#endif /* CALARITH_HOST_H */
