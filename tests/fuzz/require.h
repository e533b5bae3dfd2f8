// SPDX-License-Identifier: MIT
// What the fuzz targets do when an invariant breaks: say which, and abort
// so that libFuzzer keeps the input.
#ifndef CALARITH_TESTS_FUZZ_REQUIRE_H
#define CALARITH_TESTS_FUZZ_REQUIRE_H

#include <cstdio>
#include <cstdlib>

inline void require(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

#endif
