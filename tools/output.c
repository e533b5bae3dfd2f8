/* SPDX-License-Identifier: MIT */
/* The tool's output: one buffer for stdout, JSON strings of any bytes,
 * arguments quoted for messages, and failures reported on stderr and,
 * with --json, as JSON documents; output.h says what each does. */
#include "output.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "calarith_host.h"

int json_output; /* errors too are JSON documents */

/* All output goes through one buffer of our own, written out when full and
 * at the end: a file of a million dates costs a few writes, not a million. */
static char out_buffer[1 << 16];
static size_t out_length;
static int out_failed;

void out_flush(void) {
  if (out_length != 0 &&
      fwrite(out_buffer, 1, out_length, stdout) != out_length)
    out_failed = 1;
  out_length = 0;
}
void out_bytes(const char *s, size_t n) {
  if (n > sizeof out_buffer - out_length) {
    out_flush();
    if (n > sizeof out_buffer) {
      if (fwrite(s, 1, n, stdout) != n) out_failed = 1;
      return;
    }
  }
  memcpy(out_buffer + out_length, s, n);
  out_length += n;
}
void out_str(const char *s) { out_bytes(s, strlen(s)); }
void out_char(char c) { out_bytes(&c, 1); }
/* v and then end (a newline, say; '\0' for none), in one step: a file
 * of dates is mostly this. */
void out_long_then(long v, char end) {
  char text[24], *p = text + sizeof text;
  unsigned long u = v < 0 ? 0ul - (unsigned long)v : (unsigned long)v;
  if (end) *--p = end;
  do *--p = (char)('0' + u % 10);
  while ((u /= 10) != 0);
  if (v < 0) *--p = '-';
  out_bytes(p, (size_t)(text + sizeof text - p));
}
void out(const char *format, ...) {
  char text[512];
  va_list ap;
  int n;
  va_start(ap, format);
  n = vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  if (n > 0)
    out_bytes(text, (size_t)n < sizeof text ? (size_t)n : sizeof text - 1);
}

/* The length of the valid UTF-8 sequence at s (no overlong forms, no
 * surrogates, nothing above U+10FFFF), or 0 when none starts there; its
 * code point in *cp. */
static int utf8_sequence(const unsigned char *s, unsigned long *cp) {
  int n, i;
  unsigned long c;
  if (s[0] < 0x80) {
    *cp = s[0];
    return 1;
  }
  if (s[0] >= 0xC2 && s[0] <= 0xDF)
    n = 2, c = s[0] & 0x1Fu;
  else if (s[0] >= 0xE0 && s[0] <= 0xEF)
    n = 3, c = s[0] & 0x0Fu;
  else if (s[0] >= 0xF0 && s[0] <= 0xF4)
    n = 4, c = s[0] & 0x07u;
  else
    return 0;
  for (i = 1; i < n; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    c = c << 6 | (s[i] & 0x3Fu);
  }
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  *cp = c;
  return n;
}

/* A JSON string of the text of s: valid UTF-8 passes as the same
 * characters, the quote, the backslash, control characters and DEL are
 * escaped, and a byte that belongs to no valid sequence becomes U+FFFD.
 * Returns 1 when every byte was valid UTF-8. */
int out_json_string(const char *text) {
  const unsigned char *s = (const unsigned char *)text;
  int valid = 1;
  out_char('"');
  while (*s) {
    unsigned long cp;
    int n = utf8_sequence(s, &cp);
    if (n == 0) {
      out_str("\\ufffd");
      valid = 0;
      ++s;
    } else if (cp == '"' || cp == '\\') {
      out_char('\\');
      out_char((char)cp);
      ++s;
    } else if (cp < 0x20 || cp == 0x7F) {
      out("\\u%04lx", cp);
      ++s;
    } else {
      out_bytes((const char *)s, (size_t)n);
      s += n;
    }
  }
  out_char('"');
  return valid;
}

/* An argument as messages on stderr show it, the way GNU tools quote:
 * between single quotes, control bytes and bytes of no valid UTF-8 as
 * escapes, and past 64 characters shortened, with the full length. */
const char *quoted(const char *text) {
  static char q[400];
  const unsigned char *s = (const unsigned char *)text;
  size_t n = 0, chars = 0, length = strlen(text);
  q[n++] = '\'';
  while (*s && chars < 64) {
    unsigned long cp;
    int k = utf8_sequence(s, &cp);
    if (k == 0 || cp < 0x20 || cp == 0x7F) {
      n += (size_t)snprintf(q + n, sizeof q - n, "\\x%02x", *s);
      ++s;
    } else if (cp == '\'') {
      n += (size_t)snprintf(q + n, sizeof q - n, "\\'");
      ++s;
    } else {
      memcpy(q + n, s, (size_t)k);
      n += (size_t)k;
      s += k;
    }
    ++chars;
  }
  q[n++] = '\'';
  if (*s)
    n += (size_t)snprintf(q + n, sizeof q - n, "... (%lu bytes)",
                          (unsigned long)length);
  q[n] = '\0';
  return q;
}

/* Where the arguments come from, for messages: a file and its line. */
const char *input_name;
long input_line; /* 0: the command line */

/* Opens a JSON output object; with --file each object, success or error,
 * begins with the number of the line it answers. */
void json_open(void) {
  out_char('{');
  if (input_line) out("\"line\": %ld, ", input_line);
}

/* The argument of an error object: "argument" as a JSON string, and where
 * it is no valid UTF-8 also its bytes in hexadecimal. */
void out_json_argument(const char *argument) {
  const char *b;
  out_str(", \"argument\": ");
  if (!out_json_string(argument)) {
    out_str(", \"argument_bytes\": \"");
    for (b = argument; *b; ++b) out("%02x", (unsigned char)*b);
    out_char('"');
  }
}

/* Reports a failure: one line on stderr and, with --json, one document on
 * stdout.  Returns code, the exit status. */
int fail(int code, const char *argument, const char *format, ...) {
  char message[256];
  va_list ap;
  va_start(ap, format);
  vsnprintf(message, sizeof message, format, ap);
  va_end(ap);
  out_flush(); /* stdout's lines before this one's message */
  fflush(stdout);
  fputs("calarith: ", stderr);
  if (input_line) fprintf(stderr, "%s:%ld: ", input_name, input_line);
  if (argument) fprintf(stderr, "%s: ", quoted(argument));
  fprintf(stderr, "%s\n", message);
  if (code == 2 && !input_line)
    fputs("Try 'calarith --help' for more information.\n", stderr);
  /* A line of --file that fails makes the whole run exit 1. */
  if (input_line) code = 1;
  if (json_output) {
    json_open();
    out_str("\"error\": ");
    out_json_string(message);
    if (argument) out_json_argument(argument);
    out(", \"exit\": %d}\n", code);
  }
  return code;
}

/* Years in ISO 8601 form: at least four digits, '-' before negative ones;
 * text has room for CALARITH_HOST_ISO_SIZE bytes. */
void format_date(char *text, const date_record *r) {
  calarith_host_iso(text, r->year, r->month, r->day);
}

/* The calendar field: a one-letter string where the code is printable
 * ASCII, else the empty string; calendar_code always holds the number.
 * "iso" is null when the record holds no valid date. */
void out_record_json(const date_record *r) {
  char iso[CALARITH_HOST_ISO_SIZE], letter[2] = {0, 0};
  if (r->calendar >= 32 && r->calendar < 127) letter[0] = (char)r->calendar;
  out("{\"year\": %ld, \"month\": %ld, \"day\": %ld, \"iso\": ", (long)r->year,
      (long)r->month, (long)r->day);
  if (r->valid) {
    format_date(iso, r);
    out_json_string(iso);
  } else {
    out_str("null");
  }
  out_str(", \"calendar\": ");
  out_json_string(letter);
  out(", \"calendar_code\": %ld, \"jdn\": %ld, \"valid\": %ld}",
      (long)r->calendar, (long)r->jdn, (long)r->valid);
}

int out_finish(int code) {
  out_flush();
  if (fflush(stdout) != 0 || ferror(stdout) || out_failed) {
    fprintf(stderr, "calarith: write error: %s\n", strerror(errno));
    return 1;
  }
  return code;
}
