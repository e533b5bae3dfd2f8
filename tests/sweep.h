// SPDX-License-Identifier: MIT
// The walk of the exhaustive sweeps: the 32-bit day numbers in blocks of
// 65536 consecutive days, spread over all cores.  CALARITH_SWEEP_STRIDE=N
// walks every Nth block only (always with the first and the last), for
// the slower sanitizer, Wine and emulator runs.
#ifndef CALARITH_TESTS_SWEEP_H
#define CALARITH_TESTS_SWEEP_H

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace sweeps {

constexpr int64_t block_days = 65536;
constexpr int64_t block_count = (int64_t{1} << 32) / block_days;
constexpr int64_t first_day = INT32_MIN;

inline int64_t stride() {
  const char *s = std::getenv("CALARITH_SWEEP_STRIDE");
  const long v = s != nullptr ? std::strtol(s, nullptr, 10) : 1;
  return v > 0 ? v : 1;
}

// Collects the first failures of all threads; the sweep stops at the first.
struct failures {
  std::atomic<bool> any{false};
  std::mutex lock;
  std::vector<std::string> messages;

  void add(int64_t jdn, const std::string &what) {
    std::ostringstream s;
    s << "day number " << jdn << ": " << what;
    std::lock_guard<std::mutex> hold(lock);
    if (messages.size() < 10) messages.push_back(s.str());
    any = true;
  }
};

using block_check = void (*)(int64_t begin, int64_t end, failures &);

// The walk, with a State made by each thread for the blocks it checks
// (scratch arrays, say) and passed to every check(begin, end, found,
// state); it is destroyed when the thread's work ends, before the thread
// does.  A thread_local with a destructor would do the same, but under
// mingw-w64 its destructor may run at thread exit after winpthreads has
// freed its storage.
template <class State, class Check>
void sweep_with(Check check) {
  const int64_t step = stride();
  std::vector<int64_t> blocks;
  for (int64_t b = 0; b < block_count; b += step) blocks.push_back(b);
  if (blocks.back() != block_count - 1) blocks.push_back(block_count - 1);

  failures found;
  std::atomic<size_t> next{0};
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      State state;
      for (size_t i; !found.any && (i = next++) < blocks.size();) {
        const int64_t begin = first_day + blocks[i] * block_days;
        check(begin, begin + block_days, found, state);
      }
    });
  for (std::thread &t : pool) t.join();
  for (const std::string &m : found.messages) ADD_FAILURE() << m;
  testing::Test::RecordProperty("blocks", static_cast<int>(blocks.size()));
}

inline void sweep(block_check check) {
  struct no_state {};
  sweep_with<no_state>([check](int64_t begin, int64_t end, failures &found,
                               no_state &) { check(begin, end, found); });
}

}  // namespace sweeps

#endif
