/* SPDX-License-Identifier: MIT */
/* The WebAssembly module's own part: the library's functions are exported
 * as they are, and beside them the host layer, which JavaScript cannot
 * include, as functions over the module's one exchange area.  JavaScript
 * writes a call's arguments there, calls, and reads the answer back; the
 * module allocates nothing. */
#include <stddef.h>
#include <stdint.h>

#include "calarith.h"
#include "calarith_host.h"

/* Elements of each array in one whole-array call. */
#define PIECE 16384
/* Bytes of text: a parser's input, the digits and grouping of group. */
#define TEXT_SIZE 65536

static struct {
  date_record record;
  int32_t status;
  int32_t arrays[5][PIECE];
  char text[TEXT_SIZE];
} area;

#define EXPORT(name) __attribute__((export_name(#name))) name

/* Where the exchange area's parts are, and how large. */
date_record *EXPORT(calarith_js_record)(void) { return &area.record; }
int32_t *EXPORT(calarith_js_status)(void) { return &area.status; }
int32_t *EXPORT(calarith_js_arrays)(void) { return &area.arrays[0][0]; }
int32_t EXPORT(calarith_js_piece)(void) { return PIECE; }
char *EXPORT(calarith_js_text)(void) { return area.text; }
int32_t EXPORT(calarith_js_text_size)(void) { return TEXT_SIZE; }

/* The letter of the calendar spelt by the length bytes of text, 0 for no
 * calendar. */
int32_t EXPORT(calarith_js_calendar)(int32_t length, int32_t allow_auto) {
  if (length < 0 || length > TEXT_SIZE) return 0;
  return calarith_host_calendar(area.text, (size_t)length, allow_auto);
}

/* The day number of a date, 0 when it has none; status tells which:
 * CALARITH_HOST_OK, CALARITH_HOST_NO_SUCH_DATE or
 * CALARITH_HOST_OUT_OF_RANGE.  One call and, only for a result of 0, one
 * read of the status. */
int32_t EXPORT(calarith_js_jdn_of_date)(int32_t year, int32_t month,
                                        int32_t day, int32_t letter) {
  int32_t jdn = 0;
  area.status = calarith_host_jdn_of_date(year, month, day, letter, &jdn);
  return area.status == CALARITH_HOST_OK ? jdn : 0;
}

/* The date of a day number into record; the weekday (selvine for 'A'). */
int32_t EXPORT(calarith_js_date_of_jdn)(int32_t jdn, int32_t letter) {
  return calarith_host_date_of_jdn(jdn, letter, &area.record);
}

/* The NUL-terminated text in the area, parsed into record; the status. */
int32_t EXPORT(calarith_js_parse)(int32_t order, int32_t letter) {
  area.text[TEXT_SIZE - 1] = '\0';
  return calarith_host_parse(area.text, order, letter, &area.record);
}

/* The order named by the length bytes of text, -1 for none. */
int32_t EXPORT(calarith_js_order)(int32_t length) {
  if (length < 0 || length > TEXT_SIZE) return -1;
  return calarith_host_order(area.text, (size_t)length);
}

/* A status of str_to_date as text (NUL-terminated), or 0 for none. */
const char *EXPORT(calarith_js_status_text)(int32_t status) {
  return calarith_host_status_text(status);
}

/* The name of a calendar in messages. */
const char *EXPORT(calarith_js_calendar_name)(int32_t letter) {
  return calarith_host_calendar_name(letter);
}

/* The list of spellings that ends a message of an unknown calendar. */
const char *EXPORT(calarith_js_calendars)(int32_t allow_auto) {
  return allow_auto ? CALARITH_HOST_CALENDARS_AUTO : CALARITH_HOST_CALENDARS;
}

/* The ISO form of a date into text; its length. */
int32_t EXPORT(calarith_js_iso)(int32_t year, int32_t month, int32_t day) {
  return (int32_t)calarith_host_iso(area.text, year, month, day);
}

/* The length bytes of digits at the start of text grouped with separator,
 * the result after them: its offset in text, or -1 when the digits are no
 * integer, -2 when the result would not fit. */
int32_t EXPORT(calarith_js_group)(int32_t length, int32_t separator) {
  size_t capacity, k;
  char *buffer;
  if (length < 0 || length >= TEXT_SIZE) return -2;
  capacity = calarith_host_group_capacity(area.text, (size_t)length);
  if (capacity == 0) return -1;
  if ((size_t)length + 1 + capacity + 1 > TEXT_SIZE) return -2;
  area.text[length] = '\0';
  buffer = area.text + length + 1;
  for (k = 0; k < capacity; ++k) buffer[k] = '#';
  buffer[capacity] = '\0';
  return separate_thousands(area.text, separator, buffer) ? length + 1 : -2;
}
