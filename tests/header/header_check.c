/* SPDX-License-Identifier: MIT */
/* Compiled as C89 with -pedantic-errors: the header serves any C host. */
#include "calarith.h"

int header_check(void);
int header_check(void) {
  date_record record = {2003, 12, 25, 'G', 0, 0};
  return euro_date_to_jdn(&record) + CALARITH_VERNUM;
}
