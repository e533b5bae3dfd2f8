// SPDX-License-Identifier: MIT
// The calarith package's interface.  Day numbers are Julian Day Numbers,
// signed 32-bit integers: every one of them, -2147483648 to 2147483647, is
// a date of each calendar.  Years are astronomical (year 0 is 1 BC).
//
// Errors: TypeError for an argument of the wrong type (a number that is no
// integer, a string where a number is due); RangeError for a date that
// does not exist, an integer or day number outside 32 bits, an unknown
// calendar or order; SyntaxError for a text that has not the form of a
// date or digits that are no integer.

/** A calendar: a letter or a name, in any letter case. */
export type Calendar =
  | "G" | "g" | "gregorian" | "Gregorian"
  | "J" | "j" | "julian" | "Julian"
  | "A" | "a" | "selvine" | "Selvine"
  | (string & {});

/** A calendar's letter: G Gregorian, J Julian, A selvine. */
export type CalendarLetter = "G" | "J" | "A";

/** A date of one calendar, as the conversions give it (frozen). */
export interface CalendarDate {
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly calendar: CalendarLetter;
}

/** A date as the functions take it: the calendar defaults to "G". */
export interface DateLike {
  readonly year: number;
  readonly month: number;
  readonly day: number;
  readonly calendar?: Calendar;
}

/** A date value as fromJdn and parse give them: frozen, with its
 * calendar's letter; RangeError when there is no such date, or when its
 * day number lies outside 32 bits. */
export function date(year: number, month: number, day: number, calendar?: Calendar): CalendarDate;

/** Two dates by day number, then calendar (G, J, A): -1, 0 or 1. */
export function compareDates(first: DateLike, second: DateLike): -1 | 0 | 1;

/** Whether two dates are one date of one calendar (equal fields and calendar). */
export function sameDate(first: DateLike, second: DateLike): boolean;

/** Whether two dates, of any calendars, name the same day. */
export function sameDay(first: DateLike, second: DateLike): boolean;

/** The day number of a date; RangeError when there is no such date, or
 * when its day number lies outside 32 bits. */
export function toJdn(year: number, month: number, day: number, calendar?: Calendar): number;

/** The date of a day number in a calendar (default Gregorian). */
export function fromJdn(jdn: number, calendar?: Calendar): CalendarDate;

/** Whether year-month-day is a date of the calendar with a 32-bit day
 * number. */
export function isValid(year: number, month: number, day: number, calendar?: Calendar): boolean;

/** The seven-day weekday of a day number: 0 Sunday to 6 Saturday. */
export function weekday(jdn: number): number;

/** The selvine weekday of a day number: 1 to 5, 0 for the intercalary
 * day. */
export function selvineWeekday(jdn: number): number;

/** Days from second to first (first - second), exact even more than 2^31
 * days apart; a Date counts as its UTC day. */
export function daysBetween(first: DateLike | Date, second: DateLike | Date): number;

export interface ParseOptions {
  /** The order of the three numbers (default "mdy"). */
  order?: "mdy" | "dmy" | "ymd" | (string & {});
  /** The calendar, or "auto" (or "?") for the letter after the date in
   * the text (Gregorian when there is none); default "G". */
  calendar?: Calendar | "auto" | "?";
}

/** The date that a text names: three numbers separated by "/", "-" or
 * "." (the same twice).  SyntaxError for a text of no date's form or an
 * unknown calendar letter in it; RangeError for no such date or a number
 * above 5800000. */
export function parse(text: string, options?: ParseOptions): CalendarDate;
/** The same, with the order and the calendar as plain arguments, as the C
 * function, SQL and .NET take them. */
export function parse(text: string, order: ParseOptions["order"], calendar?: ParseOptions["calendar"]): CalendarDate;

/** digits (an optional "-" and decimal digits) with separator, one ASCII
 * character, before every group of three from the right. */
export function group(digits: string, separator?: string): string;

/** Seconds to add to local standard time to get UTC, positive west of
 * Greenwich, daylight saving time left out: the host's local zone. */
export function timezoneOffset(): number;

/** The day number of a Date's UTC day. */
export function jdnOfDate(date: Date): number;

/** The Date of midnight UTC that starts a day number's day; RangeError
 * beyond Date's 100,000,000 days either side of 1970. */
export function dateOfJdn(jdn: number): Date;

/** An Int32Array (taken as it is), or an array of integers (checked and
 * copied). */
export type Int32s = Int32Array | readonly number[];

export interface DateArrays {
  year: Int32Array;
  month: Int32Array;
  day: Int32Array;
}

export interface JdnArrays {
  jdn: Int32Array;
  valid: Int32Array;
}

/** The dates of many day numbers in one call: into out's arrays (of the
 * same length as jdns, not overlapping it) when given, else new ones. */
export function fromJdnArray(jdns: Int32s, calendar?: Calendar, out?: DateArrays): DateArrays;

/** The day numbers of many dates in one call: jdn 0 and valid 0 where a
 * date does not exist or its day number lies outside 32 bits, valid 1
 * elsewhere; into out's arrays when given, else new ones. */
export function toJdnArray(
  years: Int32s,
  months: Int32s,
  days: Int32s,
  calendar?: Calendar,
  out?: JdnArrays,
): JdnArrays;
