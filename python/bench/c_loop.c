/* SPDX-License-Identifier: MIT */
/* The C library on a buffer of day numbers, the floors of from_jdn_array:
 * jdn_to_dates, the whole-array function, and a loop of jdn_to_euro_date,
 * the dates stored in three new arrays (allocated in the timing, as
 * from_jdn_array's are), timed with a monotonic clock.  Prints the best
 * nanoseconds per day of five runs of each, the whole-array function's
 * first.
 *   c_loop N */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "calarith.h"

int main(int argc, char **argv) {
  long n = argc > 1 ? atol(argv[1]) : 10000000;
  int32_t *jdn = malloc(sizeof *jdn * (size_t)n);
  uint64_t x = 12345;
  long check = 0;
  for (long i = 0; i < n; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    jdn[i] = (int32_t)(x >> 32);
  }
  for (int whole = 1; whole >= 0; --whole) {
    double best = 1e30;
    for (int rep = 0; rep < 5; ++rep) {
      struct timespec a, b;
      clock_gettime(CLOCK_MONOTONIC, &a);
      int32_t *y = malloc(sizeof *y * (size_t)n);
      int32_t *m = malloc(sizeof *m * (size_t)n);
      int32_t *d = malloc(sizeof *d * (size_t)n);
      if (whole) {
        jdn_to_dates((size_t)n, 'G', jdn, y, m, d);
      } else {
        for (long i = 0; i < n; ++i) {
          date_record r = {0, 0, 0, 'G', jdn[i], 0};
          jdn_to_euro_date(&r);
          y[i] = r.year, m[i] = r.month, d[i] = r.day;
        }
      }
      clock_gettime(CLOCK_MONOTONIC, &b);
      check += y[n / 2] + m[n / 3] + d[n / 4];
      free(y), free(m), free(d);
      double t =
          (double)(b.tv_sec - a.tv_sec) * 1e9 + (double)(b.tv_nsec - a.tv_nsec);
      if (t < best) best = t;
    }
    printf("%.3f\n", best / (double)n);
  }
  free(jdn);
  return check == 7;
}
