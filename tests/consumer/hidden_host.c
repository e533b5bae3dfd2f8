/* SPDX-License-Identifier: MIT */
/* A host's own shared library that links libcalarith.a and calls every
 * function: it must export its own function and none of the library's. */
#include "calarith.h"

__attribute__((visibility("default"))) int host_day_number(void) {
  date_record r = {2003, 12, 25, 'G', 0, 0};
  date_record s = {2003, 12, 24, 'G', 0, 0};
  char buffer[16];
  int32_t status = 0;
  int sum = 0;
  sum += euro_date_to_jdn(&r) + euro_day_of_week(r.jdn);
  sum += jdn_to_euro_date(&r)->valid + jdn_to_selvine_date(&r);
  sum += selvine_date_is_valid(&r) + selvine_date_to_jdn(&r);
  sum += days_elapsed(&r, &s, &status) + str_to_date("1/2/3", 0, &s, 'G');
  sum += separate_thousands("1234", ',', buffer) + get_timezone();
#ifdef CALARITH_HAS_ARRAYS
  {
    int32_t jdn = r.jdn, calendar = 'G', y, m, d, valid, weekday;
    jdn_to_dates(1, 'G', &jdn, &y, &m, &d);
    jdn_to_dates_mixed(1, &calendar, &jdn, &y, &m, &d);
    sum += (int)dates_to_jdn(1, 'G', &y, &m, &d, &jdn, &valid);
    sum += (int)dates_to_jdn_mixed(1, &calendar, &y, &m, &d, &jdn, &valid);
    euro_days_of_week(1, &jdn, &weekday);
    sum += weekday;
  }
#endif
  return sum;
}
