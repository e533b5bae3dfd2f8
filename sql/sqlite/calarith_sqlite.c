/* SPDX-License-Identifier: MIT */
/* calarith's functions for SQLite, as a loadable extension
 * (.load calarith_sqlite, or sqlite3_load_extension), entry point
 * sqlite3_calarith_init.  Every function but calarith_timezone_offset is
 * deterministic and innocuous.
 *
 * Arguments: NULL in any argument gives NULL.  Numbers must be integers (an
 * SQLite INTEGER, or a REAL with no fractional part, as 2003.0); a TEXT or
 * BLOB where a number belongs, or a REAL with a fraction, is an error, not
 * a silent 0.  Calendars are text: 'G' (the default), 'J', 'A', or their
 * names 'gregorian', 'julian', 'selvine', in any letter case.  Errors go
 * through sqlite3_result_error with the library's meaning and the value. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "calarith.h"

/* Reads argument i as a 32-bit integer: 1, 0 for NULL (the result is then
 * NULL), or -1 after reporting the error. */
static int int32_arg(sqlite3_context *ctx, sqlite3_value **argv, int i,
                     const char *what, int32_t *out) {
  char message[160];
  switch (sqlite3_value_type(argv[i])) {
    case SQLITE_NULL:
      sqlite3_result_null(ctx);
      return 0;
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_value_int64(argv[i]);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        *out = (int32_t)v;
        return 1;
      }
      snprintf(message, sizeof message, "%s: %s %lld does not fit in 32 bits",
               (const char *)sqlite3_user_data(ctx), what, (long long)v);
      break;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_value_double(argv[i]);
      if (v >= INT32_MIN && v <= INT32_MAX && v == (double)(int32_t)v) {
        *out = (int32_t)v;
        return 1;
      }
      snprintf(message, sizeof message, "%s: %s %.17g is not a 32-bit integer",
               (const char *)sqlite3_user_data(ctx), what, v);
      break;
    }
    default:
      snprintf(message, sizeof message, "%s: %s must be an integer, not %s",
               (const char *)sqlite3_user_data(ctx), what,
               sqlite3_value_type(argv[i]) == SQLITE_TEXT ? "text" : "a blob");
  }
  sqlite3_result_error(ctx, message, -1);
  return -1;
}

/* The calendar of argument i, or 'G' when there is none: the letter, 0 for
 * NULL, -1 after an error. */
static int calendar_arg(sqlite3_context *ctx, int argc, sqlite3_value **argv,
                        int i) {
  static const struct {
    const char *name;
    int letter;
  } names[] = {{"g", 'G'},         {"j", 'J'},      {"a", 'A'},
               {"gregorian", 'G'}, {"julian", 'J'}, {"selvine", 'A'}};
  char message[160];
  if (i >= argc) return 'G';
  if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return 0;
  }
  const char *text = (const char *)sqlite3_value_text(argv[i]);
  if (text != NULL && sqlite3_value_type(argv[i]) == SQLITE_TEXT)
    for (size_t k = 0; k < sizeof names / sizeof names[0]; ++k)
      if (sqlite3_stricmp(text, names[k].name) == 0) return names[k].letter;
  snprintf(message, sizeof message,
           "%s: unknown calendar '%.40s' (G, J, A or their names)",
           (const char *)sqlite3_user_data(ctx), text ? text : "");
  sqlite3_result_error(ctx, message, -1);
  return -1;
}

static const char *calendar_name(int letter) {
  return letter == 'J' ? "Julian" : letter == 'A' ? "selvine" : "Gregorian";
}

/* The date of arguments 0-2 (year, month, day) in the calendar of
 * argument 3, converted to its day number in r: 1, or 0 when the result is
 * already set (NULL, or an error). */
static int converted_date_args(sqlite3_context *ctx, int argc,
                               sqlite3_value **argv, date_record *r) {
  static const char *const what[3] = {"year", "month", "day"};
  int32_t f[3];
  for (int i = 0; i < 3; ++i)
    if (int32_arg(ctx, argv, i, what[i], &f[i]) != 1) return 0;
  int letter = calendar_arg(ctx, argc, argv, 3);
  if (letter <= 0) return 0;
  date_record d = {f[0], f[1], f[2], letter, 0, 0};
  *r = d;
  if (letter == 'A')
    selvine_date_to_jdn(r);
  else
    euro_date_to_jdn(r);
  return 1;
}

/* calarith_to_jdn(year, month, day [, calendar]) */
static void to_jdn(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  if (!converted_date_args(ctx, argc, argv, &r)) return;
  if (!r.valid) {
    char message[160];
    snprintf(message, sizeof message,
             "calarith_to_jdn: no %s date %ld-%02ld-%02ld with a 32-bit day "
             "number",
             calendar_name(r.calendar), (long)r.year, (long)r.month,
             (long)r.day);
    sqlite3_result_error(ctx, message, -1);
    return;
  }
  sqlite3_result_int(ctx, r.jdn);
}

/* calarith_is_valid(year, month, day [, calendar]): 1 or 0 */
static void is_valid(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  if (converted_date_args(ctx, argc, argv, &r))
    sqlite3_result_int(ctx, r.valid);
}

/* The date of argument 0, a day number, in the calendar of argument 1. */
static int date_arg(sqlite3_context *ctx, int argc, sqlite3_value **argv,
                    date_record *r) {
  int32_t jdn;
  if (int32_arg(ctx, argv, 0, "jdn", &jdn) != 1) return 0;
  int letter = calendar_arg(ctx, argc, argv, 1);
  if (letter <= 0) return 0;
  r->jdn = jdn;
  if (letter == 'A') {
    r->calendar = 'G';
    jdn_to_selvine_date(r);
  } else {
    r->calendar = letter;
    jdn_to_euro_date(r);
  }
  return 1;
}

/* calarith_date(jdn [, calendar]): the ISO form, YYYY-MM-DD, at least four
 * year digits and '-' before negative years; formatted by hand, which
 * costs a tenth of snprintf's time. */
static void date(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  date_record r;
  char text[24], *end = text + sizeof text, *p = end;
  if (!date_arg(ctx, argc, argv, &r)) return;
  *--p = (char)('0' + r.day % 10);
  *--p = (char)('0' + r.day / 10);
  *--p = '-';
  *--p = (char)('0' + r.month % 10);
  *--p = (char)('0' + r.month / 10);
  *--p = '-';
  uint32_t year = r.year < 0 ? 0u - (uint32_t)r.year : (uint32_t)r.year;
  for (int width = 0; width < 4 || year != 0; ++width) {
    *--p = (char)('0' + year % 10);
    year /= 10;
  }
  if (r.year < 0) *--p = '-';
  sqlite3_result_text(ctx, p, (int)(end - p), SQLITE_TRANSIENT);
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
  (void)argc;
  if (int32_arg(ctx, argv, 0, "jdn", &jdn) == 1)
    sqlite3_result_int(ctx, euro_day_of_week(jdn));
}

/* calarith_selvine_weekday(jdn): 1 .. 5, 0 on the intercalary day */
static void selvine_weekday(sqlite3_context *ctx, int argc,
                            sqlite3_value **argv) {
  int32_t jdn;
  (void)argc;
  if (int32_arg(ctx, argv, 0, "jdn", &jdn) != 1) return;
  date_record r = {0, 0, 0, 'G', jdn, 0};
  sqlite3_result_int(ctx, jdn_to_selvine_date(&r));
}

/* calarith_parse(text [, order [, calendar]]): the day number of the date
 * that the text names, by the library's parser; order 'mdy' (the default),
 * 'dmy' or 'ymd', calendar also 'auto' (the letter in the text). */
static void parse(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  static const char *const orders[3] = {"mdy", "dmy", "ymd"};
  char message[200];
  int order = 0, letter = 'G';
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_error(ctx, "calarith_parse: the date must be text", -1);
    return;
  }
  const char *text = (const char *)sqlite3_value_text(argv[0]);
  if (argc > 1) {
    const char *o = (const char *)sqlite3_value_text(argv[1]);
    for (order = 0; order < 3 && sqlite3_stricmp(o, orders[order]) != 0;)
      ++order;
    if (order == 3) {
      snprintf(message, sizeof message,
               "calarith_parse: unknown order '%.40s' (mdy, dmy or ymd)", o);
      sqlite3_result_error(ctx, message, -1);
      return;
    }
  }
  if (argc > 2) {
    const char *c = (const char *)sqlite3_value_text(argv[2]);
    if (sqlite3_stricmp(c, "auto") == 0)
      letter = '?';
    else if ((letter = calendar_arg(ctx, argc, argv, 2)) <= 0)
      return;
  }
  date_record r = {0, 0, 0, 0, 0, 0};
  int32_t status = str_to_date(text, order, &r, letter);
  if (status == 0 && r.calendar == 'A') selvine_date_to_jdn(&r);
  if (status != 0) {
    static const char *const meaning[] = {
        "",
        "not the form of a date",
        "no such Gregorian or Julian date",
        "the calendar letter is none of G, J, A",
        "",
        "a number above 5800000",
        "no such selvine date"};
    snprintf(message, sizeof message, "calarith_parse: %s: '%.60s'",
             meaning[-status], text);
    sqlite3_result_error(ctx, message, -1);
    return;
  }
  sqlite3_result_int(ctx, r.jdn);
}

/* calarith_group(digits [, separator]) */
static void group(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  char message[160];
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
  const char *digits = (const char *)sqlite3_value_text(argv[0]);
  const char *sep = argc > 1 ? (const char *)sqlite3_value_text(argv[1]) : ",";
  size_t n = strlen(digits);
  const char *body = digits[0] == '-' ? digits + 1 : digits;
  int ok = *body != '\0' && strlen(sep) == 1;
  for (const char *p = body; ok && *p; ++p) ok = *p >= '0' && *p <= '9';
  if (!ok) {
    snprintf(message, sizeof message,
             "calarith_group: not an integer '%.40s' or a separator of one "
             "byte",
             digits);
    sqlite3_result_error(ctx, message, -1);
    return;
  }
  size_t capacity = n + strlen(body) / 3 + 1;
  char *buffer = sqlite3_malloc64(capacity + 1);
  if (buffer == NULL) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  memset(buffer, ' ', capacity);
  buffer[capacity] = '\0';
  separate_thousands(digits, (unsigned char)sep[0], buffer);
  sqlite3_result_text(ctx, buffer, -1, sqlite3_free);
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
