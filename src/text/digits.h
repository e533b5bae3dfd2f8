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
// False as soon as the value passes cap, with *value unwritten.  Digits go
// two at a time, so that a number of one or two digits takes one step.
// Whether a step takes one digit or two is a branch, which random lengths
// mispredict: the same step without one (a mask over the second digit) was
// measured no faster on random texts and half as slow again on a fixed
// one, because each step's position then waits on the bytes before it,
// where a predicted branch lets the next loads start at once.  The text
// after a digit is never read past its NUL, and since cap * 100 + 99 must
// fit in Int, nothing overflows.
template <class Int, class Char>
constexpr bool read_decimal(const Char *&p, Int cap, Int *value) {
  Int v = 0;
  while (is_digit(p[0])) {
    const auto first = static_cast<Int>(p[0] - '0');
    const bool pair = is_digit(p[1]);  // p[1] exists: p[0] is no NUL
    const auto second = static_cast<Int>(pair ? p[1] - '0' : 0);
    v = static_cast<Int>(pair ? v * 100 + first * 10 + second : v * 10 + first);
    p += pair ? 2 : 1;
    // Checked per pair: the value only grows, so a pair passes the cap
    // exactly when its first digit or the pair does.
    if (v > cap) return false;
  }
  *value = v;
  return true;
}

}  // namespace calarith

#endif
