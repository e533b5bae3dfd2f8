// SPDX-License-Identifier: MIT
// A small TypeScript consumer: checked with tsc --noEmit against the
// installed package's declarations.  The lines marked @ts-expect-error
// must be errors.
import { toJdn, fromJdn, parse, group, fromJdnArray, toJdnArray, daysBetween,
         jdnOfDate, dateOfJdn, type CalendarDate, type CalendarLetter } from "calarith";

const jdn: number = toJdn(2003, 12, 25, "julian");
const gregorian: number = toJdn(2003, 12, 25);
const date: CalendarDate = fromJdn(jdn, "A");
const letter: CalendarLetter = date.calendar;
const parsed = parse("25.12.2003", { order: "dmy", calendar: "auto" });
const positional = parse("25.12.2003", "dmy", "J");
const years: Int32Array = fromJdnArray(new Int32Array([jdn])).year;
const valid: Int32Array = toJdnArray([2003], [12], [25]).valid;
const days: number = daysBetween(parsed, new Date()) + daysBetween({ year: 1, month: 1, day: 1 }, date);
const when: Date = dateOfJdn(jdnOfDate(new Date()));
const text: string = group("1234567", ".");
console.log(letter, years, valid, days, when, text);

// @ts-expect-error a string is no year
toJdn("2003", 12, 25);
// @ts-expect-error the results are read-only
date.year = 1;
// @ts-expect-error a date needs its day
daysBetween({ year: 2003, month: 1 }, date);
