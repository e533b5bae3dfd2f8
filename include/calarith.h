/* SPDX-License-Identifier: MIT */
/* calarith.h -- exact calendar arithmetic on 32-bit Julian Day Numbers.
 *
 * This header is the library's reference manual.  It is plain C (C89 with
 * <stdint.h>) and may be included from C and C++, by MSVC, mingw-w64, gcc
 * and clang hosts alike.
 *
 * Day numbers.  A day number is the Julian Day Number as a signed 32-bit
 * integer.  Day 0 is 1 January -4712 of the proleptic Julian calendar
 * (4713 BC), which is 24 November -4713 of the proleptic Gregorian one;
 * day 2451545 is 1 January 2000 (Gregorian).  Every one of the 2^32 day
 * numbers, -2147483648 to 2147483647, is a date of every calendar here:
 *
 *   calendar    first day (-2147483648)   last day (2147483647)
 *   Gregorian   -5884323-05-15            5874898-06-03
 *   Julian      -5884202-03-16            5874777-10-17
 *   selvine     -5875804-04-26            5883417-05-08   (letter 'A')
 *
 * Years use astronomical numbering: year 0 precedes year 1 (1 BC), year -1
 * precedes year 0, and negative years are ordinary values.  Both calendars
 * are proleptic: their rules apply to every year.
 *
 * Calendar letters: 'G' Gregorian, 'J' Julian, 'A' selvine.  Each function
 * says below how it reads the letter.  In names, euro stands for the
 * Gregorian/Julian pair of calendars, which the euro_* functions serve
 * together and tell apart by the letter; jdn stands for the day number.
 *
 * Calling convention.  On 32-bit Windows every function is __stdcall and is
 * exported as _name@N, N being 4 bytes for each argument (_euro_date_to_jdn@4);
 * hosts that cannot spell '@' (VBA, VB6) use an Alias.  Elsewhere the
 * functions use the platform's only C convention and plain names.
 *
 * Ownership.  Records and buffers belong to the caller; no function
 * allocates, frees, or keeps an address after it returns.  No function tests
 * an address: pass valid records, NUL-terminated strings and a writable
 * status.  Functions that take a record write into it, so a record must not
 * be passed to two calls at the same time; otherwise every function may be
 * called from any number of threads at once.
 *
 * Results.  Truth values are 1 and 0.  An impossible date is not a failed
 * call: it is reported by the record's valid field (0), and where a function
 * returns a status, by that status.  Statuses are 0 for success and negative
 * for failure:
 *
 *   CALARITH_OK                  0   success
 *   CALARITH_ERR_FORM           -1   str_to_date: the text is not a date
 *   CALARITH_ERR_EURO_DATE      -2   str_to_date: no such Gregorian/Julian date
 *   CALARITH_ERR_LETTER         -3   str_to_date: the letter in the text is
 *                                    none of G, J, A
 *   CALARITH_ERR_TOO_LARGE      -5   str_to_date: a number above 5800000
 *   CALARITH_ERR_SELVINE_DATE   -6   str_to_date: no such selvine date
 *   CALARITH_ERR_ELAPSED        -1   days_elapsed, through its status
 *
 * There is no -4.
 */
#ifndef CALARITH_H
#define CALARITH_H

#include <stddef.h>
#include <stdint.h>

/* The version of this header and of the library it belongs to, written
 * here only: the build and every package read it from this file.
 * CALARITH_VERSION_SUFFIX is "" in a release and "-dev" in a build made
 * between two releases, which carries the next release's numbers: such a
 * build toward 1.2.0 is 1.2.0-dev (Debian's 1.2.0~dev, Python's
 * 1.2.0.dev0), never 1.2.0.
 * CALARITH_VERNUM compares as a number: major * 10000 + minor * 100 +
 * patch, so 1.2.3 is 10203 and 1.10.3 would be 11003. */
#define CALARITH_VERSION_MAJOR 0
#define CALARITH_VERSION_MINOR 3
#define CALARITH_VERSION_PATCH 0
#define CALARITH_VERSION_SUFFIX "-dev"
#define CALARITH_VERNUM                                            \
  (CALARITH_VERSION_MAJOR * 10000 + CALARITH_VERSION_MINOR * 100 + \
   CALARITH_VERSION_PATCH)
#define CALARITH_STRINGIZE_(x) #x
#define CALARITH_STRINGIZE(x) CALARITH_STRINGIZE_(x)
#define CALARITH_VERSION_STRING                                          \
  CALARITH_STRINGIZE(CALARITH_VERSION_MAJOR)                             \
  "." CALARITH_STRINGIZE(CALARITH_VERSION_MINOR) "." CALARITH_STRINGIZE( \
      CALARITH_VERSION_PATCH) CALARITH_VERSION_SUFFIX

/* CALARITH_CALL is the calling convention and CALARITH_API the linkage of
 * every function below.  The Windows export list is a .def file, so nothing
 * is marked dllexport here.
 *
 * CALARITH_STATIC: define it when linking the static library (the CMake
 * target calarith::calarith_static and "pkg-config --static" define it).
 * With gcc and clang on ELF systems the functions are then declared hidden,
 * so that a shared library of the host's that links libcalarith.a keeps
 * them to itself instead of exporting the ten names. */
#if defined(_WIN32) && !defined(_WIN64)
#define CALARITH_CALL __stdcall
#else
#define CALARITH_CALL
#endif
#if !defined(_WIN32) && defined(__GNUC__) && defined(CALARITH_STATIC)
#define CALARITH_API __attribute__((visibility("hidden")))
#elif !defined(_WIN32) && defined(__GNUC__)
#define CALARITH_API __attribute__((visibility("default")))
#else
#define CALARITH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
  CALARITH_OK = 0,
  CALARITH_ERR_FORM = -1,
  CALARITH_ERR_EURO_DATE = -2,
  CALARITH_ERR_LETTER = -3,
  CALARITH_ERR_TOO_LARGE = -5,
  CALARITH_ERR_SELVINE_DATE = -6,
  CALARITH_ERR_ELAPSED = -1
};

/* The date record: six consecutive 32-bit fields, 24 bytes, no padding.
 * Hosts in other languages declare it themselves with exactly this layout.
 *
 *   offset  field     meaning
 *        0  year      astronomical year
 *        4  month     1-12 (Gregorian, Julian), 1-11 (selvine)
 *        8  day       day of the month, from 1
 *       12  calendar  character code of the calendar letter
 *       16  jdn       Julian Day Number
 *       20  valid     1 when the last function that checked or converted
 *                     the record found its date valid, else 0
 */
typedef struct date_record {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t calendar;
  int32_t jdn;
  int32_t valid;
} date_record;

/* The layout crosses the library's boundary: fail the build if a compiler
 * ever lays it out differently. */
typedef char calarith_record_is_24_bytes[sizeof(date_record) == 24 ? 1 : -1];
typedef char calarith_record_offsets_are_fixed
    [offsetof(date_record, year) == 0 && offsetof(date_record, month) == 4 &&
             offsetof(date_record, day) == 8 &&
             offsetof(date_record, calendar) == 12 &&
             offsetof(date_record, jdn) == 16 &&
             offsetof(date_record, valid) == 20
         ? 1
         : -1];

/* ---- Gregorian and Julian dates ---------------------------------------- */

/* euro_date_to_jdn: the day number of record's year, month and day.
 *
 * Calendar: the letter is folded to upper case ('a'-'z' only) and its low
 * 8 bits compared with 'J': 'J' and 'j' select the Julian calendar, every
 * other value (G, A, 0, ...) the Gregorian one.
 *
 * Valid dates: month 1-12 and day 1 to the month's length (February 29 in
 * leap years: every fourth year in the Julian calendar, less the century
 * years not divisible by 400 in the Gregorian one; -4, 0 and 4 are leap).
 * A valid date whose day number lies outside the 32-bit range (Gregorian
 * dates after 5874898-06-03 or before -5884323-05-15, Julian dates after
 * 5874777-10-17 or before -5884202-03-16) is reported invalid too.
 *
 * Writes jdn and valid only.  Valid: jdn = the day number, valid = 1, and
 * the day number is returned.  Invalid: jdn = 0, valid = 0, returns 0.
 * Since 0 is also a day number, tell the two apart by valid. */
CALARITH_API int32_t CALARITH_CALL euro_date_to_jdn(date_record *record);

/* jdn_to_euro_date: the Gregorian or Julian date of record's day number.
 *
 * Calendar: the letter is folded to upper case ('a'-'z' only; values above
 * 255 are not folded) and its low 8 bits, U, decide: 'J' Julian, anything
 * else Gregorian.  U is written back to calendar as a signed byte, so 'j'
 * becomes 'J', 'x' becomes 'X' and a byte of 128 or more becomes negative.
 *
 * Every 32-bit day number has a date (see the range table at the top), and
 * euro_date_to_jdn converts that date back to the same day number.
 *
 * Reads jdn and calendar; writes year, month, day, calendar and valid (1);
 * jdn is unchanged.  Returns record. */
CALARITH_API date_record *CALARITH_CALL jdn_to_euro_date(date_record *record);

/* ---- The selvine calendar (letter 'A') ---------------------------------
 *
 * Selvine year Y begins on 1 January of Gregorian year Y - 8519 and has ten
 * months, odd months of 36 days and even months of 37 (365 days), then, in
 * leap years, month 11 of one intercalary day on the Gregorian 31 December.
 * Y is a leap year exactly when Gregorian year Y - 8519 is, whatever the
 * record's letter.  The week has five days, 1 to 5, and restarts with every
 * year; the intercalary day has weekday 0.
 *
 * The conversions anchor each year on 1 January of Gregorian year Y - 8519,
 * or of Julian year Y - 8519 when the letter selects the Julian calendar by
 * the rule of euro_date_to_jdn ('J', 'j', and any value whose folded low 8
 * bits are 'J', such as 0x14A).  The leap rule stays Gregorian, so a Julian
 * year may hold a 366th day that the selvine calendar numbers 11-01 yet
 * does not accept back.  */

/* selvine_date_is_valid: 1 when year, month and day form a selvine date:
 * month 1-10 with day 1-36 (odd months) or 1-37 (even months), or month 11,
 * day 1 in a leap year.  Writes valid (the same value) and nothing else. */
CALARITH_API int32_t CALARITH_CALL selvine_date_is_valid(date_record *record);

/* selvine_date_to_jdn: the day number of record's selvine date.
 *
 * Valid: writes jdn and valid (1) and returns the weekday, 0-5.  Invalid, or
 * a date whose day number lies outside 32 bits (with 'A': before
 * -5875804-04-26 or after 5883417-05-08): writes valid = 0, leaves jdn and
 * every other field as it was, and returns -1.  year, month, day and
 * calendar are never written. */
CALARITH_API int32_t CALARITH_CALL selvine_date_to_jdn(date_record *record);

/* jdn_to_selvine_date: the selvine date of record's day number, anchored as
 * above.  Every 32-bit day number converts.  Writes year, month, day, valid
 * (1) and calendar (folded as by jdn_to_euro_date); jdn is unchanged.
 * Returns the weekday, 0-5. */
CALARITH_API int32_t CALARITH_CALL jdn_to_selvine_date(date_record *record);

/* ---- Weekdays and elapsed days ---------------------------------------- */

/* euro_day_of_week: the weekday of a day number, 0 Sunday to 6 Saturday:
 * (day_number + 1) mod 7 with the floored remainder, computed without
 * overflow, so every day number, 2147483647 included, gets its true
 * weekday. */
CALARITH_API int32_t CALARITH_CALL euro_day_of_week(int32_t day_number);

/* days_elapsed: first's day number minus second's.
 *
 * Both records must be selvine (calendar exactly 'A', upper case) or both
 * Gregorian/Julian (any other letter, each converted by its own letter, so
 * a Gregorian date may be measured against a Julian one).  first is
 * converted, then, if it was valid, second: by selvine_date_to_jdn or
 * euro_date_to_jdn, which write jdn and valid as they always do.
 *
 * Success: *status = 0 and the difference is returned (positive when first
 * is later).  Failure: *status = -1 and 0 is returned, when exactly one
 * record is selvine (neither is then touched), when a date is invalid
 * (second is not converted when first is invalid), or when the difference
 * is no signed 32-bit number: below -2147483648 or above 2147483647
 * (-2147483648 itself is a success). */
CALARITH_API int32_t CALARITH_CALL days_elapsed(date_record *first,
                                                date_record *second,
                                                int32_t *status);

/* ---- Text ------------------------------------------------------------- */

/* str_to_date: reads a date written as three numbers into record.
 *
 *   text     NUL-terminated; it is never read past its NUL.
 *   order    0 month/day/year, 1 day/month/year, 2 year/month/day; any
 *            other value stores no field and validates the record's own.
 *   letter   'G', 'J', 'A' or '?', either case: values above 'Z' have 32
 *            taken off; then anything but 'J', 'A' or '?' means 'G'.  With
 *            '?' (or '_') the calendar is the first letter in the text after
 *            the date, case folded; 'G' when there is none.
 *
 * Grammar, S being one of / - . and the same both times, N decimal digits:
 *
 *   ' '* [+-]? N S N S ( '-' N | N? ) end
 *
 *   end = NUL, space, control character (1-31) or a byte of 128 or more;
 *   what follows it is ignored (but searched for the letter with '?').
 *   Only the first number takes a sign ('+' or '-'), the third only '-';
 *   an empty third number is 0 (12/25/ is the year 0).  No number may
 *   exceed 5800000; leading zeros add nothing.
 *
 * Status and what the record then holds:
 *
 *   status   year/month/day   calendar   jdn        valid
 *    0       stored by order  letter     G/J: set   1
 *   -1, -5   unchanged        unchanged  unchanged  0
 *   -2       stored by order  G or J     0          0
 *   -3       stored by order  the text's unchanged  0
 *   -6       stored by order  A          unchanged  0
 *
 * -5 is returned as soon as a number passes 5800000, before the rest of the
 * text is looked at.  Selvine dates are only checked (jdn not computed);
 * Gregorian and Julian ones are converted by euro_date_to_jdn. */
CALARITH_API int32_t CALARITH_CALL str_to_date(const char *text, int32_t order,
                                               date_record *record,
                                               int32_t letter);

/* separate_thousands: copies digits into buffer with separator before every
 * group of three counted from the right: "1234567" -> "1,234,567".
 *
 *   digits     NUL-terminated: an integer in decimal, optionally with a
 *              leading '-'.  Other characters are copied and counted like
 *              digits, and no separator is written after any '-', leading
 *              or not: "123-456" gives "1,23-456".
 *   separator  its low 8 bits are written as they are (0 writes NULs).
 *   buffer     its capacity is the length of the string it holds on entry:
 *              fill it with that many non-NUL characters and a NUL.  Those
 *              capacity bytes are set to 0 first; nothing beyond them, nor
 *              the NUL after them, is ever written.  buffer must not overlap
 *              digits (one string cannot be both).
 *
 * Returns 1 when the result fits (it is then NUL-terminated), 0 when it does
 * not: the buffer then holds the capacity's worth of the result written
 * backwards ("1234567" with a capacity of 5 leaves "765,4").  Lengths have
 * no limit of their own. */
CALARITH_API int32_t CALARITH_CALL separate_thousands(const char *digits,
                                                      int32_t separator,
                                                      char *buffer);

/* ---- Whole arrays ------------------------------------------------------
 *
 * The conversions above, for count elements of plain int32_t arrays at
 * once: what a loop of the single-date functions computes, element for
 * element and bit for bit, for every input, in vector code (AVX-512 or
 * AVX2 on x86-64, chosen at run time by what the processor has; NEON on
 * ARM64; WebAssembly's SIMD in the WebAssembly module; a scalar loop
 * elsewhere).  Not in the 32-bit Windows DLL, whose
 * hosts declare the ten functions above; in the Linux library they are
 * in the version node CALARITH_0.3.  CALARITH_HAS_ARRAYS is defined where
 * they are declared.
 *
 * The calendar letter of an array, or of each element of a mixed one: 'A'
 * exactly (as for days_elapsed) is selvine, anchored on the Gregorian
 * calendar; any other letter is Gregorian or Julian by the rule of
 * euro_date_to_jdn ('J', 'j', ... Julian).  No letter is written back.
 *
 * Arrays belong to the caller and may start at any int32_t boundary; no
 * output array may overlap an input or another output.  count may be 0;
 * nothing outside the count elements of each array is read or written.
 *
 * The level is chosen once, when the library is loaded: the best this
 * processor runs, or the one that the environment variable
 * CALARITH_BATCH_LEVEL names then (avx512, avx2, neon, simd128 or scalar,
 * for tests and benchmarks; the WebAssembly module, which has no
 * environment, reads none).  A level this build or processor lacks, or
 * any other text, leaves the best; every level gives the same results. */
#if !defined(_WIN32) || defined(_WIN64)
#define CALARITH_HAS_ARRAYS 1

/* jdn_to_dates: year[i], month[i], day[i] = the date of day number jdn[i]
 * in the calendar of calendar: jdn_to_euro_date's, or with 'A'
 * jdn_to_selvine_date's (its weekday is not returned). */
CALARITH_API void CALARITH_CALL jdn_to_dates(size_t count, int32_t calendar,
                                             const int32_t *jdn, int32_t *year,
                                             int32_t *month, int32_t *day);

/* jdn_to_dates_mixed: as jdn_to_dates, element i in calendar[i]'s
 * calendar. */
CALARITH_API void CALARITH_CALL
jdn_to_dates_mixed(size_t count, const int32_t *calendar, const int32_t *jdn,
                   int32_t *year, int32_t *month, int32_t *day);

/* dates_to_jdn: the day number of each date year[i], month[i], day[i] in
 * the calendar of calendar, as euro_date_to_jdn or selvine_date_to_jdn
 * find it.  A date: valid[i] = 1, jdn[i] = its day number.  No date, or
 * one whose day number lies outside 32 bits: valid[i] = 0, jdn[i] = 0.
 * Returns the number of valid dates. */
CALARITH_API size_t CALARITH_CALL dates_to_jdn(size_t count, int32_t calendar,
                                               const int32_t *year,
                                               const int32_t *month,
                                               const int32_t *day, int32_t *jdn,
                                               int32_t *valid);

/* dates_to_jdn_mixed: as dates_to_jdn, date i in calendar[i]'s calendar. */
CALARITH_API size_t CALARITH_CALL dates_to_jdn_mixed(
    size_t count, const int32_t *calendar, const int32_t *year,
    const int32_t *month, const int32_t *day, int32_t *jdn, int32_t *valid);

/* euro_days_of_week: weekday[i] = euro_day_of_week(jdn[i]). */
CALARITH_API void CALARITH_CALL euro_days_of_week(size_t count,
                                                  const int32_t *jdn,
                                                  int32_t *weekday);
#endif

/* ---- Time zone -------------------------------------------------------- */

/* get_timezone: seconds to add to local standard time to get UTC: positive
 * west of Greenwich, negative east; daylight saving time is never included.
 *
 * TZ is read once, when the library is loaded, from the process environment
 * (its name compared without regard to case; when several entries match,
 * such as TZ and tz, the first in the environment wins); later changes of
 * the environment are not seen.
 *
 *   Linux, TZ naming a zone as the C library reads it: a path
 *     (/usr/share/zoneinfo/Asia/Kolkata) or a name under the zone folder
 *     (America/New_York; the folder is TZDIR, else /usr/share/zoneinfo),
 *     either after an optional ':'.  Where that is a compiled zone file
 *     with its rule, the offset is that zone's standard offset, as for
 *     /etc/localtime below: America/New_York gives 18000.  A value that
 *     names no such file is read by the rule that follows (CET-1CEST
 *     gives -3600); on Windows every value is.
 *   TZ present and not empty: three bytes of zone name, then an
 *     optional sign and up to three fields of digits, hours ':' minutes
 *     ':' seconds, any of which may be empty or missing and then counts 0;
 *     the offset is hours*3600 + minutes*60 + seconds, negated after '-'.
 *     What follows (a daylight-saving name and rules) is ignored.  Fields
 *     have no upper bound.  So "UTC" and a TZ of fewer than three bytes
 *     give 0, EST:5 gives 300, EST5EDT gives 18000, CET-1 gives
 *     -3600, IST-5:30 gives -19800.  The bytes are those of the UTF-8
 *     form on every platform (Windows reads its environment in UTF-16
 *     and counts UTF-8 bytes, whatever the ANSI code page): an A-umlaut
 *     (two bytes) and B make a name, so "\xC3\x84" "B5" gives 18000,
 *     and a name whose third byte falls inside a character gives 0.
 *   TZ present but empty, or giving an offset outside 32 bits: the offset
 *     stays what it was: 28800 (eight hours west) unless set before.
 *   No TZ: every call asks the operating system.  Windows: the zone's bias
 *     in minutes times 60, plus its standard bias times 60 when it has a
 *     date for the change to standard time.  Elsewhere: the standard-time
 *     offset of the system zone, /etc/localtime, read again whenever the
 *     file has changed (a change of zone is seen by the next call).  A
 *     failed query keeps the offset (28800 unless set before).
 *   WebAssembly (the npm package): the module has no environment and no
 *     zone file of its own.  When it starts, the JavaScript host gives it
 *     the TZ text that the rule above reads: in Node, TZ unless it names a
 *     zone that Date follows itself (America/New_York, EST5EDT, :UTC), so
 *     that CET-1CEST gives -3600 there as here.  Without such a text (no
 *     TZ, a zone name, a browser), every call takes the host's local zone
 *     as it gives it: the larger of Date's getTimezoneOffset() on 1 January
 *     and on 1 July of the current year, in local time, times 60 (the
 *     standard offset, daylight saving left out as above).  An answer that
 *     is no whole number of minutes within a day either way keeps the
 *     offset.
 *
 * Calls are serialised by one lock held over the update and the read. */
CALARITH_API int32_t CALARITH_CALL get_timezone(void);

#ifdef __cplusplus
}
#endif

#endif /* CALARITH_H */
