// SPDX-License-Identifier: MIT
// A page of memory followed by one that no access reaches, for tests of
// functions that must not read or write past what they are given.
#ifndef CALARITH_TESTS_GUARDED_PAGE_H
#define CALARITH_TESTS_GUARDED_PAGE_H

#include <cstddef>
#include <cstring>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

// Two pages, the second of which no access reaches: bytes placed to end
// at the first page's last byte have nothing readable after them, so a
// read or write one byte past them faults, natively, under Wine and qemu
// alike (the sanitizers see it too, but only in their own builds).
namespace {

class GuardedPage {
 public:
  GuardedPage() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    size_ = info.dwPageSize;
    base_ = static_cast<char *>(VirtualAlloc(
        nullptr, 2 * size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    if (base_ != nullptr)
      VirtualProtect(base_ + size_, size_, PAGE_NOACCESS, &old);
#else
    size_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void *p = mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = p == MAP_FAILED ? nullptr : static_cast<char *>(p);
    if (base_ != nullptr) mprotect(base_ + size_, size_, PROT_NONE);
#endif
  }
  ~GuardedPage() {
#ifdef _WIN32
    if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
#else
    if (base_ != nullptr) munmap(base_, 2 * size_);
#endif
  }
  GuardedPage(const GuardedPage &) = delete;
  GuardedPage &operator=(const GuardedPage &) = delete;
  bool ok() const { return base_ != nullptr; }
  // The first byte of the guard: what ends there has nothing after it.
  char *end() const { return base_ + size_; }
  // Fills the readable page with a byte.
  void fill(unsigned char byte) { std::memset(base_, byte, size_); }
  // Copies text and its NUL to end at the guard; returns where it begins.
  char *place(const std::string &text) {
    char *p = base_ + size_ - (text.size() + 1);
    std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
  }

 private:
  char *base_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

#endif
