// SPDX-License-Identifier: MIT
// Compiled as C++98 with -pedantic-errors: the header serves old C++ hosts.
#include "calarith.h"

int header_check();
int header_check() {
  date_record record = {2003, 12, 25, 'G', 0, 0};
  return euro_date_to_jdn(&record) + CALARITH_VERNUM;
}
