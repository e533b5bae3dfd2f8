// SPDX-License-Identifier: MIT
// Many threads asking for the offset at once always get a whole one: the
// one TZ of this process (set by the test), never a torn or stale value.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "calarith.h"

TEST(TzThreads, EveryCallSeesTheWholeOffset) {
  const int32_t expected = get_timezone();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i)
        if (get_timezone() != expected) ++wrong;
    });
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  const char *want = std::getenv("CALARITH_EXPECT_OFFSET");
  if (want != nullptr) {
    EXPECT_EQ(expected, std::atoi(want));
  }
}
