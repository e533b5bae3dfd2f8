/* SPDX-License-Identifier: MIT */
/* A user's program: prints the day number and weekday of 2003-12-25. */
#include <stdio.h>

#include "calarith.h"

int main(void) {
  date_record d = {2003, 12, 25, 'G', 0, 0};
  euro_date_to_jdn(&d);
  printf("%ld %ld\n", (long)d.jdn, (long)euro_day_of_week(d.jdn));
  return d.valid && d.jdn == 2452999 ? 0 : 1;
}
