/* SPDX-License-Identifier: MIT */
/* A host with its own function named euro_date_to_jdn.  Calls that the
 * host makes bind to it, as the platform's rules say; calls inside the
 * library (days_elapsed, str_to_date) must not. */
#include <stdio.h>

#include "calarith.h"

int32_t CALARITH_CALL euro_date_to_jdn(date_record *record) {
  record->jdn = 12345;
  record->valid = 1;
  return 12345;
}

int main(void) {
  date_record later = {2004, 1, 1, 'G', 0, 0};
  date_record earlier = {2003, 1, 1, 'G', 0, 0};
  date_record parsed = {0, 0, 0, 0, 0, 0};
  int32_t status = 99;
  int failures = 0;
  int32_t days = days_elapsed(&later, &earlier, &status);
  if (days != 365 || status != 0 || later.jdn != 2453006) {
    fprintf(stderr, "days_elapsed gave %ld (status %ld, jdn %ld)\n", (long)days,
            (long)status, (long)later.jdn);
    ++failures;
  }
  if (str_to_date("12/25/2003", 0, &parsed, 'G') != 0 ||
      parsed.jdn != 2452999) {
    fprintf(stderr, "str_to_date gave jdn %ld\n", (long)parsed.jdn);
    ++failures;
  }
  if (euro_date_to_jdn(&parsed) != 12345) {
    fprintf(stderr, "the host's own function was not called\n");
    ++failures;
  }
  if (failures == 0) printf("the library's calls stay inside it\n");
  return failures != 0;
}
