/*
 * Turns TZ text into an offset in seconds. The lenient reading of an environment value and the
 * stricter one of a POSIX rule each skip a zone name, then share one offset reader. No state is
 * kept: a cursor passed by reference carries the position along.
 */
#include "interface/tz_rules.h"

namespace calarith {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Any field above this puts the offset past 32 bits, so digits beyond it
// need not be counted exactly, and 64 bits never overflow.
constexpr int64_t field_cap = int64_t{1} << 32;

int64_t read_field(const char *&p) {
  int64_t v = 0;
  // Digits past the cap are still consumed, so p ends on the ':' or whatever follows the number.
  for (; is_digit(*p); ++p)
    if (v <= field_cap) v = v * 10 + (*p - '0');
  return v;
}

}  // namespace

const char *tz_value_of_entry(const char *entry) {
  // Setting bit 0x20 folds case; a NUL fails its comparison, so a short entry is never read past
  // its end.
  if ((entry[0] | 0x20) != 't' || (entry[1] | 0x20) != 'z' || entry[2] != '=')
    return nullptr;
  return entry + 3;
}

const char *tz_value_in_environment(const char *const *entries) {
  const char *value = nullptr;
  for (; entries != nullptr && *entries != nullptr; ++entries)
    if ((value = tz_value_of_entry(*entries)) != nullptr) break;
  return value;
}

bool tz_read_offset(const char *&p, int32_t *offset) {
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t total = read_field(p) * 3600;
  if (*p == ':') {
    total += read_field(++p) * 60;
    if (*p == ':') total += read_field(++p);
  }
  // The sign covers the whole sum: "-5:30" gives -(18000 + 1800) = -19800.
  if (negative) total = -total;
  if (total < INT32_MIN || total > INT32_MAX) return false;
  *offset = static_cast<int32_t>(total);
  return true;
}

tz_setting tz_setting_of(const char *value) {
  if (value == nullptr) return {};
  if (*value == '\0') return {tz_setting::keep, 0};
  const char *p = value;
  for (int i = 0; i < 3 && *p != '\0'; ++i) ++p;  // zone name
  int32_t offset;
  if (!tz_read_offset(p, &offset)) return {tz_setting::keep, 0};
  return {tz_setting::fixed, offset};
}

bool tz_posix_standard_offset(const char *rule, int32_t *offset) {
  const char *p = rule;
  if (*p == '<') {  // quoted name: <+0530>, <-03>
    while (*p != '\0' && *p != '>') ++p;
    if (*p++ != '>') return false;
  } else {
    const char *name = p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) ++p;
    if (p - name < 3) return false;
  }
  // Without this test a rule with no offset would read as 0.
  if (*p != '+' && *p != '-' && !is_digit(*p)) return false;
  return tz_read_offset(p, offset);
}

}  // namespace calarith
