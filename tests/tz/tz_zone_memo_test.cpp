// SPDX-License-Identifier: MIT
// get_timezone without TZ on Linux: when the system zone file is read again.
// The test enters a mount namespace of its own (as the root of a user
// namespace when it is not root), makes its mounts private, and binds a
// scratch folder over /etc, where /etc/localtime is a symbolic link that it
// points at zone files it writes, as a system's zone tools do.  Each case
// changes one thing about the file and asks the operating system seam
// (tz_look_at_os_zone, then tz_os_offset) what it now says.  Where the
// kernel allows no such namespace, the cases are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "calarith.h"
#include "timezone/tz_platform.h"
#include "timezone/zone_file.h"

namespace {

// The answer of one query: a failed query (ok false) leaves get_timezone's
// offset as it was; only a successful one moves it.
struct answer {
  bool ok;
  int32_t offset;
  bool operator==(const answer &) const = default;
};
std::ostream &operator<<(std::ostream &os, const answer &a) {
  return a.ok ? os << a.offset : os << "failed";
}
constexpr answer failed{false, 0};

answer query_with(const calarith::tz_os_look &look) {
  int32_t offset = 0;
  calarith::tz_lock();
  const bool ok = calarith::tz_os_offset(look, &offset);
  calarith::tz_unlock();
  return {ok, ok ? offset : 0};
}
answer query() { return query_with(calarith::tz_look_at_os_zone()); }

bool write_text(const char *file, const std::string &text) {
  FILE *f = std::fopen(file, "w");
  if (f == nullptr) return false;
  const bool ok = std::fputs(text.c_str(), f) >= 0;
  return std::fclose(f) == 0 && ok;
}

// A mount namespace whose mounts reach no other process: only then may the
// test bind anything over /etc.
bool enter_private_mount_namespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    const auto uid = static_cast<unsigned long>(getuid());
    const auto gid = static_cast<unsigned long>(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        !write_text("/proc/self/setgroups", "deny") ||
        !write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The folder whose etc/ is bound over /etc; the zone files live beside it.
std::string scratch;

class ZoneMemo : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    base = testing::TempDir() + "calarith-zone-memo.XXXXXX";
    if (mkdtemp(base.data()) == nullptr) {
      base.clear();
      return;
    }
    if (!enter_private_mount_namespace()) return;
    scratch = base;
    mkdir((scratch + "/etc").c_str(), 0755);
    if (mount((scratch + "/etc").c_str(), "/etc", nullptr, MS_BIND, nullptr) !=
        0)
      scratch.clear();
    else
      bound = true;
  }
  // The folder goes, every run: it is this test's alone.
  static void TearDownTestSuite() {
    if (bound) umount2("/etc", MNT_DETACH);
    if (!base.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(base, ignored);
    }
  }
  static inline std::string base;
  static inline bool bound = false;
  void SetUp() override {
    if (scratch.empty())
      GTEST_SKIP() << "no private mount namespace can be made here";
  }
  static std::string path(const char *name) { return scratch + "/" + name; }
};

// A version 2 zone file with no transitions and the given footer.  Rules of
// the same length give files of the same size.
std::string zone_data(const char *rule) {
  std::string data = "TZif2";
  data.append(15 + 6 * 4, '\0');  // reserved bytes and six zero counts
  return data + "\n" + rule + "\n";
}

void write_file(const std::string &file, const std::string &data, int flags) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | flags, 0644);
  ASSERT_GE(fd, 0) << file;
  ASSERT_EQ(write(fd, data.data(), data.size()),
            static_cast<ssize_t>(data.size()));
  close(fd);
}

// Writes (or, in place, overwrites) a zone file with its modification time
// set to the given second and nanosecond.
void write_zone(const std::string &file, const char *rule, time_t sec,
                long nsec, int flags = O_TRUNC) {
  write_file(file, zone_data(rule), flags);
  const timespec times[2] = {{sec, nsec}, {sec, nsec}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

void point_localtime_at(const std::string &target) {
  unlink("/etc/localtime");
  ASSERT_EQ(symlink(target.c_str(), "/etc/localtime"), 0);
}

constexpr time_t second = 1700000000;

TEST_F(ZoneMemo, AnotherFileOfTheSameSizeAndTimeIsReadAgain) {
  write_zone(path("a1"), "AAA+1", second, 500);
  point_localtime_at(path("a1"));
  EXPECT_EQ(query(), (answer{true, 3600}));
  // Renamed over it: only the inode (and the change time) differ.
  write_zone(path("a1.new"), "BBB+2", second, 500);
  ASSERT_EQ(rename(path("a1.new").c_str(), path("a1").c_str()), 0);
  EXPECT_EQ(query(), (answer{true, 7200}));
}

TEST_F(ZoneMemo, ARewriteInTheSameSecondIsReadAgain) {
  write_zone(path("a2"), "CCC+3", second, 100000000);
  point_localtime_at(path("a2"));
  EXPECT_EQ(query(), (answer{true, 10800}));
  // The same inode and size; the time moves by a fraction of a second.
  write_zone(path("a2"), "DDD+4", second, 200000000, 0);
  EXPECT_EQ(query(), (answer{true, 14400}));
}

TEST_F(ZoneMemo, ARewriteWithItsTimeSetBackIsReadAgain) {
  write_zone(path("a3"), "EEE+5", second, 300);
  point_localtime_at(path("a3"));
  EXPECT_EQ(query(), (answer{true, 18000}));
  // As touch -d does: everything but the change time is as it was.
  write_zone(path("a3"), "FFF+6", second, 300, 0);
  EXPECT_EQ(query(), (answer{true, 21600}));
}

TEST_F(ZoneMemo, AMissingZoneFailsUntilAFileComesBack) {
  write_zone(path("a4"), "GGG+7", second, 0);
  point_localtime_at(path("a4"));
  EXPECT_EQ(query(), (answer{true, 25200}));
  ASSERT_EQ(unlink("/etc/localtime"), 0);
  EXPECT_EQ(query(), failed);
  EXPECT_EQ(query(), failed);
  point_localtime_at(path("a4"));
  EXPECT_EQ(query(), (answer{true, 25200}));
  point_localtime_at(path("missing"));  // a dangling link
  EXPECT_EQ(query(), failed);
}

TEST_F(ZoneMemo, AChangedFileThatCannotBeReadFails) {
  write_zone(path("a5"), "HHH-8", second, 0);
  point_localtime_at(path("a5"));
  EXPECT_EQ(query(), (answer{true, -28800}));
  // Cut short: no footer line.
  const std::string whole = zone_data("III-9");
  write_file(path("a5"), whole.substr(0, whole.size() - 3), O_TRUNC);
  EXPECT_EQ(query(), failed);
  EXPECT_EQ(query(), failed);
  write_file(path("a5"), whole, O_TRUNC);
  EXPECT_EQ(query(), (answer{true, -32400}));
  // A folder where the file was: it opens, but cannot be read.
  ASSERT_EQ(mkdir(path("a5.dir").c_str(), 0755), 0);
  point_localtime_at(path("a5.dir"));
  EXPECT_EQ(query(), failed);
}

TEST_F(ZoneMemo, TheMemoDescribesTheFileThatWasRead) {
  write_zone(path("a6"), "JJJ+10", second, 0);
  write_zone(path("b6"), "KKK+11", second, 0);
  point_localtime_at(path("b6"));
  const calarith::tz_os_look look = calarith::tz_look_at_os_zone();
  // The zone changes between the look and the read: the read sees a6.
  point_localtime_at(path("a6"));
  EXPECT_EQ(query_with(look), (answer{true, 36000}));
  // Back to b6, the file the look saw: a6 was read, so b6 must be read now.
  point_localtime_at(path("b6"));
  EXPECT_EQ(query(), (answer{true, 39600}));
}

// And what a host sees through get_timezone: the offset of the new zone, and
// on a failed query the offset the last call left.
TEST_F(ZoneMemo, GetTimezoneFollowsTheZone) {
  write_zone(path("a7"), "LLL-2", second, 0);
  point_localtime_at(path("a7"));
  EXPECT_EQ(get_timezone(), -7200);
  ASSERT_EQ(unlink("/etc/localtime"), 0);
  EXPECT_EQ(get_timezone(), -7200);
  write_zone(path("b7"), "MMM-3", second, 0);
  point_localtime_at(path("b7"));
  EXPECT_EQ(get_timezone(), -10800);
}

// Each part of the comparison on its own: a stat that differs in one field
// shows another file or a change.
TEST(ZoneFileIdentity, EachFieldCounts) {
  struct stat base = {};
  base.st_dev = 1;
  base.st_ino = 2;
  base.st_size = 3;
  base.st_mtim = {4, 5};
  base.st_ctim = {6, 7};
  void (*const changes[])(struct stat &) = {
      [](struct stat &s) { ++s.st_dev; },
      [](struct stat &s) { ++s.st_ino; },
      [](struct stat &s) { ++s.st_size; },
      [](struct stat &s) { ++s.st_mtim.tv_sec; },
      [](struct stat &s) { ++s.st_mtim.tv_nsec; },
      [](struct stat &s) { ++s.st_ctim.tv_sec; },
      [](struct stat &s) { ++s.st_ctim.tv_nsec; },
  };
  EXPECT_TRUE(calarith::tz_same_zone_file(base, base));
  for (size_t i = 0; i < std::size(changes); ++i) {
    struct stat other = base;
    changes[i](other);
    EXPECT_FALSE(calarith::tz_same_zone_file(base, other)) << "change " << i;
  }
}

}  // namespace
