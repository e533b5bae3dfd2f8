/* SPDX-License-Identifier: MIT */
/* A C host of calarith: reads a date as text and shows what the library
 * makes of it.
 *
 *   day_number 2003-12-25          Gregorian, year-month-day
 *   day_number 25.12.2003 dmy J    Julian, day.month.year
 */
#include <stdio.h>
#include <string.h>

#include "calarith.h"

int main(int argc, char **argv) {
  const char *text = argc > 1 ? argv[1] : "2003-12-25";
  const char *order_name = argc > 2 ? argv[2] : "ymd";
  int letter = argc > 3 ? argv[3][0] : 'G';
  int order = strcmp(order_name, "mdy") == 0   ? 0
              : strcmp(order_name, "dmy") == 0 ? 1
                                               : 2;
  date_record date, selvine;
  int status;

  memset(&date, 0, sizeof date);
  status = str_to_date(text, order, &date, letter);
  if (status != CALARITH_OK) {
    fprintf(stderr, "%s: not a valid date (status %d)\n", text, status);
    return 1;
  }
  if (date.calendar == 'A') selvine_date_to_jdn(&date);

  selvine = date;
  selvine.calendar = 'A';
  jdn_to_selvine_date(&selvine);

  printf(
      "%s (%c) is Julian Day Number %ld, weekday %ld (0 is Sunday); "
      "selvine %ld-%02ld-%02ld\n",
      text, (char)date.calendar, (long)date.jdn,
      (long)euro_day_of_week(date.jdn), (long)selvine.year, (long)selvine.month,
      (long)selvine.day);
  return 0;
}
