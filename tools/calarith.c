/* SPDX-License-Identifier: MIT */
/* calarith: the library's ten functions from the command line, for host
 * developers who check a value by hand and for scripts that convert files
 * of dates.  Plain C over the public header.
 *
 * Conventions are GNU's: options anywhere (--name VALUE or --name=VALUE,
 * any unambiguous prefix of a long option), "--" ends them, --help and
 * --version everywhere, usage errors exit 2 with one line on stderr, a
 * value the library rejects exits 1, a write error exits 1.  Arguments in
 * messages are quoted and shortened.  With --json, stdout carries one JSON
 * document for every outcome, errors included, and with --file one a line
 * (JSON Lines).
 *
 * The options are read by the tool itself, not getopt_long: getopt_long
 * would take a negative day number or year ("weekday -1", "elapsed
 * 2000-01-01 -4713-11-24") for short options.
 *
 * Here: the options, the commands and main; output.c writes stdout, JSON
 * and the messages, lines.c reads --file. */
#include "calarith.h"

#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "calarith_host.h"
#include "lines.h"
#include "output.h"

#define COUNT(table) (sizeof(table) / sizeof(table)[0])

/* ---- Options ----------------------------------------------------------- */

enum { order_default = -1 };
enum { letter_auto = CALARITH_HOST_AUTO };

struct options {
  const char *args[2];
  int nargs;
  int order;  /* order_default, or str_to_date's 0, 1, 2 from --order */
  int letter; /* 'G', 'J', 'A', letter_auto, or 0: no --calendar (G) */
  int separator;
  int help, version; /* --help, --version */
  const char *file;  /* --file: the arguments, one a line ("-": stdin) */
};

/* The calendar of the dates: --calendar's, else Gregorian. */
static int letter_of(const struct options *o) {
  return o->letter ? o->letter : 'G';
}

static int set_order(struct options *o, const char *v);
static int set_calendar(struct options *o, const char *v);
static int set_separator(struct options *o, const char *v);
static int set_json(struct options *o, const char *v);
static int set_file(struct options *o, const char *v);

/* Every option: its long name, its short one (0: none), the value it takes
 * (NULL: none), the values that completion offers, what sets it (a
 * function of its value, or the flag among the options that it sets), and
 * its lines in --help.  The help text, the parser and the bash completion
 * (through --help --json) all read this table. */
#define FLAG(field) NULL, offsetof(struct options, field)
#define SET(function) function, 0
/* clang-format off */
static const struct option_entry {
  const char *name;
  char short_name;
  const char *value;
  const char *values;
  int (*set)(struct options *, const char *);
  size_t flag; /* where set is NULL */
  const char *help;
} option_table[] = {
    {"--order", 0, "ymd|mdy|dmy", "ymd mdy dmy", SET(set_order),
     "field order of DATE; DATE is then read by the\n"
     "library's parser (parse: default mdy)"},
    {"--calendar", 0, "G|J|A|auto", "G J A auto gregorian julian selvine",
     SET(set_calendar),
     "calendar of DATE, TEXT and the dates shown:\n"
     "Gregorian (default), Julian, selvine, or auto (also\n"
     "?): the first letter after the date in the text"},
    {"--separator", 0, "C", NULL, SET(set_separator),
     "separator for group (default ,)"},
    {"--file", 'f', "FILE", NULL, SET(set_file),
     "the arguments from FILE, one a line (- is stdin):\n"
     "one output line each, in order"},
    {"--json", 0, NULL, NULL, SET(set_json),
     "JSON on stdout for every outcome, errors included"},
    {"--help", 'h', NULL, NULL, FLAG(help), "this text"},
    {"--version", 0, NULL, NULL, FLAG(version), "the version"},
};
/* clang-format on */

/* ---- Output ------------------------------------------------------------ */

static const char *const weekday_names[7] = {"Sunday",    "Monday",   "Tuesday",
                                             "Wednesday", "Thursday", "Friday",
                                             "Saturday"};

static const char *status_text(int status) {
  const char *text = calarith_host_status_text(status);
  return status == CALARITH_OK ? "a valid date"
         : text != NULL        ? text
                               : "unknown status";
}

/* ---- Reading arguments ------------------------------------------------- */

/* An integer argument, read the same way by every command: an optional '-'
 * and decimal digits, nothing else (no blank, no '+'). */
static int is_integer_text(const char *s) {
  if (*s == '-') ++s;
  if (*s == '\0') return 0;
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return 0;
  return 1;
}

/* A day number: an integer that fits in 32 bits.  Returns 0, or the exit
 * status after reporting. */
static int read_jdn(const char *s, int32_t *out_jdn) {
  const char *p = s + (*s == '-');
  int64_t v = 0;
  if (!is_integer_text(s)) return fail(2, s, "not an integer");
  /* Read by hand, as a file of day numbers is mostly this: past 2^31 the
   * value only needs to stay past it (a digit more would overflow). */
  for (; *p != '\0'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > (int64_t)1 << 32) break;
  }
  if (*s == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX)
    return fail(1, s, "not a 32-bit day number (-2147483648 to 2147483647)");
  *out_jdn = (int32_t)v;
  return 0;
}

/* An ISO date, [-]Y-M-D, with any number of year digits: read without the
 * library's text cap, so every date with a 32-bit day number can be
 * written.  Returns 1 and fills year, month, day. */
static int read_iso_date(const char *s, date_record *r) {
  long long field[3];
  int i, negative = *s == '-';
  if (negative) ++s;
  for (i = 0; i < 3; ++i) {
    int digits = 0;
    field[i] = 0;
    for (; *s >= '0' && *s <= '9'; ++s, ++digits)
      if (field[i] < 100000000000LL) field[i] = field[i] * 10 + (*s - '0');
    if (digits == 0 || (i < 2 ? *s != '-' : *s != '\0')) return 0;
    if (i < 2) ++s;
  }
  /* Years far past 32 bits are kept just past it, so the library rejects
   * them as outside the range, not as another year. */
  if (field[0] > 2147483647LL) field[0] = 2147483647LL;
  if (field[1] > 99 || field[2] > 99) return 0;
  r->year = (int32_t)(negative ? -field[0] : field[0]);
  r->month = (int32_t)field[1];
  r->day = (int32_t)field[2];
  return 1;
}

/* Converts r (year, month, day, calendar set) to its day number; 0, or the
 * exit status after reporting. */
static int convert_date(const char *text, date_record *r) {
  switch (calarith_host_jdn_of_date(r->year, r->month, r->day, r->calendar,
                                    &r->jdn)) {
    case CALARITH_HOST_OK:
      r->valid = 1;
      return 0;
    case CALARITH_HOST_OUT_OF_RANGE:
      return fail(1, text, "outside the range of 32-bit day numbers");
    default:
      return fail(1, text, "no such %s date",
                  calarith_host_calendar_name(r->calendar));
  }
}

/* A DATE argument.  In the default year-month-day order with a named
 * calendar it is an ISO date of any range; with --order, or with the
 * letter taken from the text, it goes through the library's own parser,
 * str_to_date (whose numbers stop at 5800000). */
static int read_date(const char *text, const struct options *o,
                     date_record *r) {
  int status;
  memset(r, 0, sizeof *r);
  if (o->order == order_default && o->letter != letter_auto) {
    if (!read_iso_date(text, r))
      return fail(2, text, "not a date of the form [-]YYYY-MM-DD");
    r->calendar = letter_of(o);
    return convert_date(text, r);
  }
  status = calarith_host_parse(text, o->order == order_default ? 2 : o->order,
                               letter_of(o), r);
  if (status != CALARITH_OK)
    return fail(1, text, "%s (status %d)", status_text(status), status);
  return 0;
}

/* A JDN argument, or today (the local date, by the C library's time zone
 * rule) when there is none. */
static int read_jdn_or_today(const struct options *o, int32_t *jdn) {
  time_t now;
  struct tm *local;
  date_record today;
  if (o->nargs > 0) return read_jdn(o->args[0], jdn);
  now = time(NULL);
  local = localtime(&now);
  if (local == NULL) return fail(1, NULL, "the local date is not known");
  memset(&today, 0, sizeof today);
  today.year = local->tm_year + 1900;
  today.month = local->tm_mon + 1;
  today.day = local->tm_mday;
  today.calendar = 'G';
  *jdn = euro_date_to_jdn(&today);
  return 0;
}

/* ---- Commands ---------------------------------------------------------- */

static int cmd_jdn(const struct options *o) {
  date_record r;
  int rc = read_date(o->args[0], o, &r);
  if (rc) return rc;
  if (json_output) {
    json_open();
    out("\"jdn\": %ld, \"record\": ", (long)r.jdn);
    out_record_json(&r);
    out_str("}\n");
  } else {
    out_long_then(r.jdn, '\n');
  }
  return 0;
}

/* The dates of a day number in each calendar. */
struct dates {
  date_record g, j, a;
  int weekday, selvine_weekday;
};

static void dates_of(int32_t jdn, struct dates *d) {
  d->weekday = calarith_host_date_of_jdn(jdn, 'G', &d->g);
  calarith_host_date_of_jdn(jdn, 'J', &d->j);
  d->selvine_weekday = calarith_host_date_of_jdn(jdn, 'A', &d->a);
}

static void out_selvine_line(const struct dates *d) {
  char iso[CALARITH_HOST_ISO_SIZE];
  format_date(iso, &d->a);
  out("selvine    %s  weekday %d of 5%s\n", iso, d->selvine_weekday,
      d->selvine_weekday == 0 ? " (the intercalary day)" : "");
}

/* date [JDN]: every calendar; with --calendar, that calendar's ISO date
 * alone, which jdn reads back. */
static int cmd_date(const struct options *o) {
  struct dates d;
  char g[CALARITH_HOST_ISO_SIZE], j[CALARITH_HOST_ISO_SIZE];
  int32_t jdn;
  int rc = read_jdn_or_today(o, &jdn);
  if (rc) return rc;
  if (o->letter && !json_output) {
    /* The one calendar asked for, the only one converted and written. */
    date_record r;
    char one[CALARITH_HOST_ISO_SIZE + 1];
    size_t n;
    calarith_host_date_of_jdn(jdn, o->letter, &r);
    n = calarith_host_iso(one, r.year, r.month, r.day);
    one[n] = '\n';
    out_bytes(one, n + 1);
    return 0;
  }
  dates_of(jdn, &d);
  format_date(g, &d.g);
  format_date(j, &d.j);
  if (json_output) {
    json_open();
    out("\"jdn\": %ld, \"weekday\": %d, \"weekday_name\": \"%s\", "
        "\"gregorian\": ",
        (long)jdn, d.weekday, weekday_names[d.weekday]);
    out_record_json(&d.g);
    out_str(", \"julian\": ");
    out_record_json(&d.j);
    out(", \"selvine_weekday\": %d, \"selvine\": ", d.selvine_weekday);
    out_record_json(&d.a);
    out_str("}\n");
  } else if (input_line) {
    /* With --file a line gives one line: the three calendars' dates. */
    char a[CALARITH_HOST_ISO_SIZE];
    format_date(a, &d.a);
    out("%s\t%s\t%s\n", g, j, a);
  } else {
    out("Gregorian  %s  %s\n", g, weekday_names[d.weekday]);
    out("Julian     %s  %s\n", j, weekday_names[d.weekday]);
    out_selvine_line(&d);
  }
  return 0;
}

static int cmd_selvine(const struct options *o) {
  struct dates d;
  int32_t jdn;
  int rc = read_jdn_or_today(o, &jdn);
  if (rc) return rc;
  dates_of(jdn, &d);
  if (json_output) {
    json_open();
    out("\"jdn\": %ld, \"selvine_weekday\": %d, \"selvine\": ", (long)jdn,
        d.selvine_weekday);
    out_record_json(&d.a);
    out_str("}\n");
  } else {
    out_selvine_line(&d);
  }
  return 0;
}

static int cmd_weekday(const struct options *o) {
  int32_t jdn;
  int weekday, rc = read_jdn(o->args[0], &jdn);
  if (rc) return rc;
  weekday = euro_day_of_week(jdn);
  if (json_output) {
    json_open();
    out("\"jdn\": %ld, \"weekday\": %d, \"weekday_name\": \"%s\"}\n", (long)jdn,
        weekday, weekday_names[weekday]);
  } else
    out("%d %s\n", weekday, weekday_names[weekday]);
  return 0;
}

static int cmd_elapsed(const struct options *o) {
  date_record first, second;
  long long days;
  int rc = read_date(o->args[0], o, &first);
  if (rc == 0) rc = read_date(o->args[1], o, &second);
  if (rc) return rc;
  if ((first.calendar == 'A') != (second.calendar == 'A'))
    return fail(1, NULL,
                "cannot count days between a selvine and a Gregorian or "
                "Julian date");
  /* The library's difference is a 32-bit number; the exact one says by how
   * much it is past that. */
  days = (long long)first.jdn - second.jdn;
  if (days < INT32_MIN || days > INT32_MAX)
    return fail(1, NULL,
                "the dates are %lld days apart, past the 32-bit range "
                "(-2147483648 to 2147483647)",
                days);
  if (json_output) {
    json_open();
    out("\"days\": %lld}\n", days);
  } else {
    out("%lld\n", days);
  }
  return 0;
}

static int cmd_parse(const struct options *o) {
  date_record r;
  int status;
  memset(&r, 0, sizeof r);
  status = calarith_host_parse(
      o->args[0], o->order == order_default ? 0 : o->order, letter_of(o), &r);
  if (json_output) {
    json_open();
    out("\"status\": %d, \"meaning\": \"%s\", \"record\": ", status,
        status_text(status));
    out_record_json(&r);
    /* A failure's object has every field of the other errors' too. */
    if (status != CALARITH_OK) {
      out(", \"error\": \"%s\"", status_text(status));
      out_json_argument(o->args[0]);
      out_str(", \"exit\": 1");
    }
    out_str("}\n");
  } else if (!input_line || status == CALARITH_OK) {
    /* With --file a line gives one line, the record's; a failing one the
     * empty line that the reader leaves in its place. */
    if (!input_line) out("status %d: %s\n", status, status_text(status));
    out("year %ld  month %ld  day %ld  calendar ", (long)r.year, (long)r.month,
        (long)r.day);
    if (r.calendar >= 32 && r.calendar < 127)
      out("%c", (char)r.calendar);
    else
      out("%ld", (long)r.calendar);
    if (status == CALARITH_OK && !r.valid)
      out("  jdn none (outside the 32-bit range)  valid 0\n");
    else
      out("  jdn %ld  valid %ld\n", (long)r.jdn, (long)r.valid);
  }
  if (status == CALARITH_OK) return 0;
  out_flush();
  fflush(stdout);
  fputs("calarith: ", stderr);
  if (input_line) fprintf(stderr, "%s:%ld: ", input_name, input_line);
  fprintf(stderr, "%s: %s (status %d)\n", quoted(o->args[0]),
          status_text(status), status);
  return 1;
}

static int cmd_group(const struct options *o) {
  const char *digits = o->args[0];
  size_t capacity = calarith_host_group_capacity(digits, strlen(digits));
  char *buffer;
  if (capacity == 0) return fail(2, digits, "not an integer");
  buffer = (char *)malloc(capacity + 1);
  if (buffer == NULL) return fail(1, NULL, "out of memory");
  memset(buffer, ' ', capacity);
  buffer[capacity] = '\0';
  separate_thousands(digits, o->separator, buffer);
  if (json_output) {
    json_open();
    out_str("\"result\": ");
    out_json_string(buffer);
    out_str("}\n");
  } else {
    out_str(buffer);
    out_char('\n');
  }
  free(buffer);
  return 0;
}

static int cmd_tz(const struct options *o) {
  int32_t offset = get_timezone();
  (void)o;
  if (json_output)
    out("{\"seconds_west\": %ld}\n", (long)offset);
  else
    out("%ld\n", (long)offset);
  return 0;
}

/* The library's functions, as the commands offer them:
 *   euro_date_to_jdn, selvine_date_to_jdn, selvine_date_is_valid: jdn;
 *   jdn_to_euro_date, jdn_to_selvine_date: date, selvine; euro_day_of_week:
 *   weekday; days_elapsed: elapsed; str_to_date: parse;
 *   separate_thousands: group; get_timezone: tz.
 *   jdn_to_dates, jdn_to_dates_mixed, dates_to_jdn, dates_to_jdn_mixed and
 *   euro_days_of_week not offered: the tool converts one date a line.
 * Every command: its name, its arguments (at least, at most, as help names
 * them), what runs it, whether --calendar auto means anything to it, and
 * its lines in --help. */
/* clang-format off */
static const struct command {
  const char *name;
  int min_args, max_args;
  const char *arguments;
  int (*run)(const struct options *);
  int takes_auto;
  const char *help;
} command_table[] = {
    {"jdn", 1, 1, "DATE", cmd_jdn, 1, "day number of a date"},
    {"date", 0, 1, "[JDN]", cmd_date, 0,
     "Gregorian, Julian and selvine dates of a day\n"
     "number (today without one), with the weekdays;\n"
     "with --calendar, that calendar's date alone"},
    {"selvine", 0, 1, "[JDN]", cmd_selvine, 0,
     "selvine date and five-day weekday (today\n"
     "without a day number)"},
    {"weekday", 1, 1, "JDN", cmd_weekday, 0,
     "seven-day weekday, 0 Sunday .. 6 Saturday"},
    {"elapsed", 2, 2, "DATE DATE", cmd_elapsed, 1,
     "days from the second date to the first (with\n"
     "--file, a line holds both, after a tab)"},
    {"parse", 1, 1, "TEXT", cmd_parse, 1,
     "what str_to_date makes of TEXT: status, record"},
    {"group", 1, 1, "INTEGER", cmd_group, 0,
     "INTEGER with thousands separators"},
    {"tz", 0, 0, "", cmd_tz, 0, "seconds west of UTC of local standard time"},
};
/* clang-format on */

/* One help entry: "  NAME ARGS", then the text from column 25, its lines
 * continued there. */
static void out_help_entry(const char *head, const char *text) {
  const char *line = text, *end;
  int width = (int)strlen(head);
  out("  %s", head);
  if (width > 20) {
    out_char('\n');
    width = -2;
  }
  out("%*s", 21 - width, "");
  for (; (end = strchr(line, '\n')) != NULL; line = end + 1) {
    out_bytes(line, (size_t)(end - line));
    out("\n%*s", 23, "");
  }
  out("%s\n", line);
}

static void print_help(void) {
  size_t i;
  char head[64];
  out_str(
      "Usage: calarith COMMAND [ARGUMENT]... [OPTION]...\n"
      "Calendar arithmetic on Julian Day Numbers, by the calarith "
      "library.\n\nCommands:\n");
  for (i = 0; i < COUNT(command_table); ++i) {
    snprintf(head, sizeof head, "%s %s", command_table[i].name,
             command_table[i].arguments);
    out_help_entry(head, command_table[i].help);
  }
  out_str(
      "\nOptions (anywhere; a long option's unique prefix, --name=VALUE "
      "and\n-- work too):\n");
  for (i = 0; i < COUNT(option_table); ++i) {
    const struct option_entry *e = &option_table[i];
    if (e->short_name)
      snprintf(head, sizeof head, "-%c, %s%s%s", e->short_name, e->name,
               e->value ? " " : "", e->value ? e->value : "");
    else
      snprintf(head, sizeof head, "    %s%s%s", e->name, e->value ? " " : "",
               e->value ? e->value : "");
    out_help_entry(head, e->help);
  }
  /* One literal per line of output, wrapped by hand at 80 columns. */
  /* clang-format off */
  out_str(
      "\n"
      "DATE is [-]YYYY-MM-DD (astronomical years: 0 is 1 BC), any date with a\n"
      "32-bit day number.  With --order or --calendar auto it is three numbers\n"
      "separated by '/', '-' or '.', as str_to_date reads them (no number above\n"
      "5800000).  JDN and INTEGER are an optional '-' and decimal digits.\n"
      "Values of --order and --calendar are read in any letter case.\n"
      "\n"
      "With --file, each line of FILE is one argument (elapsed: two, after a\n"
      "tab), at most 4096 bytes; each gives one line of output, in order (date:\n"
      "the three calendars' dates, tab-separated), and a line that fails gives\n"
      "its message on stderr and an empty line (with --json, an error object\n"
      "with its \"line\") in its place; the other lines are still converted.\n"
      "\n"
      "tz: TZ is read when the library loads, its name in any letter case.\n"
      "Set and not empty: three bytes of zone name, then [+|-][hh][:mm[:ss]]\n"
      "(EST5EDT is 18000, CET-1 is -3600, IST-5:30 is -19800); a zone name\n"
      "such as Europe/Paris has no offset and gives 0.  Empty: 28800.  Unset:\n"
      "the system zone (/etc/localtime; on Windows the zone's bias), standard\n"
      "time only.  Today, for date and selvine, is the C library's local date.\n"
      "\n"
      "Exit status: 0 success, 1 a value the library rejects (with --file: any\n"
      "line) or a write error, 2 a usage error.  See calarith(1) for the JSON.\n");
  /* clang-format on */
}

/* --help --json: the usage, the commands and the options as data, which
 * the bash completion reads. */
static void print_help_json(void) {
  size_t i;
  out_str(
      "{\"usage\": \"calarith COMMAND [ARGUMENT]... [OPTION]...\",\n"
      " \"commands\": [\n");
  for (i = 0; i < COUNT(command_table); ++i) {
    out("  {\"name\": \"%s\", \"arguments\": \"%s\", \"summary\": ",
        command_table[i].name, command_table[i].arguments);
    out_json_string(command_table[i].help);
    out("}%s\n", i + 1 < COUNT(command_table) ? "," : "");
  }
  out_str(" ],\n \"options\": [\n");
  for (i = 0; i < COUNT(option_table); ++i) {
    const struct option_entry *e = &option_table[i];
    out("  {\"name\": \"%s\", ", e->name);
    if (e->short_name) out("\"short\": \"-%c\", ", e->short_name);
    out_str("\"value\": ");
    if (e->value)
      out_json_string(e->value);
    else
      out_str("null");
    out_str(", \"values\": ");
    if (e->values)
      out_json_string(e->values);
    else
      out_str("null");
    out_str(", \"summary\": ");
    out_json_string(e->help);
    out("}%s\n", i + 1 < COUNT(option_table) ? "," : "");
  }
  out_str(" ]}\n");
}

static void print_version(int json) {
  if (json) {
    out("{\"name\": \"calarith\", \"version\": \"%s\", "
        "\"library_version\": \"%s\"}\n",
        CALARITH_VERSION_STRING, CALARITH_VERSION_STRING);
    return;
  }
  out("calarith %s\n" CALARITH_COPYRIGHT
      ".\n"
      "MIT licence: this is free software; you are free to change and\n"
      "redistribute it.  There is NO WARRANTY.\n",
      CALARITH_VERSION_STRING);
}

/* ---- Option values ----------------------------------------------------- */

static int set_order(struct options *o, const char *v) {
  int32_t order = calarith_host_order(v, strlen(v));
  if (order < 0) return fail(2, v, "unknown order (ymd, mdy or dmy)");
  o->order = order;
  return 0;
}

static int set_calendar(struct options *o, const char *v) {
  int letter = calarith_host_calendar(v, strlen(v), 1);
  if (letter == 0)
    return fail(2, v, "unknown calendar: %s", CALARITH_HOST_CALENDARS_AUTO);
  o->letter = letter;
  return 0;
}

static int set_separator(struct options *o, const char *v) {
  if (strlen(v) != 1) return fail(2, v, "the separator must be one byte");
  o->separator = (unsigned char)v[0];
  return 0;
}

/* --json: the output's own setting, which main reads before any option so
 * that errors about options are JSON documents too. */
static int set_json(struct options *o, const char *v) {
  (void)o, (void)v;
  json_output = 1;
  return 0;
}

static int set_file(struct options *o, const char *v) {
  o->file = v;
  return 0;
}

/* The long option that a (up to '=' or its end) names: its full name or
 * the one option it is a prefix of.  NULL after reporting. */
static const struct option_entry *long_option(const char *a, size_t length) {
  const struct option_entry *found = NULL;
  char names[256] = "";
  size_t i, matches = 0;
  for (i = 0; i < COUNT(option_table); ++i) {
    const char *name = option_table[i].name;
    if (strncmp(a, name, length) != 0) continue;
    if (strlen(name) == length) return &option_table[i];
    found = &option_table[i];
    ++matches;
    strncat(names, matches > 1 ? ", " : "", sizeof names - strlen(names) - 1);
    strncat(names, name, sizeof names - strlen(names) - 1);
  }
  if (matches == 1) return found;
  if (matches == 0) {
    fail(2, a, "unknown option");
  } else {
    fail(2, a, "ambiguous option; possibilities: %s", names);
  }
  return NULL;
}

/* ---- Main -------------------------------------------------------------- */

/* --file: one argument a line (elapsed: two, after a tab), each line run
 * as the command would run it on the command line; lines that fail are
 * reported and counted, the others converted.  A line of more than
 * max_line bytes, or with a NUL byte, fails as such. */

static int run_lines(const struct command *command, struct options *o) {
  static char line[max_line + 2];
  int failed = 0, too_long, has_nul;
  size_t n;
  FILE *file = strcmp(o->file, "-") == 0 ? stdin : fopen(o->file, "rb");
  if (file == NULL) return fail(1, o->file, "%s", strerror(errno));
  input_name = file == stdin ? "-" : o->file;
  lines_start(file);
  while (next_line(line, &n, &too_long, &has_nul)) {
    char *text = line;
    ++input_line;
    if (n > 0 && line[n - 1] == '\r') --n; /* CRLF files */
    /* The limit is the line's text: its terminator does not count. */
    if (n > max_line) too_long = 1;
    line[n] = '\0';
    /* A UTF-8 byte-order mark before the first line is no part of it. */
    if (input_line == 1 && n >= 3 && memcmp(line, "\xef\xbb\xbf", 3) == 0)
      text += 3;
    if (too_long || has_nul) {
      if (too_long)
        fail(1, NULL, "a line longer than %d bytes", max_line);
      else
        fail(1, NULL, "a line with a NUL byte");
      failed = 1;
      if (!json_output) out_char('\n');
      continue;
    }
    o->args[0] = text;
    o->nargs = 1;
    if (command->max_args == 2) {
      char *tab = strchr(text, '\t');
      if (tab == NULL) {
        fail(1, text, "not two arguments separated by a tab");
        failed = 1;
        if (!json_output) out_char('\n');
        continue;
      }
      *tab = '\0';
      o->args[1] = tab + 1;
      o->nargs = 2;
    }
    if (command->run(o) != 0) {
      failed = 1;
      /* The line's place in the output, so that output line N stays the
       * answer to input line N (with --json the error object is there). */
      if (!json_output) out_char('\n');
    }
  }
  if (ferror(file)) {
    input_line = 0;
    failed |= fail(1, o->file, "read error: %s", strerror(errno)) != 0;
  }
  if (file != stdin) fclose(file);
  input_line = 0;
  return failed;
}

int main(int argc, char **argv) {
  struct options o;
  const struct command *command = NULL;
  const char *command_name = NULL;
  int i, options_end = 0, rc;
  size_t k;
  memset(&o, 0, sizeof o);
  o.order = order_default;
  o.separator = ',';

  /* --json first, so that every error after it is a JSON document too. */
  for (i = 1; i < argc && strcmp(argv[i], "--") != 0; ++i)
    if (strncmp(argv[i], "--j", 3) == 0 &&
        strncmp(argv[i], "--json", strlen(argv[i])) == 0)
      json_output = 1;

  for (i = 1; i < argc; ++i) {
    const char *a = argv[i];
    const struct option_entry *opt = NULL;
    const char *value = NULL;
    if (!options_end && strcmp(a, "--") == 0) {
      options_end = 1;
      continue;
    }
    if (!options_end && a[0] == '-' && a[1] == '-') {
      const char *eq = strchr(a, '=');
      if ((opt = long_option(a, eq ? (size_t)(eq - a) : strlen(a))) == NULL)
        return out_finish(2);
      if (opt->value) {
        if (eq)
          value = eq + 1;
        else if (i + 1 < argc)
          value = argv[++i];
        else
          return out_finish(fail(2, a, "the option needs a value"));
      } else if (eq) {
        return out_finish(fail(2, a, "the option takes no value"));
      }
    } else if (!options_end && a[0] == '-' && a[1] != '\0' &&
               !(a[1] >= '0' && a[1] <= '9')) {
      /* A short option; a '-' before a digit is a negative number. */
      for (k = 0; k < COUNT(option_table); ++k)
        if (option_table[k].short_name == a[1]) opt = &option_table[k];
      if (opt == NULL || (a[2] != '\0' && !opt->value))
        return out_finish(fail(2, a, "unknown option"));
      if (opt->value) {
        if (a[2] != '\0')
          value = a + 2;
        else if (i + 1 < argc)
          value = argv[++i];
        else
          return out_finish(fail(2, a, "the option needs a value"));
      }
    } else if (command_name == NULL) {
      command_name = a;
      continue;
    } else if (o.nargs < 2) {
      o.args[o.nargs++] = a;
      continue;
    } else {
      return out_finish(fail(2, a, "too many arguments"));
    }
    if (opt->set == NULL)
      *(int *)(void *)((char *)&o + opt->flag) = 1;
    else if ((rc = opt->set(&o, value)) != 0)
      return out_finish(rc);
  }

  if (o.help) {
    if (json_output)
      print_help_json();
    else
      print_help();
    return out_finish(0);
  }
  if (o.version) {
    print_version(json_output);
    return out_finish(0);
  }
  if (command_name == NULL) return out_finish(fail(2, NULL, "missing command"));
  for (k = 0; k < COUNT(command_table); ++k)
    if (strcmp(command_name, command_table[k].name) == 0)
      command = &command_table[k];
  if (command == NULL)
    return out_finish(fail(2, command_name, "unknown command"));
  if (o.letter == letter_auto && !command->takes_auto)
    return out_finish(fail(2, command->name,
                           "--calendar auto has no meaning here (it reads the "
                           "letter from a DATE or TEXT)"));
  if (o.file) {
    if (o.nargs != 0)
      return out_finish(
          fail(2, command->name,
               "arguments come from --file, not the command line"));
    if (command->max_args == 0)
      return out_finish(
          fail(2, command->name, "takes no arguments, so no --file"));
    return out_finish(run_lines(command, &o));
  }
  if (o.nargs < command->min_args || o.nargs > command->max_args)
    return out_finish(fail(
        2, command->name, "%s (usage: calarith %s %s)",
        o.nargs < command->min_args ? "missing argument" : "too many arguments",
        command->name, command->arguments));
  return out_finish(command->run(&o));
}
