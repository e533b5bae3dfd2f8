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
 *   calarith.year_of(jdn [, calendar]), month_of, day_of  one field
 *   calarith.from_jdn_array(int4[] [, calendar])        (years, months, days)
 *   calarith.to_jdn_array(years, months, days [, calendar])  int4[]
 *   calarith.from_jdn_rows(int4[] [, calendar])         a row each, for FROM
 *
 * days_between is SQL, in the script. */
/* postgres.h comes first, as every server module's does. */
/* clang-format off */
#include "postgres.h"

#include "access/htup_details.h"
#include "catalog/pg_type.h"
#include "fmgr.h"
#include "funcapi.h"
#include "utils/array.h"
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

/* ---- One field of a date ------------------------------------------------ */

/* The year, month or day of a day number alone: no row to make and take
 * apart, as extract(year from d) has none. */
static int32 field_of(FunctionCallInfo fcinfo, int field) {
  date_record r;
  int letter = calendar_of(PG_GETARG_TEXT_PP(1), false);
  calarith_host_date_of_jdn(PG_GETARG_INT32(0), letter, &r);
  return field == 0 ? r.year : field == 1 ? r.month : r.day;
}

PG_FUNCTION_INFO_V1(calarith_year_of);
Datum calarith_year_of(PG_FUNCTION_ARGS) {
  PG_RETURN_INT32(field_of(fcinfo, 0));
}

PG_FUNCTION_INFO_V1(calarith_month_of);
Datum calarith_month_of(PG_FUNCTION_ARGS) {
  PG_RETURN_INT32(field_of(fcinfo, 1));
}

PG_FUNCTION_INFO_V1(calarith_day_of);
Datum calarith_day_of(PG_FUNCTION_ARGS) {
  PG_RETURN_INT32(field_of(fcinfo, 2));
}

/* ---- Whole arrays --------------------------------------------------------
 *
 * int4[] of any shape in, arrays of the same shape and bounds out, through
 * the library's whole-array functions; a NULL element gives NULL there.
 * An array without NULLs is read and written in place. */

typedef struct {
  ArrayType *array;
  int n;
  int32 *values; /* the elements that are not NULL, in order */
  bool *nulls;   /* per element, or NULL when there are none */
} int4_items;

static int4_items items_of(ArrayType *array) {
  int4_items in = {array, ArrayGetNItems(ARR_NDIM(array), ARR_DIMS(array)),
                   NULL, NULL};
  if (!ARR_HASNULL(array)) {
    in.values = (int32 *)ARR_DATA_PTR(array);
  } else {
    Datum *elements;
    int count, i, k = 0;
    deconstruct_array(array, INT4OID, sizeof(int32), true, TYPALIGN_INT,
                      &elements, &in.nulls, &count);
    in.values = palloc(sizeof(int32) * (count > 0 ? count : 1));
    for (i = 0; i < count; ++i)
      if (!in.nulls[i]) in.values[k++] = DatumGetInt32(elements[i]);
    pfree(elements);
  }
  return in;
}

static int present(const int4_items *in) {
  int i, k = 0;
  if (in->nulls == NULL) return in->n;
  for (i = 0; i < in->n; ++i) k += !in->nulls[i];
  return k;
}

/* A new int4 array of like's shape and bounds without NULLs, its elements
 * to be written (ARR_DATA_PTR). */
static ArrayType *array_like(ArrayType *like, int n) {
  int ndim = ARR_NDIM(like);
  Size bytes = ARR_OVERHEAD_NONULLS(ndim) + sizeof(int32) * (Size)n;
  ArrayType *out = palloc(bytes);
  SET_VARSIZE(out, bytes);
  out->ndim = ndim;
  out->dataoffset = 0;
  out->elemtype = INT4OID;
  memcpy(ARR_DIMS(out), ARR_DIMS(like), sizeof(int) * ndim);
  memcpy(ARR_LBOUND(out), ARR_LBOUND(like), sizeof(int) * ndim);
  return out;
}

/* The same from the values of like's present elements, NULL where nulls
 * says. */
static ArrayType *array_with_nulls(ArrayType *like, const int32 *values,
                                   const bool *nulls, int n) {
  Datum *datums = palloc(sizeof(Datum) * (n > 0 ? n : 1));
  int i, k = 0;
  for (i = 0; i < n; ++i)
    datums[i] = nulls[i] ? (Datum)0 : Int32GetDatum(values[k++]);
  return construct_md_array(datums, (bool *)nulls, ARR_NDIM(like),
                            ARR_DIMS(like), ARR_LBOUND(like), INT4OID,
                            sizeof(int32), true, TYPALIGN_INT);
}

static TupleDesc result_row(FunctionCallInfo fcinfo) {
  TupleDesc desc;
  if (get_call_result_type(fcinfo, NULL, &desc) != TYPEFUNC_COMPOSITE)
    ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
                    errmsg("the result must be a row")));
  return BlessTupleDesc(desc);
}

/* from_jdn_array(jdns, calendar) -> (years, months, days), each int4[] */
PG_FUNCTION_INFO_V1(calarith_from_jdn_array);
Datum calarith_from_jdn_array(PG_FUNCTION_ARGS) {
  int4_items in = items_of(PG_GETARG_ARRAYTYPE_P(0));
  int letter = calendar_of(PG_GETARG_TEXT_PP(1), false), k;
  int m = present(&in);
  int32 *fields[3];
  Datum values[3];
  bool nulls[3] = {false, false, false};
  TupleDesc desc = result_row(fcinfo);
  ArrayType *out[3];
  /* Without NULLs the dates are written into the results themselves. */
  for (k = 0; k < 3; ++k) {
    out[k] = in.nulls ? NULL : array_like(in.array, in.n);
    fields[k] = out[k] ? (int32 *)ARR_DATA_PTR(out[k])
                       : palloc(sizeof(int32) * (m > 0 ? m : 1));
  }
  jdn_to_dates((size_t)m, letter, in.values, fields[0], fields[1], fields[2]);
  for (k = 0; k < 3; ++k)
    values[k] = PointerGetDatum(
        out[k] ? out[k]
               : array_with_nulls(in.array, fields[k], in.nulls, in.n));
  return HeapTupleGetDatum(heap_form_tuple(desc, values, nulls));
}

/* to_jdn_array(years, months, days, calendar) -> int4[]: error 22008 for
 * the first date that has no day number, as to_jdn. */
PG_FUNCTION_INFO_V1(calarith_to_jdn_array);
Datum calarith_to_jdn_array(PG_FUNCTION_ARGS) {
  static const char *const names[3] = {"years", "months", "days"};
  ArrayType *arrays[3];
  int4_items in[3];
  int letter = calendar_of(PG_GETARG_TEXT_PP(3), false), k, i, n, m;
  bool *nulls = NULL;
  int32 *fields[3], *jdns, *valid;
  for (k = 0; k < 3; ++k) {
    arrays[k] = PG_GETARG_ARRAYTYPE_P(k);
    if (ARR_NDIM(arrays[k]) != ARR_NDIM(arrays[0]) ||
        memcmp(ARR_DIMS(arrays[k]), ARR_DIMS(arrays[0]),
               sizeof(int) * ARR_NDIM(arrays[0])) != 0)
      ereport(ERROR, (errcode(ERRCODE_ARRAY_SUBSCRIPT_ERROR),
                      errmsg("%s has other dimensions than years", names[k])));
    in[k] = items_of(arrays[k]);
  }
  n = in[0].n;
  if (in[0].nulls || in[1].nulls || in[2].nulls) {
    /* A date with a NULL field is NULL; the others are converted. */
    nulls = palloc(sizeof(bool) * (n > 0 ? n : 1));
    for (i = 0; i < n; ++i)
      nulls[i] = (in[0].nulls && in[0].nulls[i]) ||
                 (in[1].nulls && in[1].nulls[i]) ||
                 (in[2].nulls && in[2].nulls[i]);
    for (k = 0; k < 3; ++k) {
      int32 *full = in[k].values;
      int from = 0, to = 0;
      fields[k] = palloc(sizeof(int32) * (n > 0 ? n : 1));
      for (i = 0; i < n; ++i) {
        bool missing = in[k].nulls && in[k].nulls[i];
        if (!nulls[i]) fields[k][to++] = full[from];
        from += !missing;
      }
    }
    for (i = 0, m = 0; i < n; ++i) m += !nulls[i];
  } else {
    for (k = 0; k < 3; ++k) fields[k] = in[k].values;
    m = n;
  }
  ArrayType *out = nulls ? NULL : array_like(arrays[0], n);
  jdns = out ? (int32 *)ARR_DATA_PTR(out)
             : palloc(sizeof(int32) * (m > 0 ? m : 1));
  valid = palloc(sizeof(int32) * (m > 0 ? m : 1));
  if (dates_to_jdn((size_t)m, letter, fields[0], fields[1], fields[2], jdns,
                   valid) != (size_t)m)
    for (i = 0; i < m; ++i)
      if (!valid[i]) {
        int32 jdn;
        bool exists;
        jdn_of_fields(fields[0][i], fields[1][i], fields[2][i], letter, &jdn,
                      &exists);
        no_such_date(fields[0][i], fields[1][i], fields[2][i], letter, exists);
      }
  PG_RETURN_ARRAYTYPE_P(out ? out
                            : array_with_nulls(arrays[0], jdns, nulls, n));
}

/* from_jdn_rows(jdns, calendar) -> SETOF (jdn, year, month, day): a row an
 * element, in order (a NULL element a row of NULLs), for FROM. */
PG_FUNCTION_INFO_V1(calarith_from_jdn_rows);
Datum calarith_from_jdn_rows(PG_FUNCTION_ARGS) {
  ReturnSetInfo *rsinfo = (ReturnSetInfo *)fcinfo->resultinfo;
  int4_items in = items_of(PG_GETARG_ARRAYTYPE_P(0));
  int letter = calendar_of(PG_GETARG_TEXT_PP(1), false), k, i, j = 0;
  int m = present(&in);
  int32 *fields[3];
  InitMaterializedSRF(fcinfo, 0);
  for (k = 0; k < 3; ++k) fields[k] = palloc(sizeof(int32) * (m > 0 ? m : 1));
  jdn_to_dates((size_t)m, letter, in.values, fields[0], fields[1], fields[2]);
  for (i = 0; i < in.n; ++i) {
    Datum values[4] = {0, 0, 0, 0};
    bool nulls[4] = {true, true, true, true};
    if (!in.nulls || !in.nulls[i]) {
      values[0] = Int32GetDatum(in.values[j]);
      for (k = 0; k < 3; ++k) values[k + 1] = Int32GetDatum(fields[k][j]);
      nulls[0] = nulls[1] = nulls[2] = nulls[3] = false;
      ++j;
    }
    tuplestore_putvalues(rsinfo->setResult, rsinfo->setDesc, values, nulls);
  }
  return (Datum)0;
}
