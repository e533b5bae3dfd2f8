/* SPDX-License-Identifier: MIT */
/* The library's own str_to_date over every line of a file already in
 * memory: the floor of "calarith jdn -f".  Prints nanoseconds per line,
 * the best of five runs.
 *   str_to_date_loop FILE */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "calarith.h"

int main(int argc, char **argv) {
  FILE *f = argc > 1 ? fopen(argv[1], "rb") : NULL;
  if (f == NULL) return 2;
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  rewind(f);
  char *data = malloc((size_t)size + 1);
  if (data == NULL || fread(data, 1, (size_t)size, f) != (size_t)size) return 2;
  data[size] = '\0';
  long lines = 0;
  for (char *p = data; (p = strchr(p, '\n')) != NULL; ++p) *p = '\0', ++lines;
  double best = 1e30;
  long sum = 0;
  for (int rep = 0; rep < 5; ++rep) {
    struct timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    const char *p = data;
    for (long i = 0; i < lines; ++i) {
      date_record r;
      str_to_date(p, 2, &r, 'G');
      sum += r.jdn;
      p += strlen(p) + 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &b);
    double t = (double)(b.tv_sec - a.tv_sec) * 1e9 + (double)(b.tv_nsec - a.tv_nsec);
    if (t < best) best = t;
  }
  printf("%.1f\n", best / (double)lines);
  return sum == 42;
}
