/* SPDX-License-Identifier: MIT */
/* The native library's answers for the JavaScript suite, which holds the
 * WebAssembly module to them: for each day number of a dense sample (the
 * days around 0, around 2000-01-01 and the Gregorian reform, both ends of
 * the range, and every 21481st day of it), its date in the Gregorian,
 * Julian and selvine calendars, its weekday and its selvine weekday.
 *
 *   js_sample FILE
 *
 * writes FILE as records of twelve little-endian int32: jdn, then year,
 * month, day of G, J and A, then the two weekdays. */
#include <stdint.h>
#include <stdio.h>

#include "calarith.h"
#include "calarith_host.h"

static int put(FILE *out, int32_t jdn) {
  static const int letters[3] = {'G', 'J', 'A'};
  int32_t fields[12];
  unsigned char bytes[48];
  int i, k;
  date_record r;
  fields[0] = jdn;
  for (i = 0; i < 3; ++i) {
    int32_t weekday = calarith_host_date_of_jdn(jdn, letters[i], &r);
    fields[1 + 3 * i] = r.year;
    fields[2 + 3 * i] = r.month;
    fields[3 + 3 * i] = r.day;
    fields[10 + (i == 2)] = weekday;
  }
  for (i = 0; i < 12; ++i)
    for (k = 0; k < 4; ++k)
      bytes[4 * i + k] = (unsigned char)((uint32_t)fields[i] >> (8 * k));
  return fwrite(bytes, sizeof bytes, 1, out) == 1;
}

/* The days from first to last, both included. */
static int put_run(FILE *out, int64_t first, int64_t last) {
  int64_t jdn;
  for (jdn = first; jdn <= last; ++jdn)
    if (!put(out, (int32_t)jdn)) return 0;
  return 1;
}

int main(int argc, char **argv) {
  FILE *out;
  int64_t jdn;
  int ok;
  if (argc != 2) {
    fprintf(stderr, "usage: js_sample FILE\n");
    return 2;
  }
  out = fopen(argv[1], "wb");
  if (out == NULL) {
    perror(argv[1]);
    return 1;
  }
  ok = put_run(out, INT32_MIN, INT32_MIN + 2000) && put_run(out, -2000, 2000) &&
       put_run(out, 2299160 - 2000, 2299160 + 2000) &&
       put_run(out, 2451545 - 2000, 2451545 + 2000) &&
       put_run(out, INT32_MAX - 2000, INT32_MAX);
  for (jdn = INT32_MIN; ok && jdn <= INT32_MAX; jdn += 21481)
    ok = put(out, (int32_t)jdn);
  if (fclose(out) != 0) ok = 0;
  if (!ok) {
    perror(argv[1]);
    return 1;
  }
  return 0;
}
