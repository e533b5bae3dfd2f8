/* SPDX-License-Identifier: MIT */
/* calarith_calc.c -- the cell functions of the Calc add-in, in C.
 *
 * The add-in's component (calarith_calc.py) is Python, which LibreOffice
 * runs on every platform it ships; it loads this small library of the
 * platform (ctypes) and turns each answer into a cell's value or error.
 * What a cell means is decided here, on the library and the host layer,
 * so that the spellings of calendars and orders, the range probe, the ISO
 * form and the messages are those of every other host.
 *
 * Each function returns CALC_OK with its answer in *out (or in text), or a
 * failure with its message in message (CALC_MESSAGE_SIZE bytes,
 * NUL-terminated):
 *   CALC_BAD_ARGUMENT  an argument is refused: a date that does not exist,
 *                      one whose day number lies outside 32 bits, an
 *                      unknown calendar or order, digits that are no
 *                      integer; Calc shows Err:502 (invalid argument);
 *   CALC_NOT_A_DATE    the parser refused the text, as Calc's DATEVALUE
 *                      refuses one: #VALUE!.
 * Texts are UTF-8, each given by its bytes and their count (a NUL among
 * them is one more byte: "g\0x" is no calendar); a calendar or an order
 * of NULL is the default, Gregorian or month/day/year. */
#include <stdint.h>
#include <string.h>

#include "calarith.h"
#include "calarith_host.h"

#if defined(_WIN32)
#define CALC_API __declspec(dllexport)
#else
#define CALC_API __attribute__((visibility("default")))
#endif

enum { CALC_OK = 0, CALC_BAD_ARGUMENT = 1, CALC_NOT_A_DATE = 2 };
#define CALC_MESSAGE_SIZE 160

/* The message of a refused argument: the texts one after the other, the
 * quoted one (the caller's own, NULL for none) cut at 40 bytes, with a
 * '?' for each control byte (a NUL would end the message). */
static int fail(char *message, const char *before, const char *quoted,
                size_t quoted_length, const char *after) {
  const char *parts[5] = {before, quoted ? "'" : NULL, quoted,
                          quoted ? "'" : NULL, after};
  size_t n = 0, k;
  int i;
  for (i = 0; i < 5; ++i)
    for (k = 0; parts[i] != NULL &&
                (i == 2 ? k < quoted_length && k < 40 : parts[i][k] != '\0');
         ++k)
      if (n + 1 < CALC_MESSAGE_SIZE)
        message[n++] = (unsigned char)parts[i][k] < ' ' ? '?' : parts[i][k];
  message[n] = '\0';
  return CALC_BAD_ARGUMENT;
}

/* The letter of a calendar argument (auto allowed where the parser reads
 * the text's), or a failure. */
static int letter_of(const char *calendar, size_t length, int allow_auto,
                     int *letter, char *message) {
  if (calendar == NULL) {
    *letter = 'G';
    return CALC_OK;
  }
  *letter = calarith_host_calendar(calendar, length, allow_auto);
  if (*letter != 0) return CALC_OK;
  return fail(message, "unknown calendar ", calendar, length,
              allow_auto ? ": " CALARITH_HOST_CALENDARS_AUTO
                         : ": " CALARITH_HOST_CALENDARS);
}

/* The day number of a date, or the host layer's message of why it has
 * none. */
static int day_number(int32_t year, int32_t month, int32_t day,
                      const char *calendar, size_t length, int32_t *jdn,
                      char *message) {
  int letter, outcome;
  if (letter_of(calendar, length, 0, &letter, message) != CALC_OK)
    return CALC_BAD_ARGUMENT;
  outcome = calarith_host_jdn_of_date(year, month, day, letter, jdn);
  if (outcome == CALARITH_HOST_OK) return CALC_OK;
  calarith_host_date_failure(message, outcome, letter, year, month, day);
  return CALC_BAD_ARGUMENT;
}

CALC_API int calarith_calc_to_jdn(int32_t year, int32_t month, int32_t day,
                                  const char *calendar, size_t length,
                                  int32_t *out, char *message) {
  return day_number(year, month, day, calendar, length, out, message);
}

/* 1 when the date has a 32-bit day number in its calendar, else 0: the
 * library's validity.  Only an unknown calendar fails. */
CALC_API int calarith_calc_is_valid(int32_t year, int32_t month, int32_t day,
                                    const char *calendar, size_t length,
                                    int32_t *out, char *message) {
  int32_t jdn;
  int letter;
  if (letter_of(calendar, length, 0, &letter, message) != CALC_OK)
    return CALC_BAD_ARGUMENT;
  *out = calarith_host_jdn_of_date(year, month, day, letter, &jdn) ==
         CALARITH_HOST_OK;
  return CALC_OK;
}

/* The year, month and day of a day number into out[0..2]. */
CALC_API int calarith_calc_from_jdn(int32_t jdn, const char *calendar,
                                    size_t length, int32_t *out,
                                    char *message) {
  date_record r = {0, 0, 0, 0, 0, 0};
  int letter;
  if (letter_of(calendar, length, 0, &letter, message) != CALC_OK)
    return CALC_BAD_ARGUMENT;
  calarith_host_date_of_jdn(jdn, letter, &r);
  out[0] = r.year, out[1] = r.month, out[2] = r.day;
  return CALC_OK;
}

/* The ISO form of a day number's date, into text (CALARITH_HOST_ISO_SIZE
 * bytes). */
CALC_API int calarith_calc_iso(int32_t jdn, const char *calendar, size_t length,
                               char *text, char *message) {
  int32_t f[3];
  if (calarith_calc_from_jdn(jdn, calendar, length, f, message) != CALC_OK)
    return CALC_BAD_ARGUMENT;
  calarith_host_iso(text, f[0], f[1], f[2]);
  return CALC_OK;
}

CALC_API int32_t calarith_calc_weekday(int32_t jdn) {
  return euro_day_of_week(jdn);
}

CALC_API int32_t calarith_calc_selvine_weekday(int32_t jdn) {
  date_record r = {0, 0, 0, 0, 0, 0};
  return calarith_host_date_of_jdn(jdn, 'A', &r);
}

/* first minus second, in days: exact for any two dates (up to 2^32 - 1
 * apart), so into a double. */
CALC_API int calarith_calc_days_between(int32_t year1, int32_t month1,
                                        int32_t day1, const char *calendar1,
                                        size_t length1, int32_t year2,
                                        int32_t month2, int32_t day2,
                                        const char *calendar2, size_t length2,
                                        double *out, char *message) {
  int32_t a, b;
  if (day_number(year1, month1, day1, calendar1, length1, &a, message) !=
          CALC_OK ||
      day_number(year2, month2, day2, calendar2, length2, &b, message) !=
          CALC_OK)
    return CALC_BAD_ARGUMENT;
  *out = (double)((int64_t)a - b);
  return CALC_OK;
}

/* A date text (NUL-terminated: the parser reads up to its end) read in
 * order ("mdy", "dmy", "ymd") and calendar ('auto' reads the text's
 * letter): its day number into *out and the calendar's letter into
 * *letter_out. */
CALC_API int calarith_calc_parse(const char *text, const char *order,
                                 size_t order_length, const char *calendar,
                                 size_t length, int32_t *out, char *letter_out,
                                 char *message) {
  date_record r = {0, 0, 0, 0, 0, 0};
  int32_t order_number =
      order == NULL ? 0 : calarith_host_order(order, order_length);
  int letter;
  if (order_number < 0)
    return fail(message, "unknown order ", order, order_length,
                ": use mdy, dmy or ymd");
  if (letter_of(calendar, length, 1, &letter, message) != CALC_OK)
    return CALC_BAD_ARGUMENT;
  int32_t status = calarith_host_parse(text, order_number, letter, &r);
  if (status != CALARITH_OK) {
    fail(message, calarith_host_status_text(status), NULL, 0, NULL);
    return CALC_NOT_A_DATE;
  }
  *out = r.jdn;
  *letter_out = (char)r.calendar;
  return CALC_OK;
}

/* digits (length bytes, followed by a NUL) grouped by threes with
 * separator (one byte; NULL for a comma), into text of capacity bytes. */
CALC_API int calarith_calc_group(const char *digits, size_t length,
                                 const char *separator, size_t separator_length,
                                 char *text, size_t capacity, char *message) {
  size_t needed = calarith_host_group_capacity(digits, length);
  if (needed == 0)
    return fail(message, "not an integer: ", digits, length, NULL);
  if (separator == NULL) separator = ",", separator_length = 1;
  if (separator_length != 1)
    return fail(message, "the separator must be one byte, not ", separator,
                separator_length, NULL);
  if (needed >= capacity)
    return fail(message, "too many digits to group", NULL, 0, NULL);
  memset(text, ' ', needed);
  text[needed] = '\0';
  separate_thousands(digits, (unsigned char)separator[0], text);
  return CALC_OK;
}

CALC_API int32_t calarith_calc_timezone(void) { return get_timezone(); }
