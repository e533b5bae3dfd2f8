/* SPDX-License-Identifier: MIT */
/* calarith: the library's ten functions from the command line, for host
 * developers who want to check a value by hand.  Plain C over the public
 * header.
 *
 * Conventions are GNU's: options anywhere (--name VALUE or --name=VALUE),
 * "--" ends them, --help and --version everywhere, usage errors exit 2 with
 * one line on stderr, a value the library rejects exits 1, a write error
 * exits 1.  With --json, stdout carries exactly one JSON document for every
 * outcome, errors included. */
#include "calarith.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* ---- Options ----------------------------------------------------------- */

enum { order_default = -1 };
enum { letter_auto = '?' };

struct options {
  const char *args[2];
  int nargs;
  int order;  /* order_default, or str_to_date's 0, 1, 2 from --order */
  int letter; /* 'G', 'J', 'A' or letter_auto */
  int letter_given;
  int separator;
  int json;
};

static int set_order(struct options *o, const char *v);
static int set_calendar(struct options *o, const char *v);
static int set_separator(struct options *o, const char *v);
static int set_json(struct options *o, const char *v);

/* Every option, keyed by its full name; takes_value says whether a value
 * follows (as the next argument or after '='). */
static const struct option_entry {
  const char *name;
  int takes_value;
  int (*set)(struct options *, const char *);
} option_table[] = {
    {"--order", 1, set_order},
    {"--calendar", 1, set_calendar},
    {"--separator", 1, set_separator},
    {"--json", 0, set_json},
};

/* ---- Output ------------------------------------------------------------ */

static const char *const weekday_names[7] = {"Sunday",    "Monday",   "Tuesday",
                                             "Wednesday", "Thursday", "Friday",
                                             "Saturday"};

static int json_output; /* errors too are JSON documents */

/* A JSON string of any bytes: printable ASCII as it is, everything else
 * escaped (bytes of 128 and more as the Latin-1 characters U+0080..U+00FF),
 * so the document is valid UTF-8 whatever the input held. */
static void print_json_string(const char *s) {
  putchar('"');
  for (; *s; ++s) {
    unsigned char c = (unsigned char)*s;
    if (c == '"' || c == '\\')
      printf("\\%c", c);
    else if (c < 32 || c >= 127)
      printf("\\u%04x", c);
    else
      putchar(c);
  }
  putchar('"');
}

/* Reports a failure: one line on stderr and, with --json, one document on
 * stdout.  Returns code, the exit status. */
static int fail(int code, const char *argument, const char *format, ...) {
  char message[256];
  va_list ap;
  va_start(ap, format);
  vsnprintf(message, sizeof message, format, ap);
  va_end(ap);
  if (argument)
    fprintf(stderr, "calarith: %s: %s\n", argument, message);
  else
    fprintf(stderr, "calarith: %s\n", message);
  if (code == 2) fputs("Try 'calarith --help' for more information.\n", stderr);
  if (json_output) {
    printf("{\"error\": ");
    print_json_string(message);
    if (argument) {
      printf(", \"argument\": ");
      print_json_string(argument);
    }
    printf(", \"exit\": %d}\n", code);
  }
  return code;
}

/* Years in ISO 8601 form: at least four digits, '-' before negative ones. */
static void format_date(char *out, size_t size, const date_record *r) {
  long year = (long)r->year;
  snprintf(out, size, "%s%04lu-%02ld-%02ld", year < 0 ? "-" : "",
           year < 0 ? 0ul - (unsigned long)year : (unsigned long)year,
           (long)r->month, (long)r->day);
}

/* The calendar field: a one-letter string where the code is printable
 * ASCII, else the empty string; calendar_code always holds the number. */
static void print_record_json(const date_record *r) {
  char iso[40], letter[2] = {0, 0};
  format_date(iso, sizeof iso, r);
  if (r->calendar >= 32 && r->calendar < 127) letter[0] = (char)r->calendar;
  printf("{\"year\": %ld, \"month\": %ld, \"day\": %ld, \"iso\": ",
         (long)r->year, (long)r->month, (long)r->day);
  print_json_string(iso);
  printf(", \"calendar\": ");
  print_json_string(letter);
  printf(", \"calendar_code\": %ld, \"jdn\": %ld, \"valid\": %ld}",
         (long)r->calendar, (long)r->jdn, (long)r->valid);
}

static const char *status_text(int status) {
  switch (status) {
    case CALARITH_OK:
      return "a valid date";
    case CALARITH_ERR_FORM:
      return "not the form of a date";
    case CALARITH_ERR_EURO_DATE:
      return "no such Gregorian or Julian date";
    case CALARITH_ERR_LETTER:
      return "the calendar letter is none of G, J, A";
    case CALARITH_ERR_TOO_LARGE:
      return "a number above 5800000";
    case CALARITH_ERR_SELVINE_DATE:
      return "no such selvine date";
    default:
      return "unknown status";
  }
}

static const char *calendar_name(int letter) {
  return letter == 'J' ? "Julian" : letter == 'A' ? "selvine" : "Gregorian";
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
static int read_jdn(const char *s, int32_t *out) {
  long long v;
  if (!is_integer_text(s)) return fail(2, s, "not an integer");
  errno = 0;
  v = strtoll(s, NULL, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    return fail(1, s, "not a 32-bit day number (-2147483648 to 2147483647)");
  *out = (int32_t)v;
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

/* Whether month and day exist in the calendar at all: tried in a year of
 * the same leap pattern inside the range, so that a failure at the real year
 * can be told to be its range. */
static int exists_in_some_year(const date_record *r) {
  date_record probe = *r;
  long long year = r->year;
  probe.year = (int32_t)(2000 + ((year % 400) + 400) % 400);
  if (probe.calendar == 'A') return selvine_date_is_valid(&probe);
  euro_date_to_jdn(&probe);
  return probe.valid;
}

/* Converts r (year, month, day, calendar set) to its day number; 0, or the
 * exit status after reporting. */
static int convert_date(const char *text, date_record *r) {
  if (r->calendar == 'A')
    selvine_date_to_jdn(r);
  else
    euro_date_to_jdn(r);
  if (r->valid) return 0;
  if (exists_in_some_year(r))
    return fail(1, text, "outside the range of 32-bit day numbers");
  return fail(1, text, "no such %s date", calendar_name(r->calendar));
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
    r->calendar = o->letter;
    return convert_date(text, r);
  }
  status =
      str_to_date(text, o->order == order_default ? 2 : o->order, r, o->letter);
  if (status != CALARITH_OK)
    return fail(1, text, "%s (status %d)", status_text(status), status);
  if (r->calendar == 'A') selvine_date_to_jdn(r);
  return 0;
}

/* ---- Commands ---------------------------------------------------------- */

static int cmd_jdn(const struct options *o) {
  date_record r;
  int rc = read_date(o->args[0], o, &r);
  if (rc) return rc;
  if (o->json) {
    printf("{\"jdn\": %ld, \"record\": ", (long)r.jdn);
    print_record_json(&r);
    printf("}\n");
  } else {
    printf("%ld\n", (long)r.jdn);
  }
  return 0;
}

/* The dates of a day number in each calendar. */
struct dates {
  date_record g, j, a;
  int weekday, selvine_weekday;
};

static void dates_of(int32_t jdn, struct dates *d) {
  memset(&d->g, 0, sizeof d->g);
  d->g.jdn = jdn;
  d->j = d->a = d->g;
  d->g.calendar = 'G', d->j.calendar = 'J', d->a.calendar = 'A';
  jdn_to_euro_date(&d->g);
  jdn_to_euro_date(&d->j);
  d->selvine_weekday = jdn_to_selvine_date(&d->a);
  d->weekday = euro_day_of_week(jdn);
}

static void print_selvine_line(const struct dates *d) {
  char iso[40];
  format_date(iso, sizeof iso, &d->a);
  printf("selvine    %s  weekday %d of 5%s\n", iso, d->selvine_weekday,
         d->selvine_weekday == 0 ? " (the intercalary day)" : "");
}

/* date JDN: every calendar; with --calendar, that calendar's ISO date
 * alone, which jdn reads back. */
static int cmd_date(const struct options *o) {
  struct dates d;
  char g[40], j[40], one[40];
  int32_t jdn;
  int rc = read_jdn(o->args[0], &jdn);
  if (rc) return rc;
  dates_of(jdn, &d);
  format_date(g, sizeof g, &d.g);
  format_date(j, sizeof j, &d.j);
  if (o->json) {
    printf(
        "{\"jdn\": %ld, \"weekday\": %d, \"weekday_name\": \"%s\", "
        "\"gregorian\": ",
        (long)jdn, d.weekday, weekday_names[d.weekday]);
    print_record_json(&d.g);
    printf(", \"julian\": ");
    print_record_json(&d.j);
    printf(", \"selvine_weekday\": %d, \"selvine\": ", d.selvine_weekday);
    print_record_json(&d.a);
    printf("}\n");
  } else if (o->letter_given && o->letter != letter_auto) {
    format_date(one, sizeof one,
                o->letter == 'J'   ? &d.j
                : o->letter == 'A' ? &d.a
                                   : &d.g);
    printf("%s\n", one);
  } else {
    printf("Gregorian  %s  %s\n", g, weekday_names[d.weekday]);
    printf("Julian     %s  %s\n", j, weekday_names[d.weekday]);
    print_selvine_line(&d);
  }
  return 0;
}

static int cmd_selvine(const struct options *o) {
  struct dates d;
  int32_t jdn;
  int rc = read_jdn(o->args[0], &jdn);
  if (rc) return rc;
  dates_of(jdn, &d);
  if (o->json) {
    printf("{\"jdn\": %ld, \"selvine_weekday\": %d, \"selvine\": ", (long)jdn,
           d.selvine_weekday);
    print_record_json(&d.a);
    printf("}\n");
  } else {
    print_selvine_line(&d);
  }
  return 0;
}

static int cmd_weekday(const struct options *o) {
  int32_t jdn;
  int weekday, rc = read_jdn(o->args[0], &jdn);
  if (rc) return rc;
  weekday = euro_day_of_week(jdn);
  if (o->json)
    printf("{\"jdn\": %ld, \"weekday\": %d, \"weekday_name\": \"%s\"}\n",
           (long)jdn, weekday, weekday_names[weekday]);
  else
    printf("%d %s\n", weekday, weekday_names[weekday]);
  return 0;
}

static int cmd_elapsed(const struct options *o) {
  date_record first, second;
  int32_t status, days;
  int rc = read_date(o->args[0], o, &first);
  if (rc == 0) rc = read_date(o->args[1], o, &second);
  if (rc) return rc;
  if ((first.calendar == 'A') != (second.calendar == 'A'))
    return fail(1, NULL,
                "cannot count days between a selvine and a Gregorian or "
                "Julian date");
  days = days_elapsed(&first, &second, &status);
  if (status != CALARITH_OK)
    return fail(1, NULL, "%s and %s are more than 2^31 days apart", o->args[0],
                o->args[1]);
  if (o->json)
    printf("{\"days\": %ld}\n", (long)days);
  else
    printf("%ld\n", (long)days);
  return 0;
}

static int cmd_parse(const struct options *o) {
  date_record r;
  int status;
  memset(&r, 0, sizeof r);
  status = str_to_date(o->args[0], o->order == order_default ? 0 : o->order, &r,
                       o->letter);
  if (o->json) {
    printf("{\"status\": %d, \"meaning\": \"%s\", \"record\": ", status,
           status_text(status));
    print_record_json(&r);
    if (status != CALARITH_OK)
      printf(", \"error\": \"%s\"", status_text(status));
    printf("}\n");
  } else {
    printf("status %d: %s\n", status, status_text(status));
    printf("year %ld  month %ld  day %ld  calendar ", (long)r.year,
           (long)r.month, (long)r.day);
    if (r.calendar >= 32 && r.calendar < 127)
      printf("%c", (char)r.calendar);
    else
      printf("%ld", (long)r.calendar);
    printf("  jdn %ld  valid %ld\n", (long)r.jdn, (long)r.valid);
  }
  if (status == CALARITH_OK) return 0;
  fprintf(stderr, "calarith: %s: %s (status %d)\n", o->args[0],
          status_text(status), status);
  return 1;
}

static int cmd_group(const struct options *o) {
  const char *digits = o->args[0];
  size_t n = strlen(digits), capacity = n + n / 3 + 1;
  char *buffer;
  if (!is_integer_text(digits)) return fail(2, digits, "not an integer");
  buffer = (char *)malloc(capacity + 1);
  if (buffer == NULL) return fail(1, NULL, "out of memory");
  memset(buffer, ' ', capacity);
  buffer[capacity] = '\0';
  separate_thousands(digits, o->separator, buffer);
  if (o->json) {
    printf("{\"result\": ");
    print_json_string(buffer);
    printf("}\n");
  } else {
    printf("%s\n", buffer);
  }
  free(buffer);
  return 0;
}

static int cmd_tz(const struct options *o) {
  int32_t offset = get_timezone();
  if (o->json)
    printf("{\"seconds_west\": %ld}\n", (long)offset);
  else
    printf("%ld\n", (long)offset);
  return 0;
}

/* Every command: its name, how many arguments it takes, what runs it, and
 * its line in --help. */
/* clang-format off */
static const struct command {
  const char *name;
  int nargs;
  int (*run)(const struct options *);
  const char *usage;
} command_table[] = {
    {"jdn", 1, cmd_jdn, "jdn DATE             day number of a date"},
    {"date", 1, cmd_date,
     "date JDN             Gregorian, Julian and selvine dates of a day\n"
     "                       number, with the weekdays; with --calendar,\n"
     "                       that calendar's date alone (jdn reads it back)"},
    {"selvine", 1, cmd_selvine,
     "selvine JDN          selvine date and five-day weekday"},
    {"weekday", 1, cmd_weekday,
     "weekday JDN          seven-day weekday, 0 Sunday .. 6 Saturday"},
    {"elapsed", 2, cmd_elapsed,
     "elapsed DATE DATE    days from the second date to the first"},
    {"parse", 1, cmd_parse,
     "parse TEXT           what str_to_date makes of TEXT: status, record"},
    {"group", 1, cmd_group,
     "group INTEGER        INTEGER with thousands separators"},
    {"tz", 0, cmd_tz,
     "tz                   seconds west of UTC of local standard time"},
};
/* clang-format on */

#define COUNT(table) (sizeof(table) / sizeof(table)[0])

static void print_help(void) {
  size_t i;
  /* One literal per line of output, wrapped by hand at 80 columns. */
  /* clang-format off */
  printf(
      "Usage: calarith COMMAND [ARGUMENT]... [OPTION]...\n"
      "Calendar arithmetic on Julian Day Numbers, by the calarith library.\n"
      "\n"
      "Commands:\n");
  for (i = 0; i < COUNT(command_table); ++i)
    printf("  %s\n", command_table[i].usage);
  printf(
      "\n"
      "Options (anywhere; --name=VALUE works too; -- ends them):\n"
      "  --order ymd|mdy|dmy  field order of DATE; DATE is then read by the\n"
      "                       library's parser (parse: default mdy)\n"
      "  --calendar G|J|A|auto  calendar of DATE and TEXT: Gregorian (the\n"
      "                       default), Julian, selvine, or auto (also ?):\n"
      "                       the first letter after the date in the text\n"
      "  --separator C        separator for group (default ,)\n"
      "  --json               one JSON document on stdout, errors included\n"
      "  -h, --help           this text\n"
      "      --version        the version\n"
      "\n"
      "DATE is [-]YYYY-MM-DD (astronomical years: 0 is 1 BC), any date with a\n"
      "32-bit day number.  With --order or --calendar auto it is three numbers\n"
      "separated by '/', '-' or '.', as str_to_date reads them (no number above\n"
      "5800000).  JDN and INTEGER are an optional '-' and decimal digits.\n"
      "\n"
      "tz: TZ is read when the library loads, its name in any letter case.\n"
      "Set and not empty: three bytes of zone name, then [+|-][hh][:mm[:ss]]\n"
      "(EST5EDT is 18000, CET-1 is -3600, IST-5:30 is -19800); a zone name\n"
      "such as Europe/Paris has no offset and gives 0.  Empty: 28800.  Unset:\n"
      "the system zone (/etc/localtime; on Windows the zone's bias), standard\n"
      "time only.\n"
      "\n"
      "Exit status: 0 success, 1 a value the library rejects or a write error,\n"
      "2 a usage error.  See calarith(1) for the JSON documents.\n");
  /* clang-format on */
}

static void print_version(void) {
  printf("calarith %s\n" CALARITH_COPYRIGHT
         ".\n"
         "MIT licence: this is free software; you are free to change and\n"
         "redistribute it.  There is NO WARRANTY.\n",
         CALARITH_VERSION_STRING);
}

/* ---- Option values ----------------------------------------------------- */

static int set_order(struct options *o, const char *v) {
  static const char *const names[3] = {"mdy", "dmy", "ymd"};
  int i;
  for (i = 0; i < 3; ++i)
    if (strcmp(v, names[i]) == 0) {
      o->order = i;
      return 0;
    }
  return fail(2, v, "unknown order (ymd, mdy or dmy)");
}

static int set_calendar(struct options *o, const char *v) {
  static const struct {
    const char *name;
    int letter;
  } names[] = {{"G", 'G'},         {"g", 'G'},
               {"gregorian", 'G'}, {"J", 'J'},
               {"j", 'J'},         {"julian", 'J'},
               {"A", 'A'},         {"a", 'A'},
               {"selvine", 'A'},   {"auto", letter_auto},
               {"?", letter_auto}};
  size_t i;
  for (i = 0; i < COUNT(names); ++i)
    if (strcmp(v, names[i].name) == 0) {
      o->letter = names[i].letter;
      o->letter_given = 1;
      return 0;
    }
  return fail(2, v, "unknown calendar (G, J, A or auto)");
}

static int set_separator(struct options *o, const char *v) {
  if (strlen(v) != 1) return fail(2, v, "the separator must be one byte");
  o->separator = (unsigned char)v[0];
  return 0;
}

static int set_json(struct options *o, const char *v) {
  (void)v;
  o->json = json_output = 1;
  return 0;
}

/* ---- Main -------------------------------------------------------------- */

static int finish(int code) {
  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "calarith: write error: %s\n", strerror(errno));
    return 1;
  }
  return code;
}

int main(int argc, char **argv) {
  struct options o;
  const struct command *command = NULL;
  const char *command_name = NULL;
  int i, options_end = 0, help = 0, version = 0, rc;
  size_t k;
  memset(&o, 0, sizeof o);
  o.order = order_default;
  o.letter = 'G';
  o.separator = ',';

  /* --json first, so that every error after it is a JSON document too. */
  for (i = 1; i < argc && strcmp(argv[i], "--") != 0; ++i)
    if (strcmp(argv[i], "--json") == 0) json_output = 1;

  for (i = 1; i < argc; ++i) {
    const char *a = argv[i];
    if (!options_end && strcmp(a, "--") == 0) {
      options_end = 1;
    } else if (!options_end &&
               (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0)) {
      help = 1;
    } else if (!options_end && strcmp(a, "--version") == 0) {
      version = 1;
    } else if (!options_end && a[0] == '-' && a[1] == '-') {
      const char *eq = strchr(a, '=');
      size_t name_length = eq ? (size_t)(eq - a) : strlen(a);
      const struct option_entry *opt = NULL;
      const char *value = NULL;
      for (k = 0; k < COUNT(option_table); ++k)
        if (strlen(option_table[k].name) == name_length &&
            strncmp(a, option_table[k].name, name_length) == 0)
          opt = &option_table[k];
      if (opt == NULL) return finish(fail(2, a, "unknown option"));
      if (opt->takes_value) {
        if (eq)
          value = eq + 1;
        else if (i + 1 < argc)
          value = argv[++i];
        else
          return finish(fail(2, a, "the option needs a value"));
      } else if (eq) {
        return finish(fail(2, a, "the option takes no value"));
      }
      if ((rc = opt->set(&o, value)) != 0) return finish(rc);
    } else if (!options_end && a[0] == '-' && a[1] != '\0' &&
               !(a[1] >= '0' && a[1] <= '9')) {
      /* A short option; a '-' before a digit is a negative number. */
      return finish(fail(2, a, "unknown option"));
    } else if (command_name == NULL) {
      command_name = a;
    } else if (o.nargs < 2) {
      o.args[o.nargs++] = a;
    } else {
      return finish(fail(2, a, "too many arguments"));
    }
  }

  if (help) {
    print_help();
    return finish(0);
  }
  if (version) {
    print_version();
    return finish(0);
  }
  if (command_name == NULL) return finish(fail(2, NULL, "missing command"));
  for (k = 0; k < COUNT(command_table); ++k)
    if (strcmp(command_name, command_table[k].name) == 0)
      command = &command_table[k];
  if (command == NULL) return finish(fail(2, command_name, "unknown command"));
  if (o.nargs != command->nargs)
    return finish(fail(
        2, command->name, "%s (usage: calarith %.*s)",
        o.nargs < command->nargs ? "missing argument" : "too many arguments",
        (int)(strstr(command->usage, "  ") - command->usage), command->usage));
  return finish(command->run(&o));
}
