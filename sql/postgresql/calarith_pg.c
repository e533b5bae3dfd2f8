/* SPDX-License-Identifier: MIT */
/* calarith's functions for PostgreSQL: the C half of the extension
 * calarith (its script, calarith--1.0.sql, declares them in the schema
 * calarith).
 * Every function is a plain computation on its arguments, safe in
 * parallel workers; invalid input raises an error with the standard
 * SQLSTATE: 22008 (datetime field overflow) for a date that does not exist
 * or has no 32-bit day number, 22007 (invalid datetime format) for a text
 * that is no date, 22023 (invalid parameter value) for an unknown calendar
 * or order, 22P02 (invalid text representation) for digits that are no
 * integer.  Built on the library's static archive.
 *
 *   calarith.to_jdn(year, month, day [, calendar])      the day number
 *   calarith.try_to_jdn(year, month, day [, calendar])  or NULL
 *   calarith.is_valid(year, month, day [, calendar])    true or false
 *   calarith.from_jdn(jdn [, calendar])                 (year, month, day)
 *   calarith.weekday(jdn)                               0 Sunday - 6 Saturday
 *   calarith.selvine_weekday(jdn)                       1-5, 0 intercalary
 *   calarith.parse(text [, order [, calendar]])         (y, m, d, cal, jdn)
 *   calarith."group"(digits [, separator])              '1,234,567'
 *   calarith.jdn_of(date), calarith.date_of(jdn)        to and from date
 *   calarith.timezone_offset()                          seconds west of UTC
 *
 * days_between is SQL, in the script. */
/* postgres.h comes first, as every server module's does. */
/* clang-format off */
#include "postgres.h"

#include "access/htup_details.h"
#include "fmgr.h"
#include "funcapi.h"
#include "utils/builtins.h"
#include "utils/date.h"
#include "utils/datetime.h"
#include "mb/pg_wchar.h"
/* clang-format on */

#include "calarith.h"
#include "calarith_host.h"

PG_MODULE_MAGIC;

/* An argument as a message quotes it: whole up to QUOTED_BYTES bytes, else
 * its first characters that fit and "...", so that a long input makes a
 * message of a readable length, in the client's and in the server's log. */
#define QUOTED_BYTES 60
static const char *quoted(const char *text) {
  int length = (int)strlen(text), cut;
  char *out;
  if (length <= QUOTED_BYTES) return text;
  cut = pg_mbcliplen(text, length, QUOTED_BYTES);
  out = palloc(cut + 4);
  memcpy(out, text, cut);
  memcpy(out + cut, "...", 4);
  return out;
}

/* A calendar argument: a letter (G, J, A) or a name (gregorian, julian,
 * selvine), in any letter case; with allow_auto also auto or ?. */
static int calendar_of(text *t, bool allow_auto) {
  int letter =
      calarith_host_calendar(VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t), allow_auto);
  if (letter == 0)
    ereport(ERROR,
            (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
             errmsg("unknown calendar \"%s\"", quoted(text_to_cstring(t))),
             errhint("%s.", allow_auto ? CALARITH_HOST_CALENDARS_AUTO
                                       : CALARITH_HOST_CALENDARS)));
  return letter;
}

/* The day number of a date, or false when it has none; *exists tells a
 * date with no 32-bit day number from one that does not exist.  Only a
 * failure takes the second look. */
static bool jdn_of_fields(int32 year, int32 month, int32 day, int letter,
                          int32 *jdn, bool *exists) {
  int outcome = calarith_host_jdn_of_date(year, month, day, letter, jdn);
  *exists = outcome != CALARITH_HOST_NO_SUCH_DATE;
  return outcome == CALARITH_HOST_OK;
}

static void no_such_date(int32 year, int32 month, int32 day, int letter,
                         bool exists) {
  char message[CALARITH_HOST_DATE_MESSAGE_SIZE];
  calarith_host_date_failure(
      message, exists ? CALARITH_HOST_OUT_OF_RANGE : CALARITH_HOST_NO_SUCH_DATE,
      letter, year, month, day);
  ereport(ERROR,
          (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW), errmsg("%s", message)));
}

PG_FUNCTION_INFO_V1(calarith_to_jdn);
Datum calarith_to_jdn(PG_FUNCTION_ARGS) {
  int32 year = PG_GETARG_INT32(0), month = PG_GETARG_INT32(1),
        day = PG_GETARG_INT32(2), jdn;
  int letter = calendar_of(PG_GETARG_TEXT_PP(3), false);
  bool exists;
  if (!jdn_of_fields(year, month, day, letter, &jdn, &exists))
    no_such_date(year, month, day, letter, exists);
  PG_RETURN_INT32(jdn);
}

/* The same, NULL for a date that does not exist or has no day number. */
PG_FUNCTION_INFO_V1(calarith_try_to_jdn);
Datum calarith_try_to_jdn(PG_FUNCTION_ARGS) {
  int32 jdn;
  bool exists;
  int letter = calendar_of(PG_GETARG_TEXT_PP(3), false);
  if (!jdn_of_fields(PG_GETARG_INT32(0), PG_GETARG_INT32(1), PG_GETARG_INT32(2),
                     letter, &jdn, &exists))
    PG_RETURN_NULL();
  PG_RETURN_INT32(jdn);
}

PG_FUNCTION_INFO_V1(calarith_is_valid);
Datum calarith_is_valid(PG_FUNCTION_ARGS) {
  int32 jdn;
  bool exists;
  int letter = calendar_of(PG_GETARG_TEXT_PP(3), false);
  PG_RETURN_BOOL(jdn_of_fields(PG_GETARG_INT32(0), PG_GETARG_INT32(1),
                               PG_GETARG_INT32(2), letter, &jdn, &exists));
}

/* What a call site keeps for every row of a query (in fn_extra, in its
 * memory context): the descriptor of the function's row type, made once
 * instead of once a row, and the calendar letters as text values. */
typedef struct {
  TupleDesc desc;
  Datum letters[3]; /* 'G', 'J', 'A' */
} row_cache;

static row_cache *row_cache_of(FunctionCallInfo fcinfo) {
  FmgrInfo *flinfo = fcinfo->flinfo;
  if (flinfo->fn_extra == NULL) {
    MemoryContext caller = MemoryContextSwitchTo(flinfo->fn_mcxt);
    row_cache *cache = palloc(sizeof *cache);
    TupleDesc desc;
    if (get_call_result_type(fcinfo, NULL, &desc) != TYPEFUNC_COMPOSITE)
      ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
                      errmsg("the result must be a row")));
    cache->desc = BlessTupleDesc(CreateTupleDescCopy(desc));
    cache->letters[0] = PointerGetDatum(cstring_to_text("G"));
    cache->letters[1] = PointerGetDatum(cstring_to_text("J"));
    cache->letters[2] = PointerGetDatum(cstring_to_text("A"));
    MemoryContextSwitchTo(caller);
    flinfo->fn_extra = cache;
  }
  return (row_cache *)flinfo->fn_extra;
}

/* The row of a date: year, month, day, then as many of its calendar
 * letter and day number as the row type has (version 1.0's from_jdn has
 * neither, 1.1's date_parts the letter, parsed_date both). */
static Datum date_row(FunctionCallInfo fcinfo, const date_record *r) {
  row_cache *cache = row_cache_of(fcinfo);
  Datum values[5];
  bool nulls[5] = {false, false, false, false, false};
  int n = cache->desc->natts < 5 ? cache->desc->natts : 5;
  values[0] = Int32GetDatum(r->year);
  values[1] = Int32GetDatum(r->month);
  values[2] = Int32GetDatum(r->day);
  if (n > 3)
    values[3] = cache->letters[r->calendar == 'J'   ? 1
                               : r->calendar == 'A' ? 2
                                                    : 0];
  if (n > 4) values[4] = Int32GetDatum(r->jdn);
  return HeapTupleGetDatum(heap_form_tuple(cache->desc, values, nulls));
}

PG_FUNCTION_INFO_V1(calarith_from_jdn);
Datum calarith_from_jdn(PG_FUNCTION_ARGS) {
  date_record r;
  int letter = calendar_of(PG_GETARG_TEXT_PP(1), false);
  calarith_host_date_of_jdn(PG_GETARG_INT32(0), letter, &r);
  return date_row(fcinfo, &r);
}

PG_FUNCTION_INFO_V1(calarith_weekday);
Datum calarith_weekday(PG_FUNCTION_ARGS) {
  PG_RETURN_INT32(euro_day_of_week(PG_GETARG_INT32(0)));
}

PG_FUNCTION_INFO_V1(calarith_selvine_weekday);
Datum calarith_selvine_weekday(PG_FUNCTION_ARGS) {
  date_record r;
  PG_RETURN_INT32(calarith_host_date_of_jdn(PG_GETARG_INT32(0), 'A', &r));
}

/* parse(text, order, calendar) -> (year, month, day, calendar, jdn) */
PG_FUNCTION_INFO_V1(calarith_parse);
Datum calarith_parse(PG_FUNCTION_ARGS) {
  char *input = text_to_cstring(PG_GETARG_TEXT_PP(0));
  char *order_text = text_to_cstring(PG_GETARG_TEXT_PP(1));
  int letter = calendar_of(PG_GETARG_TEXT_PP(2), true), order;
  date_record r = {0, 0, 0, 0, 0, 0};
  int32 status;
  order = calarith_host_order(order_text, strlen(order_text));
  /* The library's own numbers are orders too. */
  if (order < 0 && order_text[0] >= '0' && order_text[0] <= '2' &&
      order_text[1] == '\0')
    order = order_text[0] - '0';
  if (order < 0)
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("unknown order \"%s\"", quoted(order_text)),
                    errhint("Use mdy, dmy or ymd (or 0, 1, 2).")));
  status = calarith_host_parse(input, order, letter, &r);
  switch (status) {
    case CALARITH_OK:
      break;
    case CALARITH_ERR_EURO_DATE:
    case CALARITH_ERR_SELVINE_DATE:
    case CALARITH_ERR_TOO_LARGE:
      ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                      errmsg("%s: \"%s\"", calarith_host_status_text(status),
                             quoted(input))));
      break;
    default:
      ereport(ERROR, (errcode(ERRCODE_INVALID_DATETIME_FORMAT),
                      errmsg("%s: \"%s\"", calarith_host_status_text(status),
                             quoted(input))));
  }
  return date_row(fcinfo, &r);
}

PG_FUNCTION_INFO_V1(calarith_group);
Datum calarith_group(PG_FUNCTION_ARGS) {
  char *digits = text_to_cstring(PG_GETARG_TEXT_PP(0));
  char *separator = text_to_cstring(PG_GETARG_TEXT_PP(1));
  size_t capacity = calarith_host_group_capacity(digits, strlen(digits));
  char *buffer;
  if (capacity == 0)
    ereport(ERROR, (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION),
                    errmsg("not an integer: \"%s\"", quoted(digits))));
  if (strlen(separator) != 1)
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("the separator must be one byte, not \"%s\"",
                           quoted(separator))));
  buffer = palloc(capacity + 1);
  memset(buffer, ' ', capacity);
  buffer[capacity] = '\0';
  separate_thousands(digits, (unsigned char)separator[0], buffer);
  PG_RETURN_TEXT_P(cstring_to_text(buffer));
}

/* PostgreSQL's date counts days from 2000-01-01, day 2451545. */
PG_FUNCTION_INFO_V1(calarith_jdn_of);
Datum calarith_jdn_of(PG_FUNCTION_ARGS) {
  DateADT d = PG_GETARG_DATEADT(0);
  if (DATE_NOT_FINITE(d))
    ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                    errmsg("an infinite date has no day number")));
  PG_RETURN_INT32(d + POSTGRES_EPOCH_JDATE);
}

PG_FUNCTION_INFO_V1(calarith_date_of);
Datum calarith_date_of(PG_FUNCTION_ARGS) {
  int32 jdn = PG_GETARG_INT32(0);
  int64 d = (int64)jdn - POSTGRES_EPOCH_JDATE;
  if (!IS_VALID_DATE(d))
    ereport(ERROR, (errcode(ERRCODE_DATETIME_FIELD_OVERFLOW),
                    errmsg("day %d is outside the range of type date", jdn)));
  PG_RETURN_DATEADT((DateADT)d);
}

PG_FUNCTION_INFO_V1(calarith_timezone_offset);
Datum calarith_timezone_offset(PG_FUNCTION_ARGS) {
  PG_RETURN_INT32(get_timezone());
}
