// SPDX-License-Identifier: MIT
// Reading TZ texts: the TZ entry of an environment block, and the standard
// offset of a POSIX rule (a TZ value, or the footer of a zone file).
#include "timezone/tz_text.h"

namespace calarith {

const char *tz_value_in_environment(const char *const *entries) {
  const char *value = nullptr;
  for (; entries != nullptr && *entries != nullptr; ++entries)
    if ((value = tz_value_of_entry(*entries)) != nullptr) break;
  return value;
}

bool tz_rule_standard_offset(const char *rule, int32_t *offset) {
  const char *p = rule;
  if (*p == '<') {  // quoted name: <+0530>, <-03>
    while (*p != '\0' && *p != '>') ++p;
    if (*p++ != '>') return false;
  } else {
    const char *name = p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) ++p;
    if (p - name < 3) return false;
  }
  if (*p != '+' && *p != '-' && !is_digit(*p)) return false;
  return tz_read_offset(p, offset);
}

}  // namespace calarith
