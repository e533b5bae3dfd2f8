/* SPDX-License-Identifier: MIT */
/* The tool's output, shared by its commands and its --file reader. */
#ifndef CALARITH_TOOL_OUTPUT_H
#define CALARITH_TOOL_OUTPUT_H

#include <stddef.h>

#include "calarith.h"

/* --json: stdout carries JSON documents, errors' included (the one home of
 * the setting). */
extern int json_output;

/* Where the arguments come from, for messages: a file and its line (0: the
 * command line). */
extern const char *input_name;
extern long input_line;

/* stdout through one buffer, written out when full and at the end. */
void out_flush(void);
void out_bytes(const char *s, size_t n);
void out_str(const char *s);
void out_char(char c);
void out_long_then(long v, char end);
void out(const char *format, ...);
/* Flushes the buffer and stdout: code, or 1 after a write error. */
int out_finish(int code);

/* A JSON string of text's bytes: valid UTF-8 as it is (escaped where JSON
 * needs it), any other byte as U+FFFD; 0 when there was such a byte. */
int out_json_string(const char *text);
/* Opens an object: '{', and with --file the line it answers. */
void json_open(void);
/* An error object's "argument" (and "argument_bytes" where needed). */
void out_json_argument(const char *argument);
/* A record as a JSON object. */
void out_record_json(const date_record *r);
/* The ISO form of a record's date into text (CALARITH_HOST_ISO_SIZE). */
void format_date(char *text, const date_record *r);

/* An argument as messages show it: quoted, shortened, escaped. */
const char *quoted(const char *text);
/* Reports a failure: a line on stderr, with --json a document on stdout.
 * Returns the exit status, code (1 for a line of --file). */
int fail(int code, const char *argument, const char *format, ...);

#endif /* CALARITH_TOOL_OUTPUT_H */
