// SPDX-License-Identifier: MIT
// No exported function allocates: every allocation in the process is
// counted (malloc and its kin are replaced here, glibc's own kept behind
// them) while each function runs on ordinary and extreme inputs.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "calarith.h"

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);

namespace {
bool counting = false;  // the test is single-threaded
size_t allocations = 0;
}  // namespace

void *malloc(size_t n) {
  allocations += counting;
  return __libc_malloc(n);
}
void *calloc(size_t n, size_t size) {
  allocations += counting;
  return __libc_calloc(n, size);
}
void *realloc(void *p, size_t n) {
  allocations += counting;
  return __libc_realloc(p, n);
}
void *memalign(size_t alignment, size_t n) {
  allocations += counting;
  return __libc_memalign(alignment, n);
}
int posix_memalign(void **p, size_t alignment, size_t n) {
  allocations += counting;
  *p = __libc_memalign(alignment, n);
  return *p != nullptr ? 0 : 12;
}
void *aligned_alloc(size_t alignment, size_t n) {
  allocations += counting;
  return __libc_memalign(alignment, n);
}
}

namespace {

template <class F>
size_t allocations_in(F f) {
  allocations = 0;
  counting = true;
  f();
  counting = false;
  return allocations;
}

TEST(NoAllocation, AnyFunction) {
  // The counter works: a real allocation is seen.
  void *(*volatile allocate)(size_t) = std::malloc;
  EXPECT_EQ(allocations_in([&] { std::free(allocate(8)); }), 1u);

  const date_record samples[] = {
      {2003, 12, 25, 'G', 0, 0},
      {1900, 2, 29, 'J', 0, 0},
      {10522, 11, 1, 'A', 0, 0},
      {INT32_MIN, 1, 1, 'G', INT32_MIN, 0},
      {INT32_MAX, 12, 31, 'J', INT32_MAX, 0},
  };
  for (const date_record &sample : samples) {
    EXPECT_EQ(allocations_in([&] {
                date_record r = sample, s = sample;
                int32_t status;
                euro_date_to_jdn(&r);
                jdn_to_euro_date(&r);
                selvine_date_is_valid(&r);
                selvine_date_to_jdn(&r);
                jdn_to_selvine_date(&r);
                euro_day_of_week(r.jdn);
                days_elapsed(&r, &s, &status);
                str_to_date("12/25/2003 julian", 0, &r, '?');
                str_to_date("-5800000.1.1", 2, &r, 'a');
                char buffer[] = "                    ";
                separate_thousands("-1234567890", ',', buffer);
                get_timezone();
              }),
              0u);
  }
}

}  // namespace
