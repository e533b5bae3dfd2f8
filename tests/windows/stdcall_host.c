/* SPDX-License-Identifier: MIT */
/* A 32-bit Windows host that finds every export of calarith.dll by its
 * decorated name, calls it through a pointer with real arguments, and checks
 * that the callee removed its own arguments from the stack (__stdcall): the
 * stack pointer must be where it was before the arguments were pushed.
 * Ordinary calls cannot tell, since the caller's frame hides a wrong
 * convention until something reads the stack.
 * jdn_to_dates, jdn_to_dates_mixed, dates_to_jdn, dates_to_jdn_mixed and
 * euro_days_of_week not offered: the 32-bit DLL exports the ten alone. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "calarith.h"

/* Pushes n 32-bit arguments (args[0] last, so it lands on top), calls fn,
 * and returns how many bytes the stack pointer stayed below its starting
 * point: 0 when the callee popped its arguments, 4n when it did not. */
typedef void (*any_function)(void);

static uint32_t stack_left(any_function fn, const uint32_t *args, uint32_t n,
                           uint32_t *result) {
  uint32_t left, value;
  __asm__ volatile(
      "movl %%esp, %%esi\n\t"
      "movl %[n], %%ecx\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%[args],%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "call *%[fn]\n\t"
      "movl %%esi, %%edx\n\t"
      "subl %%esp, %%edx\n\t"
      "movl %%esi, %%esp\n\t"
      : "=&d"(left), "=&a"(value)
      : [fn] "b"(fn), [args] "D"(args), [n] "m"(n)
      : "ecx", "esi", "memory", "cc");
  *result = value;
  return left;
}

static int __cdecl probe_cdecl(int a, int b) { return a - b; }
static int __stdcall probe_stdcall(int a, int b) { return a - b; }

static int failures = 0;

static void check(const char *what, int ok) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  HMODULE dll;
  date_record r, later, earlier;
  int32_t status = 99;
  char buffer[16];
  uint32_t result;
  size_t i;
  struct {
    const char *name;
    uint32_t n;
    uint32_t args[4];
    int check_result; /* whether result must be... */
    uint32_t result;  /* ...this */
  } calls[10];

  {
    /* The probe itself: a cdecl callee leaves 8 bytes, a stdcall one 0. */
    const uint32_t args[2] = {7, 5};
    check("probe sees cdecl",
          stack_left((any_function)probe_cdecl, args, 2, &result) == 8 &&
              result == 2);
    check("probe sees stdcall",
          stack_left((any_function)probe_stdcall, args, 2, &result) == 0 &&
              result == 2);
  }

  dll = LoadLibraryA("calarith.dll");
  if (dll == NULL) {
    fprintf(stderr, "LoadLibrary(calarith.dll) failed: %lu\n",
            (unsigned long)GetLastError());
    return 1;
  }

  memset(&r, 0, sizeof r);
  r.year = 2003, r.month = 12, r.day = 25, r.calendar = 'G';
  later = r;
  later.year = 2004;
  earlier = r;
  strcpy(buffer, "           ");

  i = 0;
  /* Each call with its arguments and, where it is fixed, its result; the
   * calls run in this order, so each finds the record as the one before
   * left it. */
#define CALL(name_, n_, a0, a1, a2, a3, check_, result_)                     \
  calls[i].name = name_, calls[i].n = n_, calls[i].args[0] = (uint32_t)(a0), \
  calls[i].args[1] = (uint32_t)(a1), calls[i].args[2] = (uint32_t)(a2),      \
  calls[i].args[3] = (uint32_t)(a3), calls[i].check_result = check_,         \
  calls[i].result = (uint32_t)(result_), ++i
  CALL("_euro_date_to_jdn@4", 1, &r, 0, 0, 0, 1, 2452999);
  CALL("_jdn_to_euro_date@4", 1, &r, 0, 0, 0, 1, &r);
  CALL("_selvine_date_is_valid@4", 1, &r, 0, 0, 0, 1, 0); /* 2003-12-25 */
  CALL("_selvine_date_to_jdn@4", 1, &r, 0, 0, 0, 1, -1);
  CALL("_jdn_to_selvine_date@4", 1, &r, 0, 0, 0, 1, 4);
  CALL("_euro_day_of_week@4", 1, 2451545, 0, 0, 0, 1, 6);
  CALL("_days_elapsed@12", 3, &later, &earlier, &status, 0, 1, 366);
  CALL("_str_to_date@16", 4, "12/25/2003", 0, &r, 'G', 1, 0);
  CALL("_separate_thousands@12", 3, "1234567", ',', buffer, 0, 1, 1);
  CALL("_get_timezone@0", 0, 0, 0, 0, 0, 0, 0);
#undef CALL

  for (i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    any_function fn = (any_function)GetProcAddress(dll, calls[i].name);
    char what[96];
    snprintf(what, sizeof what, "GetProcAddress(%s)", calls[i].name);
    check(what, fn != NULL);
    if (fn == NULL) continue;
    snprintf(what, sizeof what, "%s removes its %u bytes of arguments",
             calls[i].name, (unsigned)(4 * calls[i].n));
    check(what, stack_left(fn, calls[i].args, calls[i].n, &result) == 0);

    snprintf(what, sizeof what, "%s returns %lu", calls[i].name,
             (unsigned long)calls[i].result);
    if (calls[i].check_result) check(what, result == calls[i].result);
  }
  /* What the calls wrote. */
  check("days_elapsed status", status == 0);
  check("str_to_date record", r.jdn == 2452999 && r.valid == 1);
  check("separate_thousands buffer", strcmp(buffer, "1,234,567") == 0);
  /* Only decorated names are exported. */
  check("no plain name", GetProcAddress(dll, "euro_date_to_jdn") == NULL);
  check("no mingw name", GetProcAddress(dll, "euro_date_to_jdn@4") == NULL);

  FreeLibrary(dll);
  if (failures == 0) printf("all %u exports are __stdcall\n", (unsigned)i);
  return failures != 0;
}
