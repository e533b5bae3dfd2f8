/* calarith: the library's ten functions from the command line, for host
 * developers who want to check a value.  Plain C over the public header. */
#include "calarith.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char usage[] =
    "usage: calarith COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  jdn DATE             day number of a date\n"
    "  date JDN             Gregorian, Julian and selvine dates of a day\n"
    "                       number, with both weekdays\n"
    "  selvine JDN          selvine date and five-day weekday of a day number\n"
    "  weekday JDN          seven-day weekday, 0 Sunday .. 6 Saturday\n"
    "  elapsed DATE DATE    days from the second date to the first\n"
    "  parse TEXT           what str_to_date makes of TEXT: status and record\n"
    "  group DIGITS         DIGITS with thousands separators\n"
    "  tz                   seconds west of UTC of local standard time\n"
    "\n"
    "options:\n"
    "  --order mdy|dmy|ymd  field order of DATE and TEXT (DATE: ymd,\n"
    "                       parse: mdy)\n"
    "  --calendar G|J|A|?   calendar of DATE and TEXT (default G; ? takes the\n"
    "                       letter after the date in TEXT)\n"
    "  --separator C        separator for group (default ,)\n"
    "  --json               one JSON object on stdout\n"
    "  --help               this text\n"
    "\n"
    "DATE and TEXT are three numbers separated by '/', '-' or '.', as\n"
    "str_to_date reads them.  Exit status: 0 success, 1 a value the library\n"
    "rejects, 2 a usage error.\n";

static const char *const weekday_names[7] = {"Sunday",    "Monday",   "Tuesday",
                                             "Wednesday", "Thursday", "Friday",
                                             "Saturday"};

struct options {
  const char *args[2];
  int nargs;
  int order; /* -1: the command's default */
  int letter;
  int separator;
  int json;
};

static int usage_error(const char *what, const char *value) {
  fprintf(stderr, "calarith: %s%s%s\n%s", what, value ? ": " : "",
          value ? value : "", "try 'calarith --help'\n");
  return 2;
}

static int parse_order(const char *s) {
  if (strcmp(s, "mdy") == 0) return 0;
  if (strcmp(s, "dmy") == 0) return 1;
  if (strcmp(s, "ymd") == 0) return 2;
  return -1;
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

/* Reads a whole decimal 32-bit integer. */
static int read_jdn(const char *s, int32_t *out) {
  char *end;
  long long v = strtoll(s, &end, 10);
  if (*s == '\0' || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return 0;
  *out = (int32_t)v;
  return 1;
}

static void print_json_string(const char *s) {
  putchar('"');
  for (; *s; ++s) {
    unsigned char c = (unsigned char)*s;
    if (c == '"' || c == '\\')
      printf("\\%c", c);
    else if (c < 32)
      printf("\\u%04x", c);
    else
      putchar(c);
  }
  putchar('"');
}

static void print_calendar_json(int32_t c) {
  if (c >= 32 && c < 127 && c != '"' && c != '\\')
    printf("\"%c\"", (char)c);
  else
    printf("%ld", (long)c);
}

static void print_record_json(const date_record *r) {
  printf("{\"year\": %ld, \"month\": %ld, \"day\": %ld, \"calendar\": ",
         (long)r->year, (long)r->month, (long)r->day);
  print_calendar_json(r->calendar);
  printf(", \"jdn\": %ld, \"valid\": %ld}", (long)r->jdn, (long)r->valid);
}

/* Parses a DATE argument into a record with its day number.  Returns the
 * str_to_date status, after reporting a failure. */
static int read_date(const char *text, const struct options *o,
                     date_record *r) {
  int status;
  memset(r, 0, sizeof *r);
  status = str_to_date(text, o->order < 0 ? 2 : o->order, r, o->letter);
  if (status == CALARITH_OK && r->calendar == 'A') selvine_date_to_jdn(r);
  if (status != CALARITH_OK)
    fprintf(stderr, "calarith: %s: %s (status %d)\n", text, status_text(status),
            status);
  return status;
}

static int cmd_jdn(const struct options *o) {
  date_record r;
  if (read_date(o->args[0], o, &r) != CALARITH_OK) return 1;
  if (o->json) {
    printf("{\"jdn\": %ld, \"record\": ", (long)r.jdn);
    print_record_json(&r);
    printf("}\n");
  } else {
    printf("%ld\n", (long)r.jdn);
  }
  return 0;
}

static int cmd_date(const struct options *o, int selvine_only) {
  date_record g, j, a;
  int32_t jdn;
  int weekday, selvine_weekday;
  if (!read_jdn(o->args[0], &jdn)) {
    fprintf(stderr, "calarith: not a 32-bit day number: %s\n", o->args[0]);
    return 1;
  }
  memset(&g, 0, sizeof g);
  g.jdn = jdn;
  j = a = g;
  g.calendar = 'G', j.calendar = 'J', a.calendar = 'A';
  jdn_to_euro_date(&g);
  jdn_to_euro_date(&j);
  selvine_weekday = jdn_to_selvine_date(&a);
  weekday = euro_day_of_week(jdn);
  if (o->json) {
    printf("{\"jdn\": %ld, ", (long)jdn);
    if (!selvine_only) {
      printf("\"weekday\": %d, \"gregorian\": ", weekday);
      print_record_json(&g);
      printf(", \"julian\": ");
      print_record_json(&j);
      printf(", ");
    }
    printf("\"selvine_weekday\": %d, \"selvine\": ", selvine_weekday);
    print_record_json(&a);
    printf("}\n");
    return 0;
  }
  if (!selvine_only) {
    printf("Gregorian  %ld-%02ld-%02ld  %s\n", (long)g.year, (long)g.month,
           (long)g.day, weekday_names[weekday]);
    printf("Julian     %ld-%02ld-%02ld  %s\n", (long)j.year, (long)j.month,
           (long)j.day, weekday_names[weekday]);
  }
  printf("selvine    %ld-%02ld-%02ld  weekday %d of 5%s\n", (long)a.year,
         (long)a.month, (long)a.day, selvine_weekday,
         selvine_weekday == 0 ? " (the intercalary day)" : "");
  return 0;
}

static int cmd_weekday(const struct options *o) {
  int32_t jdn;
  int weekday;
  if (!read_jdn(o->args[0], &jdn)) {
    fprintf(stderr, "calarith: not a 32-bit day number: %s\n", o->args[0]);
    return 1;
  }
  weekday = euro_day_of_week(jdn);
  if (o->json)
    printf("{\"jdn\": %ld, \"weekday\": %d, \"name\": \"%s\"}\n", (long)jdn,
           weekday, weekday_names[weekday]);
  else
    printf("%d %s\n", weekday, weekday_names[weekday]);
  return 0;
}

static int cmd_elapsed(const struct options *o) {
  date_record first, second;
  int32_t status, days;
  if (read_date(o->args[0], o, &first) != CALARITH_OK ||
      read_date(o->args[1], o, &second) != CALARITH_OK)
    return 1;
  days = days_elapsed(&first, &second, &status);
  if (status != CALARITH_OK) {
    fprintf(stderr,
            "calarith: no difference in 32 bits between %s and %s "
            "(status %ld)\n",
            o->args[0], o->args[1], (long)status);
    return 1;
  }
  if (o->json)
    printf("{\"days\": %ld, \"status\": %ld}\n", (long)days, (long)status);
  else
    printf("%ld\n", (long)days);
  return 0;
}

static int cmd_parse(const struct options *o) {
  date_record r;
  int status;
  memset(&r, 0, sizeof r);
  status = str_to_date(o->args[0], o->order < 0 ? 0 : o->order, &r, o->letter);
  if (o->json) {
    printf("{\"status\": %d, \"meaning\": \"%s\", \"record\": ", status,
           status_text(status));
    print_record_json(&r);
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
  return status == CALARITH_OK ? 0 : 1;
}

static int cmd_group(const struct options *o) {
  size_t n = strlen(o->args[0]);
  size_t capacity = n + n / 3 + 1;
  char *buffer = (char *)malloc(capacity + 1);
  int fits;
  if (buffer == NULL) return 1;
  memset(buffer, ' ', capacity);
  buffer[capacity] = '\0';
  fits = separate_thousands(o->args[0], o->separator, buffer);
  if (o->json) {
    printf("{\"result\": ");
    print_json_string(buffer);
    printf(", \"fits\": %d}\n", fits);
  } else
    printf("%s\n", buffer);
  free(buffer);
  return fits ? 0 : 1;
}

static int cmd_tz(const struct options *o) {
  int32_t offset = get_timezone();
  if (o->json)
    printf("{\"seconds_west\": %ld}\n", (long)offset);
  else
    printf("%ld\n", (long)offset);
  return 0;
}

int main(int argc, char **argv) {
  struct options o;
  const char *command;
  int i, want;
  memset(&o, 0, sizeof o);
  o.order = -1;
  o.letter = 'G';
  o.separator = ',';
  if (argc < 2) return usage_error("missing command", NULL);
  command = argv[1];
  if (strcmp(command, "--help") == 0 || strcmp(command, "-h") == 0) {
    fputs(usage, stdout);
    return 0;
  }
  for (i = 2; i < argc; ++i) {
    const char *a = argv[i];
    if (strcmp(a, "--help") == 0) {
      fputs(usage, stdout);
      return 0;
    } else if (strcmp(a, "--json") == 0) {
      o.json = 1;
    } else if (strcmp(a, "--order") == 0 || strcmp(a, "--calendar") == 0 ||
               strcmp(a, "--separator") == 0) {
      const char *v = i + 1 < argc ? argv[++i] : NULL;
      if (v == NULL) return usage_error("missing value for", a);
      if (a[2] == 'o') {
        if ((o.order = parse_order(v)) < 0)
          return usage_error("unknown order (mdy, dmy, ymd)", v);
      } else if (a[2] == 'c') {
        if (strlen(v) != 1 || strchr("GJA?gja", v[0]) == NULL)
          return usage_error("unknown calendar (G, J, A, ?)", v);
        o.letter = v[0];
      } else {
        if (strlen(v) != 1) return usage_error("separator must be one byte", v);
        o.separator = (unsigned char)v[0];
      }
    } else if (a[0] == '-' && a[1] == '-') {
      return usage_error("unknown option", a);
    } else if (o.nargs < 2) {
      o.args[o.nargs++] = a;
    } else {
      return usage_error("too many arguments", a);
    }
  }

  want = strcmp(command, "elapsed") == 0 ? 2
         : strcmp(command, "tz") == 0    ? 0
                                         : 1;
  if (o.nargs != want)
    return usage_error(
        o.nargs < want ? "missing argument" : "too many arguments", command);
  if (strcmp(command, "jdn") == 0) return cmd_jdn(&o);
  if (strcmp(command, "date") == 0) return cmd_date(&o, 0);
  if (strcmp(command, "selvine") == 0) return cmd_date(&o, 1);
  if (strcmp(command, "weekday") == 0) return cmd_weekday(&o);
  if (strcmp(command, "elapsed") == 0) return cmd_elapsed(&o);
  if (strcmp(command, "parse") == 0) return cmd_parse(&o);
  if (strcmp(command, "group") == 0) return cmd_group(&o);
  if (strcmp(command, "tz") == 0) return cmd_tz(&o);
  return usage_error("unknown command", command);
}
