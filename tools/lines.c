/* SPDX-License-Identifier: MIT */
/* The --file reader: lines.h says what it does. */
#include "lines.h"

#include <string.h>

/* The input of --file, read in blocks: each call of next_line gives the
 * next line without its newline, or 0 at the end. */
static struct {
  FILE *file;
  char block[1 << 16];
  size_t start, end;
  int eof;
} input;

/* Fills line (room for max_line + 1 bytes and a NUL: a line's text and a
 * CR before its LF) with the next line; its length in *n, and whether it
 * was longer or held a NUL. */
int next_line(char *line, size_t *n, int *too_long, int *has_nul) {
  *n = 0, *too_long = 0, *has_nul = 0;
  for (;;) {
    if (input.start == input.end) {
      if (input.eof) return *n != 0 || *too_long;
      input.start = 0;
      input.end = fread(input.block, 1, sizeof input.block, input.file);
      if (input.end == 0) {
        input.eof = 1;
        continue;
      }
    }
    const char *from = input.block + input.start;
    size_t left = input.end - input.start;
    const char *newline = memchr(from, '\n', left);
    size_t take = newline ? (size_t)(newline - from) : left;
    if (memchr(from, '\0', take) != NULL) *has_nul = 1;
    if (*n + take > max_line + 1) {
      *too_long = 1;
    } else {
      memcpy(line + *n, from, take);
      *n += take;
    }
    input.start += take + (newline ? 1 : 0);
    if (newline) return 1;
  }
}

void lines_start(FILE *file) {
  memset(&input, 0, sizeof input);
  input.file = file;
}
