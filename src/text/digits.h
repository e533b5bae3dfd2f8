// SPDX-License-Identifier: MIT
// Decimal digits, as the date text parser and the TZ text read them: ASCII
// only, for any character type (bytes, or UTF-16 units on Windows).
#ifndef CALARITH_TEXT_DIGITS_H
#define CALARITH_TEXT_DIGITS_H

namespace calarith {

template <class Char>
constexpr bool is_digit(Char c) {
  return c >= '0' && c <= '9';
}

// Reads the digits at p (possibly none) into *value, advancing p past them.
// False as soon as the value passes cap, with p at the digit that passed it
// and *value unwritten: no later digit is looked at, and since cap * 10 + 9
// must fit in Int, nothing overflows.
template <class Int, class Char>
constexpr bool read_decimal(const Char *&p, Int cap, Int *value) {
  Int v = 0;
  for (; is_digit(*p); ++p) {
    v = static_cast<Int>(v * 10 + (*p - '0'));
    if (v > cap) return false;
  }
  *value = v;
  return true;
}

}  // namespace calarith

#endif
