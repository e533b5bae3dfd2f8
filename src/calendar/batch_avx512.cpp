// SPDX-License-Identifier: MIT
// The whole-array conversions in AVX-512's 512-bit vectors, for x86-64
// processors that have them (batch_levels.cpp asks at run time;
// src/CMakeLists.txt gives this file the instruction set).
#define CALARITH_BATCH_LEVEL batch_avx512
#include "calendar/batch_x86.h"
#define CALARITH_BATCH_BYTES 64
#include "calendar/batch_kernels.h"
