// SPDX-License-Identifier: MIT
// get_timezone's platform seams on Linux (and other POSIX systems).  The
// operating system's zone is the compiled zone file /etc/localtime: its footer
// holds the POSIX rule of the zone's present time, whose first offset is
// standard time. Reading it never touches the process environment, so a host's
// later changes of TZ are not seen, as on Windows.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "timezone/tz_platform.h"
#include "timezone/zone_file.h"

extern char **environ;

namespace calarith {

namespace {

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
tz_setting load_time_setting;  // written once, before any call

// Runs when the library is loaded, before the host can call it.
__attribute__((constructor)) void take_snapshot() {
  load_time_setting = tz_setting_of(tz_value_in_environment(environ));
}

}  // namespace

void tz_lock() { pthread_mutex_lock(&lock); }
void tz_unlock() { pthread_mutex_unlock(&lock); }

tz_setting tz_setting_at_load() { return load_time_setting; }

bool tz_zone_file_offset(const char *path, int32_t *offset) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The footer is "\n<rule>\n" at the very end; rules are far shorter.
  char tail[512];
  char head[5] = {};
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && pread(fd, head, 5, 0) == 5 &&
            std::memcmp(head, "TZif", 4) == 0 && head[4] >= '2';
  ssize_t got = 0;
  if (ok) {
    const off_t start = st.st_size > static_cast<off_t>(sizeof tail - 1)
                            ? st.st_size - static_cast<off_t>(sizeof tail - 1)
                            : 0;
    got = pread(fd, tail, sizeof tail - 1, start);
    ok = got >= 2 && tail[got - 1] == '\n';
  }
  close(fd);
  if (!ok) return false;
  // The data before the footer is binary: look for its newline from the end.
  tail[got - 1] = '\0';
  ssize_t start = got - 2;
  while (start >= 0 && tail[start] != '\n') --start;
  return start >= 0 && tz_rule_standard_offset(tail + start + 1, offset);
}

bool tz_os_offset(int32_t *offset) {
  return tz_zone_file_offset("/etc/localtime", offset);
}

}  // namespace calarith
