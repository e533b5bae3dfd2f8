/* SPDX-License-Identifier: MIT */
/* A host process for the time zone life cycle: started with some TZ (or
 * none), it calls get_timezone a few times and checks each answer.
 *
 *   tz_host OFFSET            every call gives OFFSET
 *   tz_host OFFSET --change   the same after the host has changed its own
 *                             TZ (the library read TZ when it was loaded)
 *   tz_host --os              Windows: every call gives the offset that
 *                             GetTimeZoneInformation describes
 *   tz_host OFFSET --zone-change FILE OFFSET2
 *                             Linux, in a mount namespace of its own (see
 *                             tz_system_zone.sh): after the calls, FILE
 *                             replaces /etc/localtime, and the next calls
 *                             give OFFSET2: the change is seen live
 *
 * Written in C, so it also shows that the header serves C hosts. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mount.h>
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

/* Three calls, each of which must give expected. */
static int calls_give(long expected) {
  int i;
  for (i = 0; i < 3; ++i) {
    long got = get_timezone();
    if (got != expected) {
      fprintf(stderr, "call %d: get_timezone() = %ld, expected %ld\n", i + 1,
              got, expected);
      return 0;
    }
  }
  printf("get_timezone() = %ld, three times\n", expected);
  return 1;
}

int main(int argc, char **argv) {
  long expected;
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
  if (!calls_give(expected)) return 1;
#ifndef _WIN32
  if (argc > 4 && strcmp(argv[2], "--zone-change") == 0) {
    if (mount(argv[3], "/etc/localtime", NULL, MS_BIND, NULL) != 0) {
      perror("mount --bind over /etc/localtime");
      return 2;
    }
    if (!calls_give(strtol(argv[4], NULL, 10))) return 1;
  }
#endif
  return 0;
}
