// SPDX-License-Identifier: MIT
// get_timezone's platform seams on Linux (and other POSIX systems).  The
// operating system's zone is the compiled zone file /etc/localtime: its footer
// holds the POSIX rule of the zone's present time, whose first offset is
// standard time. Reading it never touches the process environment, so a host's
// later changes of TZ are not seen, as on Windows.
//
// TZ here usually names a zone, as the C library reads it: a path
// (/usr/share/zoneinfo/Asia/Kolkata), a name under the zone folder
// (America/New_York; the folder is TZDIR, else /usr/share/zoneinfo), either
// after an optional ':'.  Where the value names a zone file that reads as
// one, the setting is that zone's standard offset, read as /etc/localtime
// is; every other value means what the TZ text rule makes of it.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "timezone/tz_platform.h"
#include "timezone/zone_file.h"

extern char **environ;

namespace calarith {

namespace {

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
tz_setting load_time_setting;  // written once, before any call

// The value of the first entry named exactly name in the environment.
const char *environment_value(const char *name) {
  const size_t n = std::strlen(name);
  for (char *const *e = environ; e != nullptr && *e != nullptr; ++e)
    if (std::strncmp(*e, name, n) == 0 && (*e)[n] == '=') return *e + n + 1;
  return nullptr;
}

}  // namespace

// Runs when the library is loaded, before the host can call it.
__attribute__((constructor)) static void take_snapshot() {
  const char *value = tz_value_in_environment(environ);
  int32_t offset = 0;
  if (value != nullptr && *value != '\0') {
    const char *name = *value == ':' ? value + 1 : value;
    const char *folder = environment_value("TZDIR");
    if (folder == nullptr || *folder == '\0') folder = "/usr/share/zoneinfo";
    char path[PATH_MAX];
    const size_t length = std::strlen(name),
                 folder_length = std::strlen(folder);
    bool fits = false;
    if (*name == '/' && length < sizeof path) {
      std::memcpy(path, name, length + 1);
      fits = true;
    } else if (*name != '\0' && folder_length + 1 + length < sizeof path) {
      std::memcpy(path, folder, folder_length);
      path[folder_length] = '/';
      std::memcpy(path + folder_length + 1, name, length + 1);
      fits = true;
    }
    if (fits && tz_zone_file_offset(path, &offset)) {
      load_time_setting = {tz_setting::fixed, offset};
      return;
    }
  }
  load_time_setting = tz_setting_of(value);
}

void tz_lock() { pthread_mutex_lock(&lock); }
void tz_unlock() { pthread_mutex_unlock(&lock); }

tz_setting tz_setting_at_load() { return load_time_setting; }

namespace {

// tz_zone_file_offset, also telling which file it read (st).
bool zone_file_offset(const char *path, int32_t *offset, struct stat &st) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The footer is "\n<rule>\n" at the very end; rules are far shorter.
  char tail[512];
  char head[5] = {};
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

}  // namespace

bool tz_zone_file_offset(const char *path, int32_t *offset) {
  struct stat st;
  return zone_file_offset(path, offset, st);
}

namespace {

// The offset the system zone file gave, and the file it came from, as its
// stat.  Guarded by tz_lock, like every caller of tz_os_offset.
struct zone_file_memo {
  bool known = false;  // a file was read, and gave offset
  struct stat file = {};
  int32_t offset = 0;
};
zone_file_memo memo;

}  // namespace

// Device, inode, size, and the modification and status change times to the
// nanosecond.  The modification time alone can be set back (touch -d) after
// a rewrite of the same size; the change time cannot, as every write,
// rename, chmod or utimensat moves it on.
bool tz_same_zone_file(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
         a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

constexpr const char *system_zone_path = "/etc/localtime";

tz_os_look tz_look_at_os_zone() {
  tz_os_look look;
  look.found = stat(system_zone_path, &look.file) == 0;
  return look;
}

// The file is read again only when the stat of its path (following the
// symbolic link that usually names the zone) shows another file or a
// change, so that a live change of the system zone is seen by the next
// call and an unchanged zone costs that one system call, outside the lock.
bool tz_os_offset(const tz_os_look &look, int32_t *offset) {
  if (!look.found) {
    memo.known = false;
    return false;
  }
  // Remembered with the identity of the file actually read, which may be
  // newer than the look if the zone changed in between.
  if (!memo.known || !tz_same_zone_file(memo.file, look.file))
    memo.known = zone_file_offset(system_zone_path, &memo.offset, memo.file);
  if (memo.known) *offset = memo.offset;
  return memo.known;
}

}  // namespace calarith
