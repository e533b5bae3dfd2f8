// SPDX-License-Identifier: MIT
// The whole-array conversions in NEON's 128-bit vectors (every ARM64
// processor has them: no test at run time).
#define CALARITH_BATCH_LEVEL batch_neon
#define CALARITH_BATCH_BYTES 16
// Registers a vector from day numbers: with Clang, 2 makes the fewest
// instructions a day of 1, 2 and 4 (counted in the objects, for lack of
// an ARM64 processor here), and to day numbers 1; GCC spills most of a
// vector of several registers (as on x86: batch_x86.h).
#ifdef __clang__
#define CALARITH_BATCH_FROM_JDN_REGISTERS 2
#endif
#include "calendar/batch_kernels.h"
