// SPDX-License-Identifier: MIT
// Thousands grouping of a digit string into the caller's buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calarith.h"

namespace {

// Eight bytes as a number whose low byte is the first of them, on any
// machine (s390x is big-endian).
uint64_t load_first_low(const char *p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap64(v);
#endif
  return v;
}
void store_first_low(char *p, uint64_t v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap64(v);
#endif
  std::memcpy(p, &v, sizeof v);
}

// Writes the n characters at text grouped, head first.  Every group of three
// counted from the right gets a separator before it.  Two groups go as one
// 8-byte load and store (eight as four) while at least one more group remains,
// so that each load, which reads two bytes past the six it uses, stays inside
// the text.
void group_forward(const char *text, size_t n, char sep, char *out) {
  const size_t groups = (n - 1) / 3;  // n >= 1
  const size_t head = n - 3 * groups;
  // The head, one to three characters, by three stores that overlap as
  // needed: no call and no branch on its length.
  out[0] = text[0];
  out[head / 2] = text[head / 2];
  out[head - 1] = text[head - 1];
  text += head, out += head;
  const uint64_t s = static_cast<unsigned char>(sep);
  const auto two_groups = [s](uint64_t x) {
    return s | (x & 0xFFFFFF) << 8 | s << 32 | (x & 0xFFFFFF000000) << 16;
  };
  size_t left = groups;
  for (; left >= 9; left -= 8, text += 24, out += 32)
    for (int k = 0; k < 4; ++k)
      store_first_low(out + 8 * k, two_groups(load_first_low(text + 6 * k)));
  for (; left >= 3; left -= 2, text += 6, out += 8)
    store_first_low(out, two_groups(load_first_low(text)));
  for (; left > 0; --left, text += 3, out += 4) {
    out[0] = sep;
    std::memcpy(out + 1, text, 3);
  }
}

// Any text: from the last character backwards, a separator before every
// third one unless that character is a '-', stopping when the capacity is
// full; then the result is turned the right way round.
int32_t group_backward(const char *digits, size_t n, char sep, char *buffer,
                       size_t capacity) {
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

}  // namespace

// The capacity is the length of the string the buffer holds on entry;
// lengths are counted in size_t, so any length the caller's memory can hold
// works.  A text with no '-', or one only in front (where the rule leaves
// out the separator after it), is grouped forwards in one pass when the
// result fits; everything else, and every result that does not fit, goes
// the backward way, which also leaves the reversed part that the header
// promises.
extern "C" int32_t CALARITH_CALL separate_thousands(const char *digits,
                                                    int32_t separator,
                                                    char *buffer) {
  const size_t n = std::strlen(digits);
  const size_t capacity = std::strlen(buffer);
  const char sep = static_cast<char>(separator & 0xFF);
  const size_t sign = n > 0 && digits[0] == '-' ? 1 : 0;
  const size_t body = n - sign;
  if (body > 0 && std::memchr(digits + sign, '-', body) == nullptr &&
      n + (body - 1) / 3 <= capacity) {
    const size_t length = n + (body - 1) / 3;
    std::memset(buffer + length, 0, capacity - length);
    buffer[0] = '-';  // overwritten by the first digit when there is no sign
    group_forward(digits + sign, body, sep, buffer + sign);
    return 1;
  }
  std::memset(buffer, 0, capacity);
  return group_backward(digits, n, sep, buffer, capacity);
}
