// SPDX-License-Identifier: MIT
// Fuzz target for str_to_date.  Input: one byte choosing the order, one the
// letter, then the text.  The text is copied into an allocation that ends
// at its NUL, so any read past it is caught by AddressSanitizer.
//
// Invariants: only documented statuses; valid is 1 exactly on success; the
// record changes exactly as the outcome says; and a date that parsed
// parses the same again when written back in canonical form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "calarith.h"
#include "require.h"

namespace {

constexpr int32_t orders[] = {0, 1, 2, 3, -1};
constexpr int32_t letters[] = {'G', 'g', 'J', 'j', 'A', 'a', '?', '_', 'x', 0};

bool same_fields(const date_record &a, const date_record &b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const int32_t order = orders[data[0] % 5];
  const int32_t letter = letters[data[1] % 10];
  const size_t length = size - 2;
  std::unique_ptr<char[]> text(new char[length + 1]);
  std::memcpy(text.get(), data + 2, length);
  text[length] = '\0';

  const date_record before{-11, -22, -33, 'Q', -77, -99};
  date_record r = before;
  const int32_t status = str_to_date(text.get(), order, &r, letter);

  require(status == 0 || status == -1 || status == -2 || status == -3 ||
              status == -5 || status == -6,
          "status is one of 0, -1, -2, -3, -5, -6");
  require(r.valid == (status == 0 ? 1 : 0), "valid is 1 exactly on success");
  if (status == -1 || status == -5) {
    date_record expected = before;
    expected.valid = 0;
    require(std::memcmp(&r, &expected, sizeof r) == 0,
            "a text that is not a date changes nothing but valid");
    return 0;
  }
  if (order != 0 && order != 1 && order != 2)
    require(same_fields(r, before), "other orders store no field");
  const bool euro = r.calendar == 'G' || r.calendar == 'J';
  if (status == -3)
    require(
        r.calendar >= 'A' && r.calendar <= 'Z' && !euro && r.calendar != 'A',
        "-3 stores a letter other than G, J, A");
  if (status == -6) require(r.calendar == 'A', "-6 is a selvine date");
  if (status == -2) require(euro, "-2 is a Gregorian or Julian date");
  if (status == 0) require(euro || r.calendar == 'A', "0 has a calendar");
  if (euro) {
    date_record check = r;
    require(euro_date_to_jdn(&check) == r.jdn && check.valid == r.valid,
            "jdn and valid are those of euro_date_to_jdn");
  } else {
    require(r.jdn == before.jdn, "jdn is untouched outside G and J");
  }

  if (status == 0 && order >= 0 && order <= 2) {
    char canonical[64];
    std::snprintf(canonical, sizeof canonical, "%ld/%ld/%ld %c",
                  static_cast<long>(r.month), static_cast<long>(r.day),
                  static_cast<long>(r.year), static_cast<char>(r.calendar));
    date_record again = before;
    require(str_to_date(canonical, 0, &again, '?') == 0 &&
                same_fields(again, r) && again.calendar == r.calendar,
            "a parsed date parses the same in canonical form");
  }
  return 0;
}
