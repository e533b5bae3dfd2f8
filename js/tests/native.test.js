// SPDX-License-Identifier: MIT
// The module against the native library: every day number of the native
// build's dense sample (CALARITH_NATIVE_SAMPLE, js_sample's records of
// twelve int32: jdn, the G, J and A dates, the two weekdays) converts to
// the same dates and weekdays, and those dates back to the same day
// number, one at a time and as whole arrays.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import test from "node:test";

import * as calarith from "calarith";

const file = readFileSync(process.env.CALARITH_NATIVE_SAMPLE);
const all = new Int32Array(file.buffer, file.byteOffset, file.byteLength / 4);
const n = all.length / 12;
const column = (k) => Int32Array.from({ length: n }, (_, i) => all[12 * i + k]);
const jdns = column(0);
const calendars = ["G", "J", "A"];

// The first row where two arrays differ, for the message.
function sameArrays(got, want, what) {
  for (let i = 0; i < want.length; ++i)
    if (got[i] !== want[i])
      assert.fail(`${what}: day number ${jdns[i]} gives ${got[i]}, the native library ${want[i]}`);
}

test("the sample holds both ends of the range", () => {
  assert.ok(n > 200000);
  assert.ok(jdns.includes(-2147483648) && jdns.includes(2147483647));
});

for (const [c, calendar] of calendars.entries()) {
  test(`${calendar}: whole arrays both ways`, () => {
    const { year, month, day } = calarith.fromJdnArray(jdns, calendar);
    sameArrays(year, column(1 + 3 * c), `${calendar} year`);
    sameArrays(month, column(2 + 3 * c), `${calendar} month`);
    sameArrays(day, column(3 + 3 * c), `${calendar} day`);
    const back = calarith.toJdnArray(year, month, day, calendar);
    sameArrays(back.jdn, jdns, `${calendar} day number back`);
    assert.ok(back.valid.every((v) => v === 1));
  });

  test(`${calendar}: one at a time`, () => {
    for (let i = 0; i < n; i += 7) {
      const d = calarith.fromJdn(jdns[i], calendar);
      const want = [all[12 * i + 1 + 3 * c], all[12 * i + 2 + 3 * c], all[12 * i + 3 + 3 * c]];
      if (d.year !== want[0] || d.month !== want[1] || d.day !== want[2])
        assert.fail(`${calendar}: ${jdns[i]} gives ${JSON.stringify(d)}, the native library ${want}`);
      assert.equal(calarith.toJdn(d.year, d.month, d.day, calendar), jdns[i]);
    }
  });
}

test("weekdays", () => {
  for (let i = 0; i < n; i += 3) {
    assert.equal(calarith.weekday(jdns[i]), all[12 * i + 10]);
    assert.equal(calarith.selvineWeekday(jdns[i]), all[12 * i + 11]);
  }
});

// The module's whole arrays (its SIMD code) and its single dates (the
// scalar code) over long runs of consecutive days: three runs of 400
// Gregorian years each, at both ends of the range and around day 0.
test("whole arrays and single dates agree over runs of 146097 days", () => {
  for (const first of [-2147483648, -73048, 2147483647 - 146096]) {
    const run = Int32Array.from({ length: 146097 }, (_, i) => first + i);
    for (const calendar of calendars) {
      const { year, month, day } = calarith.fromJdnArray(run, calendar);
      for (let i = 0; i < run.length; ++i) {
        const d = calarith.fromJdn(run[i], calendar);
        if (d.year !== year[i] || d.month !== month[i] || d.day !== day[i])
          assert.fail(`${calendar} ${run[i]}: array ${year[i]}-${month[i]}-${day[i]}, single ${JSON.stringify(d)}`);
      }
      assert.deepEqual(calarith.toJdnArray(year, month, day, calendar).jdn, run);
    }
  }
});
