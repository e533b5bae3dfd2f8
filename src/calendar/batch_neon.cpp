// SPDX-License-Identifier: MIT
// The whole-array conversions in NEON's 128-bit vectors (every ARM64
// processor has them: no test at run time).
#define CALARITH_BATCH_LEVEL batch_neon
#define CALARITH_BATCH_BYTES 16
#include "calendar/batch_kernels.h"
