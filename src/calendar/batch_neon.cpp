// SPDX-License-Identifier: MIT
// The whole-array conversions in NEON's 128-bit vectors (every ARM64
// processor has them: no test at run time).
#define CALARITH_BATCH_LEVEL batch_neon
#include "calendar/batch_kernels.h"
