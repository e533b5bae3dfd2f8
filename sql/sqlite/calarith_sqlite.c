/* SPDX-License-Identifier: MIT */
/* calarith's functions for SQLite, as a loadable extension: the module
 * calarith.so (lib/sqlite/ of a tree), loaded by ".load
 * /path/to/calarith" in the shell or sqlite3_load_extension, entry point
 * sqlite3_calarith_init.  Every function but calarith_timezone_offset is
 * deterministic and innocuous.
 *
 *   calarith_to_jdn(year, month, day [, calendar])    the day number
 *   calarith_is_valid(year, month, day [, calendar])  1 or 0
 *   calarith_date(jdn [, calendar])                   the ISO date
 *   calarith_year, calarith_month, calarith_day (jdn [, calendar])
 *   calarith_weekday(jdn)                             0 Sunday - 6 Saturday
 *   calarith_selvine_weekday(jdn)                     1-5, 0 intercalary
 *   calarith_parse(text [, order [, calendar]])       the day number
 *   calarith_group(digits [, separator])              '1,234,567'
 *   calarith_timezone_offset()                        seconds west of UTC
 *
 * Arguments: NULL in any argument gives NULL.  Numbers must be integers: an
 * SQLite INTEGER, a REAL with no fractional part (2003.0), or TEXT that
 * SQLite reads as one of those ('2003', as .import leaves numbers); other
 * text, a BLOB, or a REAL with a fraction is an error, not a silent 0.
 * Calendars are text: 'G' (the default), 'J', 'A', or their names
 * 'gregorian', 'julian', 'selvine', in any letter case; calarith_parse also
 * takes 'auto' or '?'.  Errors go through sqlite3_result_error and name the
 * function, the argument and the value; a date that does not exist and one
 * outside the 32-bit day numbers have a message each. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "calarith.h"
#include "calarith_host.h"

/* NULL in any argument gives NULL, as SQLite's own functions do: true
 * when the result is so set. */
static int any_null(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return 1;
    }
  return 0;
}

static const char *function_name(sqlite3_context *ctx) {
  return (const char *)sqlite3_user_data(ctx);
}

/* Sets the result to the error "FUNCTION: " and the formatted text: every
 * message of the module names the function that gives it.  Returns 0, for
 * the callers that report failure so. */
static int fail(sqlite3_context *ctx, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
static int fail(sqlite3_context *ctx, const char *format, ...) {
  char message[200];
  int n = snprintf(message, sizeof message, "%s: ", function_name(ctx));
  va_list args;
  va_start(args, format);
  vsnprintf(message + n, sizeof message - (size_t)n, format, args);
  va_end(args);
  sqlite3_result_error(ctx, message, -1);
  return 0;
}

/* Reads argument i, not NULL, as a 32-bit integer: an INTEGER, a REAL with
 * no fraction, or TEXT that SQLite reads as one of those (as its date
 * functions read numbers that .import left as text).  1, or 0 after
 * reporting the error, which names the function and the argument. */
static int int32_arg(sqlite3_context *ctx, sqlite3_value **argv, int i,
                     const char *what, int32_t *out) {
  int type = sqlite3_value_type(argv[i]);
  if (type == SQLITE_TEXT) type = sqlite3_value_numeric_type(argv[i]);
  switch (type) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_value_int64(argv[i]);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        *out = (int32_t)v;
        return 1;
      }
      return fail(ctx, "%s %lld does not fit in 32 bits", what, (long long)v);
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_value_double(argv[i]);
      if (v >= INT32_MIN && v <= INT32_MAX && v == (double)(int32_t)v) {
        *out = (int32_t)v;
        return 1;
      }
      return fail(ctx, "%s %.17g is not a 32-bit integer", what, v);
    }
    case SQLITE_TEXT:
      return fail(ctx, "%s must be an integer, not the text '%.40s'", what,
                  (const char *)sqlite3_value_text(argv[i]));
    default:
      return fail(ctx, "%s must be an integer, not a blob", what);
  }
}

/* The calendar of argument i, not NULL, or 'G' when there is none: the
 * letter (with allow_auto also '?'), or 0 after reporting the error.  Only
 * TEXT is a calendar: the type is tested before any conversion. */
static int calendar_arg(sqlite3_context *ctx, int argc, sqlite3_value **argv,
                        int i, int allow_auto) {
  if (i >= argc) return 'G';
  if (sqlite3_value_type(argv[i]) != SQLITE_TEXT)
    return fail(
        ctx, "the calendar must be text, not %s",
        sqlite3_value_type(argv[i]) == SQLITE_BLOB ? "a blob" : "a number");
  const char *text = (const char *)sqlite3_value_text(argv[i]);
  int letter = calarith_host_calendar(
      text, (size_t)sqlite3_value_bytes(argv[i]), allow_auto);
  if (letter != 0) return letter;
  return fail(
      ctx, "unknown calendar '%.40s': %s", text,
      allow_auto ? CALARITH_HOST_CALENDARS_AUTO : CALARITH_HOST_CALENDARS);
}

/* The date of arguments 0-2 (year, month, day) in the calendar of
 * argument 3: its outcome (CALARITH_HOST_OK and the rest) and day number,
 * or -1 when the result is already set (NULL, or an error). */
static int date_args(sqlite3_context *ctx, int argc, sqlite3_value **argv,
                     date_record *r) {
  static const char *const what[3] = {"the year", "the month", "the day"};
  int32_t f[3];
  if (any_null(ctx, argc, argv)) return -1;
  for (int i = 0; i < 3; ++i)
    if (!int32_arg(ctx, argv, i, what[i], &f[i])) return -1;
  int letter = calendar_arg(ctx, argc, argv, 3, 0);
  if (letter == 0) return -1;
  r->year = f[0], r->month = f[1], r->day = f[2], r->calendar = letter;
  return calarith_host_jdn_of_date(f[0], f[1], f[2], letter, &r->jdn);
}

/* calarith_to_jdn(year, month, day [, calendar]) */
static void to_jdn(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r = {0, 0, 0, 0, 0, 0};
  int outcome = date_args(ctx, argc, argv, &r);
  if (outcome == CALARITH_HOST_OK) {
    sqlite3_result_int(ctx, r.jdn);
  } else if (outcome > 0) {
    char failure[CALARITH_HOST_DATE_MESSAGE_SIZE];
    calarith_host_date_failure(failure, outcome, r.calendar, r.year, r.month,
                               r.day);
    fail(ctx, "%s", failure);
  }
}

/* calarith_is_valid(year, month, day [, calendar]): 1 or 0 */
static void is_valid(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r = {0, 0, 0, 0, 0, 0};
  int outcome = date_args(ctx, argc, argv, &r);
  if (outcome >= 0) sqlite3_result_int(ctx, outcome == CALARITH_HOST_OK);
}

/* The date of argument 0, a day number, in the calendar of argument 1. */
static int date_arg(sqlite3_context *ctx, int argc, sqlite3_value **argv,
                    date_record *r) {
  int32_t jdn;
  if (any_null(ctx, argc, argv) || !int32_arg(ctx, argv, 0, "the jdn", &jdn))
    return 0;
  int letter = calendar_arg(ctx, argc, argv, 1, 0);
  if (letter == 0) return 0;
  calarith_host_date_of_jdn(jdn, letter, r);
  return 1;
}

/* calarith_date(jdn [, calendar]): the ISO form, YYYY-MM-DD, at least four
 * year digits and '-' before negative years. */
static void date(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  char text[CALARITH_HOST_ISO_SIZE];
  if (!date_arg(ctx, argc, argv, &r)) return;
  size_t length = calarith_host_iso(text, r.year, r.month, r.day);
  sqlite3_result_text(ctx, text, (int)length, SQLITE_TRANSIENT);
}

/* calarith_year, calarith_month, calarith_day (jdn [, calendar]) */
static void year(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  if (date_arg(ctx, argc, argv, &r)) sqlite3_result_int(ctx, r.year);
}
static void month(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  if (date_arg(ctx, argc, argv, &r)) sqlite3_result_int(ctx, r.month);
}
static void day(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  if (date_arg(ctx, argc, argv, &r)) sqlite3_result_int(ctx, r.day);
}

/* calarith_weekday(jdn): 0 Sunday .. 6 Saturday */
static void weekday(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  int32_t jdn;
  if (!any_null(ctx, argc, argv) && int32_arg(ctx, argv, 0, "the jdn", &jdn))
    sqlite3_result_int(ctx, euro_day_of_week(jdn));
}

/* calarith_selvine_weekday(jdn): 1 .. 5, 0 on the intercalary day */
static void selvine_weekday(sqlite3_context *ctx, int argc,
                            sqlite3_value **argv) {
  int32_t jdn;
  date_record r;
  if (!any_null(ctx, argc, argv) && int32_arg(ctx, argv, 0, "the jdn", &jdn))
    sqlite3_result_int(ctx, calarith_host_date_of_jdn(jdn, 'A', &r));
}

/* Argument i, not NULL, as text: the text and its length, or NULL after
 * reporting the error. */
static const char *text_arg(sqlite3_context *ctx, sqlite3_value **argv, int i,
                            const char *what, size_t *length) {
  if (sqlite3_value_type(argv[i]) != SQLITE_TEXT) {
    fail(ctx, "%s must be text, not %s", what,
         sqlite3_value_type(argv[i]) == SQLITE_BLOB ? "a blob" : "a number");
    return NULL;
  }
  const char *text = (const char *)sqlite3_value_text(argv[i]);
  *length = (size_t)sqlite3_value_bytes(argv[i]);
  return text;
}

/* calarith_parse(text [, order [, calendar]]): the day number of the date
 * that the text names, by the library's parser; order 'mdy' (the default),
 * 'dmy' or 'ymd', calendar also 'auto' or '?' (the letter in the text). */
static void parse(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  size_t length;
  int32_t order = 0;
  if (any_null(ctx, argc, argv)) return;
  const char *text = text_arg(ctx, argv, 0, "the date", &length);
  if (text == NULL) return;
  if (argc > 1) {
    size_t order_length;
    const char *o = text_arg(ctx, argv, 1, "the order", &order_length);
    if (o == NULL) return;
    if ((order = calarith_host_order(o, order_length)) < 0) {
      fail(ctx, "unknown order '%.40s': use mdy, dmy or ymd", o);
      return;
    }
  }
  int letter = calendar_arg(ctx, argc, argv, 2, 1);
  if (letter == 0) return;
  date_record r = {0, 0, 0, 0, 0, 0};
  /* A NUL inside the text would end the library's C string before it. */
  int32_t status = strlen(text) == length
                       ? calarith_host_parse(text, order, letter, &r)
                       : CALARITH_ERR_FORM;
  if (status != CALARITH_OK) {
    fail(ctx, "%s: '%.60s'", calarith_host_status_text(status), text);
    return;
  }
  sqlite3_result_int(ctx, r.jdn);
}

/* calarith_group(digits [, separator]) */
static void group(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  size_t length, separator_length = 1;
  if (any_null(ctx, argc, argv)) return;
  const char *digits = text_arg(ctx, argv, 0, "the digits", &length);
  if (digits == NULL) return;
  const char *separator = ",";
  if (argc > 1 && (separator = text_arg(ctx, argv, 1, "the separator",
                                        &separator_length)) == NULL)
    return;
  size_t capacity = strlen(digits) == length
                        ? calarith_host_group_capacity(digits, length)
                        : 0;
  if (capacity == 0) {
    fail(ctx, "the digits are not an integer: '%.40s'", digits);
    return;
  }
  if (separator_length != 1) {
    fail(ctx, "the separator must be one byte, not '%.40s'", separator);
    return;
  }
  char *buffer = sqlite3_malloc64(capacity + 1);
  if (buffer == NULL) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  memset(buffer, ' ', capacity);
  buffer[capacity] = '\0';
  separate_thousands(digits, (unsigned char)separator[0], buffer);
  sqlite3_result_text(ctx, buffer, (int)capacity, sqlite3_free);
}

/* calarith_timezone_offset(): seconds west of UTC of local standard time */
static void timezone_offset(sqlite3_context *ctx, int argc,
                            sqlite3_value **argv) {
  (void)argc, (void)argv;
  sqlite3_result_int(ctx, get_timezone());
}

#ifdef _WIN32
__declspec(dllexport)
#endif
    int sqlite3_calarith_init(sqlite3 *db, char **error,
                              const sqlite3_api_routines *api) {
  /* The library's functions, as the SQL functions offer them (through the
   * host layer): euro_date_to_jdn, selvine_date_to_jdn: calarith_to_jdn;
   * selvine_date_is_valid: calarith_is_valid; jdn_to_euro_date,
   * jdn_to_selvine_date: calarith_date, _year, _month, _day;
   * euro_day_of_week: calarith_weekday; str_to_date: calarith_parse;
   * separate_thousands: calarith_group; get_timezone:
   * calarith_timezone_offset.
   * days_elapsed not offered: a difference of two calarith_to_jdn values.
   * jdn_to_dates, jdn_to_dates_mixed, dates_to_jdn, dates_to_jdn_mixed and
   * euro_days_of_week not offered: a scalar SQL function sees one row. */
  static const struct {
    const char *name;
    int min_args, max_args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
  } functions[] = {
      {"calarith_to_jdn", 3, 4, to_jdn},
      {"calarith_is_valid", 3, 4, is_valid},
      {"calarith_date", 1, 2, date},
      {"calarith_year", 1, 2, year},
      {"calarith_month", 1, 2, month},
      {"calarith_day", 1, 2, day},
      {"calarith_weekday", 1, 1, weekday},
      {"calarith_selvine_weekday", 1, 1, selvine_weekday},
      {"calarith_parse", 1, 3, parse},
      {"calarith_group", 1, 2, group},
      {"calarith_timezone_offset", 0, 0, timezone_offset},
  };
  SQLITE_EXTENSION_INIT2(api);
  (void)error;
  for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
    int flags = SQLITE_UTF8;
    if (functions[i].fn != timezone_offset)
      flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (int n = functions[i].min_args; n <= functions[i].max_args; ++n) {
      int rc = sqlite3_create_function_v2(db, functions[i].name, n, flags,
                                          (void *)functions[i].name,
                                          functions[i].fn, NULL, NULL, NULL);
      if (rc != SQLITE_OK) return rc;
    }
  }
  return SQLITE_OK;
}
