// SPDX-License-Identifier: MIT
// The calendar letter: each way the library reads or writes it, one named
// function per rule, in the words of the header.  The rules differ on
// purpose (hosts depend on each), so none of them is a toupper(): only
// 'a'..'z' fold, and the parser's letters fold by taking 32 off anything
// above 'Z'.
#ifndef CALARITH_CALENDAR_LETTER_H
#define CALARITH_CALENDAR_LETTER_H

#include <cstdint>

namespace calarith {

enum class calendar_kind : uint8_t { gregorian, julian };

// 'a'..'z' to upper case; every other value, also one above 255, unchanged.
constexpr int32_t fold_letter(int32_t letter) {
  return letter >= 'a' && letter <= 'z' ? letter - ('a' - 'A') : letter;
}

// The conversions (euro_date_to_jdn, jdn_to_euro_date and the selvine
// anchor): the low 8 bits of the folded letter are 'J' for the Julian
// calendar; everything else is Gregorian.  So 'j' and 'J' + 256 are Julian,
// 'j' + 256 is not.
// Folding changes only 'a'..'z', so the one folded value whose low byte is
// 'J' without being so already is 'j'.  The two tests are one: the smaller
// of the two differences is 0 exactly when one of them is.  No branch, for
// batches that mix the letters at random, 32-bit steps only (the 32-bit
// DLL runs this too), and one compare, so that the compiler has no two
// flags to merge into a register it never cleared.
constexpr calendar_kind euro_calendar_of_letter(int32_t letter) {
  const auto v = static_cast<uint32_t>(letter);
  const uint32_t low_byte_off_j = (v ^ 'J') & 0xFF, off_small_j = v ^ 'j';
  const uint32_t nearer =
      low_byte_off_j < off_small_j ? low_byte_off_j : off_small_j;
  return static_cast<calendar_kind>(nearer == 0);
}

// What jdn_to_euro_date and jdn_to_selvine_date write back: the low 8 bits
// of the folded letter as a signed byte, so a byte of 128 or more comes
// back negative (0xE9 as -23).
constexpr int32_t written_back_letter(int32_t letter) {
  return static_cast<int8_t>(static_cast<uint8_t>(fold_letter(letter) & 0xFF));
}

// The calendar of a letter as written back: that is the low 8 bits of the
// folded letter, so it is 'J' exactly when the letter is Julian.
constexpr calendar_kind euro_calendar_of_written_letter(int32_t written) {
  return static_cast<calendar_kind>(written == 'J');
}

// days_elapsed: a record is selvine only when its letter is exactly 'A';
// 'a' counts as a Gregorian/Julian record there.
constexpr bool is_selvine_record_letter(int32_t letter) {
  return letter == 'A';
}

// The whole-array conversions: a letter of exactly 'A' is selvine (the
// rule of days_elapsed), with the Gregorian anchor; every other letter is
// Gregorian or Julian by the rule of the conversions.
enum batch_calendar : uint8_t { batch_gregorian, batch_julian, batch_selvine };
constexpr batch_calendar batch_calendar_of_letter(int32_t letter) {
  const bool julian = euro_calendar_of_letter(letter) == calendar_kind::julian;
  return is_selvine_record_letter(letter) ? batch_selvine
         : julian                         ? batch_julian
                                          : batch_gregorian;
}

// str_to_date's letter argument: a value above 'Z' (compared as a signed
// 32-bit number) has 32 taken off; then 'J', 'A' and '?' stand and anything
// else means 'G'.  The subtraction makes 'j' 'J' and 'a' 'A', and also
// makes '_' (which is '?' + 32) mean '?': letter from the text.
constexpr int32_t parser_letter_argument(int32_t letter) {
  if (letter > 'Z') letter -= 32;
  return letter == 'J' || letter == 'A' || letter == '?' ? letter : 'G';
}

constexpr int32_t letter_from_text = '?';

// str_to_date with letter '?': a byte of the text after the date is the
// letter it names, or 0 when it is no letter.  The byte is taken as signed
// (128 and more are negative, so never letters) and loses 32 when above
// 'Z', so 'a'..'z' are found as 'A'..'Z' and '['..'`', '{'..'~' are not
// letters.
constexpr int32_t letter_of_text_byte(unsigned char byte) {
  int32_t c = static_cast<signed char>(byte);
  if (c > 'Z') c -= 32;
  return c >= 'A' && c <= 'Z' ? c : 0;
}

static_assert(static_cast<int>(calendar_kind::julian) == 1);
static_assert(euro_calendar_of_letter('j') == calendar_kind::julian &&
              euro_calendar_of_letter('J' + 256) == calendar_kind::julian &&
              euro_calendar_of_letter('j' + 256) == calendar_kind::gregorian);
static_assert(written_back_letter('z') == 'Z' &&
              written_back_letter(0xE9) == -23);
constexpr bool written_letters_keep_their_calendar() {
  constexpr uint32_t highs[] = {0,        1,        2,       0x7FFFFF,
                                0x800000, 0xFFFFFE, 0xFFFFFF};
  for (const uint32_t high : highs)
    for (uint32_t low = 0; low < 256; ++low) {
      const auto letter = static_cast<int32_t>(high << 8 | low);
      if (euro_calendar_of_written_letter(written_back_letter(letter)) !=
          euro_calendar_of_letter(letter))
        return false;
    }
  return true;
}
static_assert(written_letters_keep_their_calendar());
static_assert(batch_calendar_of_letter('A') == batch_selvine &&
              batch_calendar_of_letter('a') == batch_gregorian &&
              batch_calendar_of_letter('j') == batch_julian);
static_assert(parser_letter_argument('_') == letter_from_text &&
              parser_letter_argument('x') == 'G' &&
              parser_letter_argument(-1) == 'G');
static_assert(letter_of_text_byte('z') == 'Z' &&
              letter_of_text_byte('{') == 0 && letter_of_text_byte(0xE9) == 0);

}  // namespace calarith

#endif
