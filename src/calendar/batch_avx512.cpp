// SPDX-License-Identifier: MIT
// The whole-array conversions in AVX-512's 512-bit vectors, for x86-64
// processors that have them (batch_levels.cpp asks at run time;
// src/CMakeLists.txt gives this file the instruction set).
#define CALARITH_BATCH_LEVEL batch_avx512
#define CALARITH_BATCH_BYTES 64
// Registers a vector, measured on Zen 5 (tried: 1, 2, 4, 8 and 16 from day
// numbers, 1 and 2 to them, 1, 2, 4 and 8 in mixed batches from them),
// for Clang.  GCC spills most of a vector of several registers and runs
// fastest on one; and it makes a 64-bit lane product of a widened 32-bit
// one as of two 64-bit numbers, slower than the narrow estimate.
#ifdef __clang__
#define CALARITH_BATCH_FROM_JDN_REGISTERS 8
#define CALARITH_BATCH_MIXED_FROM_JDN_REGISTERS 4
#else
#define CALARITH_BATCH_NARROW_PRODUCTS 1
#endif
#include "calendar/batch_kernels.h"
