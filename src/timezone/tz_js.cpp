// SPDX-License-Identifier: MIT
// get_timezone's platform seams in WebAssembly.  The module has no process
// environment and no zone file of its own: the JavaScript host supplies
// both, through the two functions the module imports.  When the module
// starts, the host gives the TZ text that the library's rule reads (Node's
// TZ, unless it names a zone that the host's own Date follows); without
// one, the zone is the host's, asked at every call.  A module runs on one
// thread, so the lock has nothing to exclude.
#include "timezone/tz_platform.h"

// The host's standard-time offset in seconds west of UTC into *seconds;
// 1 when it could tell, 0 when not.
extern "C" int32_t calarith_host_standard_offset(int32_t *seconds)
    __attribute__((import_module("env"),
                   import_name("calarith_host_standard_offset")));

// The host's TZ text for the library's rule, NUL-terminated, into text of
// capacity bytes (cut to fit): its length, or -1 where there is none to
// read (no TZ, or one naming a zone that the host follows itself).
extern "C" int32_t calarith_host_tz_text(char *text, int32_t capacity)
    __attribute__((import_module("env"), import_name("calarith_host_tz_text")));

namespace calarith {

namespace {

tz_setting load_time_setting;  // written once, when the module starts

// Runs when the module starts (its _initialize), once the host's imports
// can answer.  A text cut at the capacity means what the whole one does:
// past the name, a field that long already leaves 32 bits.
__attribute__((constructor)) void take_snapshot() {
  char text[256];
  if (calarith_host_tz_text(text, sizeof text) >= 0) {
    text[sizeof text - 1] = '\0';
    load_time_setting = tz_setting_of(text);
  }
}

}  // namespace

void tz_lock() {}
void tz_unlock() {}

tz_setting tz_setting_at_load() { return load_time_setting; }

tz_os_look tz_look_at_os_zone() { return {}; }

bool tz_os_offset(const tz_os_look &, int32_t *offset) {
  int32_t seconds = 0;
  if (calarith_host_standard_offset(&seconds) != 1) return false;
  *offset = seconds;
  return true;
}

}  // namespace calarith
