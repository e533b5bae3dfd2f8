// SPDX-License-Identifier: MIT
// Thousands grouping of a digit string into the caller's buffer.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "calarith.h"

// Writes from the last digit backwards, a separator before every third one
// (none right after a '-'), then reverses what it wrote.  The capacity is
// the length of the string the buffer holds on entry; lengths are counted
// in size_t, so any length the caller's memory can hold works.
extern "C" int32_t CALARITH_CALL separate_thousands(const char *digits,
                                                    int32_t separator,
                                                    char *buffer) {
  const size_t n = std::strlen(digits);
  const size_t capacity = std::strlen(buffer);
  std::memset(buffer, 0, capacity);
  const char sep = static_cast<char>(separator & 0xFF);
  size_t i = 0;
  for (size_t j = 0; j < n; ++j) {
    const char c = digits[n - 1 - j];
    if (j > 0 && j % 3 == 0 && c != '-') {
      if (i == capacity) return 0;
      buffer[i++] = sep;
    }
    if (i == capacity) return 0;
    buffer[i++] = c;
  }
  std::reverse(buffer, buffer + i);
  return 1;
}
