/* SPDX-License-Identifier: MIT */
/* A host process for the time zone life cycle: started with some TZ (or
 * none), it calls get_timezone a few times and checks each answer.
 *
 *   tz_host OFFSET            every call gives OFFSET
 *   tz_host OFFSET --change   the same after the host has changed its own
 *                             TZ (the library read TZ when it was loaded)
 *   tz_host --os              Windows: every call gives the offset that
 *                             GetTimeZoneInformation describes
 *
 * Written in C, so it also shows that the header serves C hosts. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "calarith.h"

static int change_environment(void) {
#ifdef _WIN32
  return SetEnvironmentVariableA("TZ", "CET-1") && _putenv("TZ=CET-1") == 0;
#else
  return setenv("TZ", "CET-1", 1) == 0;
#endif
}

static int os_offset(long *offset) {
#ifdef _WIN32
  TIME_ZONE_INFORMATION info;
  if (GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return 0;
  *offset =
      (info.Bias + (info.StandardDate.wMonth ? info.StandardBias : 0)) * 60L;
  return 1;
#else
  (void)offset;
  return 0;
#endif
}

int main(int argc, char **argv) {
  long expected;
  int i;
  if (argc > 1 && strcmp(argv[1], "--os") == 0) {
    if (!os_offset(&expected)) {
      fprintf(stderr, "no operating system zone to compare with\n");
      return 2;
    }
  } else if (argc > 1) {
    expected = strtol(argv[1], NULL, 10);
  } else {
    fprintf(stderr, "usage: tz_host OFFSET [--change] | tz_host --os\n");
    return 2;
  }
  if (argc > 2 && strcmp(argv[2], "--change") == 0 && !change_environment()) {
    fprintf(stderr, "could not change the environment\n");
    return 2;
  }
  for (i = 0; i < 3; ++i) {
    long got = get_timezone();
    if (got != expected) {
      fprintf(stderr, "call %d: get_timezone() = %ld, expected %ld\n", i + 1,
              got, expected);
      return 1;
    }
  }
  printf("get_timezone() = %ld, three times\n", expected);
  return 0;
}
