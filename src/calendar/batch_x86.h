// SPDX-License-Identifier: MIT
// The vectors of both x86-64 levels (batch_avx2.cpp, batch_avx512.cpp),
// which include this before batch_kernels.h: registers a vector, measured
// on Zen 5 (tried: 1, 2, 4, 8 and 16 from day numbers, 1 and 2 to them,
// 1, 2, 4, 8 and 16 in mixed batches from them, where 8 is 3 % faster
// than 4 at 64 K days and 10-15 % slower at 2^20), for Clang.  GCC
// spills most of a vector of several registers and runs fastest on one;
// and it makes a 64-bit lane product of a widened 32-bit one as of two
// 64-bit numbers, slower than the narrow estimate.
#ifndef CALARITH_CALENDAR_BATCH_X86_H
#define CALARITH_CALENDAR_BATCH_X86_H

#ifdef __clang__
#define CALARITH_BATCH_FROM_JDN_REGISTERS 8
#define CALARITH_BATCH_MIXED_FROM_JDN_REGISTERS 4
#else
#define CALARITH_BATCH_NARROW_PRODUCTS 1
#endif

#endif
