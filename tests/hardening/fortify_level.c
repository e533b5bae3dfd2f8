/* SPDX-License-Identifier: MIT */
/* Prints the _FORTIFY_SOURCE level that this directory's flags give, which
 * are the library's and the tool's own: the level cannot be read back
 * from a linked file. */
#include <stdio.h>

int main(void) {
#ifdef _FORTIFY_SOURCE
  printf("_FORTIFY_SOURCE=%d\n", _FORTIFY_SOURCE);
#else
  puts("_FORTIFY_SOURCE undefined");
#endif
  return 0;
}
