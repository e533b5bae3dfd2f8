// SPDX-License-Identifier: MIT
// Gregorian dates against JavaScript's own Date, over all of its range:
// the 100,000,000 days either side of 1970-01-01, every one of them.
import assert from "node:assert/strict";
import test from "node:test";

import * as calarith from "calarith";

const EPOCH = 2440588;
const DAYS = 100000000;
const MS = 86400000;
const CHUNK = 1 << 20;

// Date.UTC's day of a date; years 0 to 99 are taken 400 years on (Date.UTC
// reads them as 1900 to 1999), the same weekdays and leap years.
function utcDay(year, month, day) {
  if (year >= 0 && year <= 99) return Date.UTC(year + 400, month - 1, day) / MS - 146097;
  return Date.UTC(year, month - 1, day) / MS;
}

test("every day of Date's range, as Date.UTC counts it", () => {
  for (let first = -DAYS; first <= DAYS; first += CHUNK) {
    const count = Math.min(CHUNK, DAYS - first + 1);
    const jdns = new Int32Array(count);
    for (let i = 0; i < count; ++i) jdns[i] = EPOCH + first + i;
    const { year, month, day } = calarith.fromJdnArray(jdns);
    for (let i = 0; i < count; ++i) {
      if (utcDay(year[i], month[i], day[i]) !== first + i)
        assert.fail(`day ${jdns[i]}: ${year[i]}-${month[i]}-${day[i]} is day ${utcDay(year[i], month[i], day[i])} for Date.UTC`);
    }
    const back = calarith.toJdnArray(year, month, day);
    for (let i = 0; i < count; ++i) if (back.jdn[i] !== jdns[i]) assert.fail(`day ${jdns[i]} back: ${back.jdn[i]}`);
  }
});

test("Date's own fields, every 997th day", () => {
  for (let days = -DAYS; days <= DAYS; days += 997) {
    const date = new Date(days * MS);
    const d = calarith.fromJdn(EPOCH + days);
    if (d.year !== date.getUTCFullYear() || d.month !== date.getUTCMonth() + 1 || d.day !== date.getUTCDate())
      assert.fail(`${EPOCH + days}: ${JSON.stringify(d)}, Date ${date.toISOString()}`);
    if (calarith.weekday(EPOCH + days) !== date.getUTCDay()) assert.fail(`weekday of ${EPOCH + days}`);
  }
});

test("jdnOfDate and dateOfJdn", () => {
  const cases = [
    [new Date(0), EPOCH],
    [new Date(-1), EPOCH - 1],
    [new Date(MS - 1), EPOCH],
    [new Date(Date.UTC(2000, 0, 1, 23, 59)), 2451545],
    [new Date(8.64e15), EPOCH + DAYS],
    [new Date(-8.64e15), EPOCH - DAYS],
  ];
  for (const [date, jdn] of cases) assert.equal(calarith.jdnOfDate(date), jdn, date.toISOString());
  assert.equal(calarith.dateOfJdn(2451545).toISOString(), "2000-01-01T00:00:00.000Z");
  assert.equal(calarith.dateOfJdn(EPOCH + DAYS).getTime(), 8.64e15);
  assert.equal(calarith.dateOfJdn(EPOCH - DAYS).getTime(), -8.64e15);
  assert.throws(() => calarith.dateOfJdn(EPOCH + DAYS + 1), RangeError);
  assert.throws(() => calarith.dateOfJdn(EPOCH - DAYS - 1), RangeError);
  assert.throws(() => calarith.jdnOfDate(new Date(NaN)), RangeError);
  assert.equal(calarith.daysBetween(new Date(Date.UTC(2004, 0, 1)), { year: 2003, month: 1, day: 1 }), 365);
});
