// SPDX-License-Identifier: MIT
// The levels of the whole-array conversions, best first: AVX-512 and AVX2
// on x86-64, NEON on ARM64, SIMD in WebAssembly, then the scalar loop.
// Which of them this processor runs is the compiler runtime's answer
// (__builtin_cpu_supports); which one the exported functions run is chosen
// once, when the library is loaded (batch.cpp), and may be named by
// CALARITH_BATCH_LEVEL.
#include <cstring>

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

batch_features this_processors_features() {
  batch_features f = {false, false};
#if CALARITH_BATCH_AVX2 || CALARITH_BATCH_AVX512
  __builtin_cpu_init();
  f.avx512f = __builtin_cpu_supports("avx512f");
  f.avx2 = __builtin_cpu_supports("avx2");
#endif
  return f;
}

size_t batch_levels_for(batch_features features, batch_level (&levels)[4]) {
  size_t n = 0;
  (void)features;
#if CALARITH_BATCH_AVX512
  if (features.avx512f) levels[n++] = {"avx512", &batch_avx512::kernels};
#endif
#if CALARITH_BATCH_AVX2
  if (features.avx2) levels[n++] = {"avx2", &batch_avx2::kernels};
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

size_t batch_levels(batch_level (&levels)[4]) {
  return batch_levels_for(this_processors_features(), levels);
}

batch_level choose_batch_level(const batch_level *levels, size_t count,
                               const char *name) {
  if (name != nullptr)
    for (size_t i = 0; i < count; ++i)
      if (std::strcmp(levels[i].name, name) == 0) return levels[i];
  return levels[0];
}

}  // namespace calarith
