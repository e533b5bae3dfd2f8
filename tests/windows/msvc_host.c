/* SPDX-License-Identifier: MIT */
/* An MSVC-style host: compiled by clang for the build's MSVC target
 * (i686- or x86_64-pc-windows-msvc) and linked by lld-link against
 * calarith.lib alone, with no C runtime.  It proves that the header
 * declares what the MSVC import library defines (on 32-bit Windows the
 * decorated __stdcall names) and that such a host runs.  The exit code is the
 * number of wrong answers. */
#include "calarith.h"

int __stdcall host_main(void) {
  date_record r = {2003, 12, 25, 'G', 0, 0};
  int wrong = 0;
  wrong += euro_date_to_jdn(&r) != 2452999;
  wrong += euro_day_of_week(r.jdn) != 4;
  wrong += jdn_to_selvine_date(&r) != 4 || r.year != 10522 || r.day != 31;
  wrong += str_to_date("25.12.2003", 1, &r, 'g') != 0 || r.jdn != 2452999;
  return wrong;
}
