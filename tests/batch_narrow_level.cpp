// SPDX-License-Identifier: MIT
// The whole-array kernels in the form for vector units without a widening
// lane product (WebAssembly's level: estimates of 32 bits in place of the
// high words of 64-bit products), compiled natively as a level of its own,
// so that the sweep proves that form over every day number here as it does
// the levels the library ships.
#define CALARITH_BATCH_LEVEL batch_narrow_products
#define CALARITH_BATCH_BYTES 16
#define CALARITH_BATCH_NARROW_PRODUCTS 1
#include "calendar/batch_kernels.h"
