// SPDX-License-Identifier: MIT
// Floors: the least that an exported function of the library's kind can
// cost, built into a shared library (a DLL on Windows) of their own exactly
// as the library is, and called as the library's functions are: through
// the PLT, or the import library.  Each does only what its function's
// contract makes every implementation do, so the gap from it to the
// function is the most that better code could win.
#ifndef CALARITH_BENCH_FLOOR_H
#define CALARITH_BENCH_FLOOR_H

#include <stdint.h>

#include "calarith.h"

#ifdef __cplusplus
extern "C" {
#endif

// selvine_date_is_valid's boundary: read the record's three fields, store
// valid, return it (the answer here is any function of the fields).
int32_t CALARITH_CALL floor_record_valid(date_record *record);

// euro_date_to_jdn's boundary: read the three fields and the letter, store
// jdn and valid, return jdn (the day number here is no day number).
int32_t CALARITH_CALL floor_to_jdn(date_record *record);

// jdn_to_euro_date's boundary: read jdn and the letter, store the three
// fields and valid (the date here is no date).
void CALARITH_CALL floor_from_jdn(date_record *record);

// What separate_thousands cannot do without: the length of the digits and
// of the buffer (its capacity), then the digits copied and the rest of the
// capacity cleared.  No separator and no look for a '-'.
int32_t CALARITH_CALL floor_group(const char *digits, int32_t separator,
                                  char *buffer);

#ifdef __cplusplus
}
#endif

#endif
