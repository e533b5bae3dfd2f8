// SPDX-License-Identifier: MIT
// The whole-array conversions in WebAssembly's 128-bit SIMD, which a
// module either has throughout or not at all: the module built with this
// level needs an engine with SIMD (every current browser and Node 16.4 and
// later), and chooses nothing at run time.  Its lanes have no 64-bit
// product of 32-bit ones, which the kernels then do without.
#define CALARITH_BATCH_LEVEL batch_simd128
#define CALARITH_BATCH_BYTES 16
#define CALARITH_BATCH_NARROW_PRODUCTS 1
// Registers a vector from day numbers, measured in Node 20 (tried: 1, 2, 4
// and 8; 1, 2 and 4 to day numbers, where more gained nothing).
#define CALARITH_BATCH_FROM_JDN_REGISTERS 4
#include "calendar/batch_kernels.h"
