// SPDX-License-Identifier: MIT
// The whole-array conversions as loops of the single-date arithmetic: the
// level every processor runs, the best one where no vector level is
// faster (a branch-free scalar conversion beats a vector of lanes too
// narrow to pay for the lane arithmetic).
#include "calendar/batch.h"
#include "calendar/records.h"

namespace calarith::batch_scalar {
namespace {

// The date of a day number in a batch's calendar (selvine: Gregorian
// anchor), by the functions the exported ones are.
inline date_record date_of(int32_t jdn, batch_calendar cal) {
  date_record r{0, 0, 0, cal == batch_julian ? 'J' : 'G', jdn, 0};
  if (cal == batch_selvine)
    selvine_record_of_jdn(&r);
  else
    euro_record_of_jdn(&r);
  return r;
}

// 1 when the date is one, with its day number; 0 and day number 0 else.
inline int32_t jdn_of(int32_t year, int32_t month, int32_t day,
                      batch_calendar cal, int32_t *jdn) {
  date_record r{year, month, day, cal == batch_julian ? 'J' : 'G', 0, 0};
  if (cal == batch_selvine)
    selvine_record_to_jdn(&r);
  else
    euro_record_to_jdn(&r);
  *jdn = r.valid ? r.jdn : 0;
  return r.valid;
}

template <batch_calendar cal>
void dates_of_jdn(size_t count, const int32_t *jdn, int32_t *year,
                  int32_t *month, int32_t *day) {
  for (size_t i = 0; i < count; ++i) {
    const date_record r = date_of(jdn[i], cal);
    year[i] = r.year, month[i] = r.month, day[i] = r.day;
  }
}

void dates_of_jdn_mixed(size_t count, const int32_t *calendar,
                        const int32_t *jdn, int32_t *year, int32_t *month,
                        int32_t *day) {
  for (size_t i = 0; i < count; ++i) {
    const date_record r =
        date_of(jdn[i], batch_calendar_of_letter(calendar[i]));
    year[i] = r.year, month[i] = r.month, day[i] = r.day;
  }
}

template <batch_calendar cal>
size_t jdn_of_dates(size_t count, const int32_t *year, const int32_t *month,
                    const int32_t *day, int32_t *jdn, int32_t *valid) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i)
    n += static_cast<size_t>(
        valid[i] = jdn_of(year[i], month[i], day[i], cal, jdn + i));
  return n;
}

size_t jdn_of_dates_mixed(size_t count, const int32_t *calendar,
                          const int32_t *year, const int32_t *month,
                          const int32_t *day, int32_t *jdn, int32_t *valid) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i)
    n += static_cast<size_t>(
        valid[i] = jdn_of(year[i], month[i], day[i],
                          batch_calendar_of_letter(calendar[i]), jdn + i));
  return n;
}

void weekdays(size_t count, const int32_t *jdn, int32_t *weekday) {
  for (size_t i = 0; i < count; ++i) weekday[i] = weekday_of_jdn(jdn[i]);
}

}  // namespace

extern const batch_kernels kernels = CALARITH_BATCH_TABLE;

}  // namespace calarith::batch_scalar
