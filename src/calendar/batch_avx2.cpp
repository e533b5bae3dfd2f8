// SPDX-License-Identifier: MIT
// The whole-array conversions in AVX2's 256-bit vectors, for x86-64 processors
// that have them (batch_levels.cpp asks at run time; src/CMakeLists.txt gives
// this file the instruction set).
#define CALARITH_BATCH_LEVEL batch_avx2
#include "calendar/batch_x86.h"
#define CALARITH_BATCH_BYTES 32
#include "calendar/batch_kernels.h"
