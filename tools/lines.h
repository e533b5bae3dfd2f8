/* SPDX-License-Identifier: MIT */
/* The --file reader: the lines of a file read in blocks, each as a C
 * string, whatever their terminator. */
#ifndef CALARITH_TOOL_LINES_H
#define CALARITH_TOOL_LINES_H

#include <stddef.h>
#include <stdio.h>

/* The most text a line may hold (a CR before its LF not counted). */
enum { max_line = 4096 };

/* Reads file from its start on. */
void lines_start(FILE *file);
/* Fills line (room for max_line + 2 bytes: the text, a CR, a NUL) with
 * the next line; its length in *n, and whether it was longer or held a
 * NUL.  0 at the end. */
int next_line(char *line, size_t *n, int *too_long, int *has_nul);

#endif /* CALARITH_TOOL_LINES_H */
