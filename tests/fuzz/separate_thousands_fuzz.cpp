// SPDX-License-Identifier: MIT
// Fuzz target for separate_thousands.  Input: the separator byte, two bytes
// of capacity, then the digits.  Digits and buffer are allocations that end
// at their NULs, so AddressSanitizer catches any access beyond them.
//
// Invariants: the result is 1 exactly when the grouped text fits; it is then
// the input with the separator after every character that has a multiple of
// three characters after it (except after '-'), and zeros fill the rest of
// the capacity; otherwise the buffer is full with that text written
// backwards.  Nothing past the capacity changes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "calarith.h"
#include "require.h"

namespace {

// The grouped text, built forwards.
std::string grouped(const char *digits, char separator) {
  const size_t n = std::strlen(digits);
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t after = n - 1 - i;
    if (after > 0 && after % 3 == 0 && digits[i] != '-') out += separator;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  const char separator = static_cast<char>(data[0]);
  const size_t capacity = (size_t{data[1]} << 8 | data[2]) % 4096;
  const size_t length = size - 3;
  std::unique_ptr<char[]> digits(new char[length + 1]);
  std::memcpy(digits.get(), data + 3, length);
  digits[length] = '\0';
  std::unique_ptr<char[]> buffer(new char[capacity + 1]);
  std::memset(buffer.get(), '~', capacity);
  buffer[capacity] = '\0';

  const int32_t result = separate_thousands(
      digits.get(), static_cast<unsigned char>(separator), buffer.get());
  const std::string expected = grouped(digits.get(), separator);

  require(result == (expected.size() <= capacity ? 1 : 0),
          "1 exactly when the grouped text fits");
  require(buffer[capacity] == '\0', "the buffer's own NUL stays");
  if (result == 1) {
    require(std::memcmp(buffer.get(), expected.data(), expected.size()) == 0,
            "the grouped text");
    for (size_t i = expected.size(); i < capacity; ++i)
      require(buffer[i] == '\0', "zeros after the text");
  } else {
    const std::string backwards(expected.rbegin(), expected.rend());
    require(std::memcmp(buffer.get(), backwards.data(), capacity) == 0,
            "a full buffer holding the text backwards");
  }
  return 0;
}
