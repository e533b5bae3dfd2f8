// SPDX-License-Identifier: MIT
// Compiled zone files (TZif), as Linux keeps the system zone in
// /etc/localtime.
#ifndef CALARITH_TIMEZONE_ZONE_FILE_H
#define CALARITH_TIMEZONE_ZONE_FILE_H

#include <sys/stat.h>

#include <cstdint>

namespace calarith {

// Standard-time offset of the compiled zone file at path (TZif version 2 or
// later, whose footer holds the zone's POSIX rule); false when the file is
// missing, of another form, or has no rule.
bool tz_zone_file_offset(const char *path, int32_t *offset);

// Whether two stats of the system zone's path show the same file, unchanged:
// get_timezone reads the file again when they do not.
bool tz_same_zone_file(const struct stat &a, const struct stat &b);

}  // namespace calarith

#endif
