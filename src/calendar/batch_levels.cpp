// SPDX-License-Identifier: MIT
// The levels of the whole-array conversions, best first: AVX-512 and AVX2
// on x86-64, NEON on ARM64, SIMD in WebAssembly, then the scalar loop.
// Which of them this processor runs is asked at each call; the answer is
// the compiler runtime's, read once at load time, so the question costs a
// load and a test.
#include "calendar/batch.h"

namespace calarith {

namespace batch_scalar {
extern const batch_kernels kernels;
}
#if CALARITH_BATCH_NEON
namespace batch_neon {
extern const batch_kernels kernels;
}
#endif
#if CALARITH_BATCH_SIMD128
namespace batch_simd128 {
extern const batch_kernels kernels;
}
#endif
#if CALARITH_BATCH_AVX2
namespace batch_avx2 {
extern const batch_kernels kernels;
}
#endif
#if CALARITH_BATCH_AVX512
namespace batch_avx512 {
extern const batch_kernels kernels;
}
#endif

size_t batch_levels(batch_level (&levels)[4]) {
  size_t n = 0;
#if CALARITH_BATCH_AVX2
  __builtin_cpu_init();
#endif
#if CALARITH_BATCH_AVX512
  if (__builtin_cpu_supports("avx512f"))
    levels[n++] = {"avx512", &batch_avx512::kernels};
#endif
#if CALARITH_BATCH_AVX2
  if (__builtin_cpu_supports("avx2"))
    levels[n++] = {"avx2", &batch_avx2::kernels};
#endif
#if CALARITH_BATCH_NEON
  levels[n++] = {"neon", &batch_neon::kernels};
#endif
#if CALARITH_BATCH_SIMD128
  levels[n++] = {"simd128", &batch_simd128::kernels};
#endif
  levels[n++] = {"scalar", &batch_scalar::kernels};
  return n;
}

const batch_kernels &best_batch_kernels() {
  batch_level levels[4];
  batch_levels(levels);
  return *levels[0].kernels;
}

}  // namespace calarith
