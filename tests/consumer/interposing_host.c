/* SPDX-License-Identifier: MIT */
/* A host with its own functions named euro_date_to_jdn and
 * selvine_date_to_jdn.  Calls that the host makes bind to them, as the
 * platform's rules say; calls inside the library (days_elapsed,
 * str_to_date) must not, whether the host links the shared library or the
 * static one, and linked statically the host's names must not collide with
 * the library's other functions. */
#include <stdio.h>

#include "calarith.h"

int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  record->jdn = 12345;
  record->valid = 1;
  return 12345;
}

int32_t CALARITH_CALL selvine_date_to_jdn(date_record *record) {
  record->jdn = 54321;
  record->valid = 1;
  return 5;
}

int main(void) {
  date_record later = {2004, 1, 1, 'G', 0, 0};
  date_record earlier = {2003, 1, 1, 'G', 0, 0};
  date_record selvine_later = {10523, 1, 1, 'A', 0, 0};
  date_record selvine_earlier = {10522, 1, 1, 'A', 0, 0};
  date_record parsed = {0, 0, 0, 0, 0, 0};
  date_record day = {0, 0, 0, 'G', 2452999, 0};
  int32_t status = 99;
  int failures = 0;
  int32_t days = days_elapsed(&later, &earlier, &status);
  if (days != 365 || status != 0 || later.jdn != 2453006) {
    fprintf(stderr, "days_elapsed gave %ld (status %ld, jdn %ld)\n", (long)days,
            (long)status, (long)later.jdn);
    ++failures;
  }
  days = days_elapsed(&selvine_later, &selvine_earlier, &status);
  if (days != 365 || status != 0 || selvine_later.jdn != 2453006) {
    fprintf(stderr, "days_elapsed of selvine dates gave %ld (status %ld)\n",
            (long)days, (long)status);
    ++failures;
  }
  if (str_to_date("12/25/2003", 0, &parsed, 'G') != 0 ||
      parsed.jdn != 2452999) {
    fprintf(stderr, "str_to_date gave jdn %ld\n", (long)parsed.jdn);
    ++failures;
  }
  if (jdn_to_selvine_date(&day) != 4 || day.year != 10522) {
    fprintf(stderr, "jdn_to_selvine_date gave year %ld\n", (long)day.year);
    ++failures;
  }
  if (euro_date_to_jdn(&parsed) != 12345 || selvine_date_to_jdn(&parsed) != 5) {
    fprintf(stderr, "the host's own functions were not called\n");
    ++failures;
  }
  if (failures == 0) printf("the library's calls stay inside it\n");
  return failures != 0;
}
