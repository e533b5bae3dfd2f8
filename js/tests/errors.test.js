// SPDX-License-Identifier: MIT
// Each class of bad input, for each function: the error's class says what
// was wrong; nothing is coerced (a string is no number, 2.5 no integer).
import assert from "node:assert/strict";
import test from "node:test";

import * as c from "calarith";

const notIntegers = [2.5, NaN, Infinity, -Infinity, "2003", 2003n, null, undefined, {}, [2003], true];
const outside32 = [2147483648, -2147483649, 2 ** 53, -(2 ** 53)];

test("a number that is no integer, or no number, is a TypeError", () => {
  for (const v of notIntegers) {
    assert.throws(() => c.toJdn(v, 1, 1), TypeError, String(v));
    assert.throws(() => c.toJdn(2003, v, 1), TypeError);
    assert.throws(() => c.toJdn(2003, 1, v), TypeError);
    assert.throws(() => c.isValid(v, 1, 1), TypeError);
    assert.throws(() => c.fromJdn(v), TypeError);
    assert.throws(() => c.weekday(v), TypeError);
    assert.throws(() => c.selvineWeekday(v), TypeError);
    assert.throws(() => c.dateOfJdn(v), TypeError);
  }
});

test("an integer outside 32 bits is a RangeError", () => {
  for (const v of outside32) {
    assert.throws(() => c.toJdn(v, 1, 1), { name: "RangeError", message: /does not fit in 32 bits/ });
    assert.throws(() => c.fromJdn(v), RangeError);
    assert.throws(() => c.weekday(v), RangeError);
    assert.throws(() => c.isValid(2003, v, 1), RangeError);
  }
});

test("calendars: a wrong type, an unknown spelling", () => {
  for (const v of [71, null, {}, ["G"]]) {
    assert.throws(() => c.toJdn(2003, 1, 1, v), TypeError);
    assert.throws(() => c.fromJdnArray([0], v), TypeError);
  }
  for (const v of ["", "X", "auto", "g\0", "Gregorian ", "gregorianx"]) {
    assert.throws(() => c.toJdn(2003, 1, 1, v), { name: "RangeError", message: /^unknown calendar/ }, v);
    assert.throws(() => c.fromJdn(0, v), RangeError);
  }
  assert.equal(c.toJdn(2003, 12, 12, "JULIAN"), 2452999);
});

test("the parser: form, order, letter, types", () => {
  assert.throws(() => c.parse(20031225), TypeError);
  assert.throws(() => c.parse("12/25/2003", { order: "myd" }), { name: "RangeError", message: /unknown order/ });
  assert.throws(() => c.parse("12/25/2003", { order: 0 }), TypeError);
  assert.throws(() => c.parse("12/25/2003\0 j", { calendar: "auto" }), SyntaxError);
  assert.throws(() => c.parse("12/25/2003 x", { calendar: "auto" }), SyntaxError);
  assert.throws(() => c.parse("2/30/2003"), { name: "RangeError", message: /^no such/ });
  assert.throws(() => c.parse("x".repeat(70000)), RangeError);
  assert.deepEqual(c.parse("12/25/2003"), { year: 2003, month: 12, day: 25, calendar: "G" });
});

test("grouping: digits, separator", () => {
  assert.throws(() => c.group(1234567), TypeError);
  assert.throws(() => c.group("1234", 44), TypeError);
  for (const s of ["", ",,", "\0", "\u00a0", "€"])
    assert.throws(() => c.group("1234", s), { name: "RangeError", message: /separator/ }, s);
  assert.throws(() => c.group("12.345"), SyntaxError);
  assert.throws(() => c.group("1\u00002"), SyntaxError);
  assert.equal(c.group("1".repeat(20000), "_").length, 20000 + 6666);
  assert.throws(() => c.group("1".repeat(40000)), { name: "RangeError", message: /do not fit/ });
});

test("whole arrays: types, lengths, values", () => {
  assert.throws(() => c.fromJdnArray(12), TypeError);
  assert.throws(() => c.fromJdnArray([1, 2.5]), { name: "TypeError", message: /jdns\[1\]/ });
  assert.throws(() => c.fromJdnArray([2 ** 31]), RangeError);
  assert.throws(() => c.fromJdnArray(new BigInt64Array(2)), TypeError);
  assert.throws(() => c.toJdnArray([2003], [1, 2], [1]), RangeError);
  const { jdn, valid } = c.toJdnArray(new Int32Array([2003, 2003, 5874898]), [2, 2, 6], [28, 29, 4]);
  assert.deepEqual([...jdn], [2452699, 0, 0]);
  assert.deepEqual([...valid], [1, 0, 0]);
  assert.deepEqual(c.fromJdnArray(new Int32Array(0)).year, new Int32Array(0));
  // Into the caller's arrays.
  const out = { year: new Int32Array(2), month: new Int32Array(2), day: new Int32Array(2) };
  assert.equal(c.fromJdnArray([2452999, 2453371], "A", out), out);
  assert.deepEqual([...out.year, ...out.month, ...out.day], [10522, 10523, 10, 11, 31, 1]);
  const into = { jdn: new Int32Array(1), valid: new Int32Array(1) };
  assert.equal(c.toJdnArray([2003], [2], [30], "G", into), into);
  assert.deepEqual([into.jdn[0], into.valid[0]], [0, 0]);
  assert.throws(() => c.fromJdnArray([1, 2], "G", { ...out, day: new Int32Array(3) }), { name: "RangeError", message: /out.day/ });
  assert.throws(() => c.fromJdnArray([1, 2], "G", { ...out, month: [0, 0] }), { name: "TypeError", message: /out.month/ });
  assert.throws(() => c.toJdnArray([1], [1], [1], "G", null), TypeError);
  // More than one piece of the module's exchange area.
  const many = Int32Array.from({ length: 40000 }, (_, i) => 2451545 + i);
  assert.equal(c.fromJdnArray(many).year[39999], c.fromJdn(2451545 + 39999).year);
});

test("dates given to daysBetween", () => {
  assert.throws(() => c.daysBetween("2003-01-01", { year: 2003, month: 1, day: 1 }), TypeError);
  assert.throws(() => c.daysBetween({ year: 2003, month: 1 }, { year: 2003, month: 1, day: 1 }), TypeError);
  assert.throws(() => c.daysBetween({ year: 2003, month: 2, day: 30 }, new Date()), RangeError);
});

test("the results are frozen", () => {
  const d = c.fromJdn(2452999);
  assert.ok(Object.isFrozen(d));
  assert.throws(() => {
    "use strict";
    d.year = 1;
  }, TypeError);
});

test("parse: an options object or an order string, nothing read as no options", () => {
  const first = { year: 2003, month: 2, day: 1, calendar: "G" };
  assert.deepEqual({ ...c.parse("01/02/2003", "dmy") }, first);
  assert.deepEqual({ ...c.parse("01/02/2003", { order: "dmy" }) }, first);
  assert.deepEqual({ ...c.parse("01/02/2003 j", "dmy", "auto") }, { ...first, calendar: "J" });
  assert.equal(c.parse("01/02/2003").month, 1);
  for (const v of [1, true, 1n, ["dmy"], null, new Date(), () => "dmy", Symbol("dmy")])
    assert.throws(() => c.parse("01/02/2003", v), { name: "TypeError", message: /options must be/ }, String(v));
  assert.throws(() => c.parse("01/02/2003", { order: "dmy" }, "J"), TypeError);
  assert.throws(() => c.parse("01/02/2003", "xyz"), RangeError);
});

test("the calendar spellings of the parser are not the conversions'", () => {
  // "auto" is a calendar of parse alone, whichever was asked first.
  c.parse("1/1/2003", { calendar: "auto" });
  assert.throws(() => c.toJdn(2003, 1, 1, "auto"), { name: "RangeError", message: /unknown calendar/ });
  assert.throws(() => c.fromJdn(0, "?"), RangeError);
  assert.throws(() => c.daysBetween({ year: 2003, month: 1, day: 1, calendar: "" },
                                    { year: 2003, month: 1, day: 1 }), RangeError);
});

test("bigints are refused in the package's words", () => {
  for (const call of [() => c.toJdn(2003n, 1, 1), () => c.toJdn(2003, 1n, 1), () => c.isValid(2003, 1, 1n),
                      () => c.fromJdn(0n), () => c.weekday(0n), () => c.fromJdnArray([0n])])
    assert.throws(call, { name: "TypeError", message: /must be an integer, not the bigint/ });
});

test("grouping: a separator past ASCII, the text area filled exactly", () => {
  for (const separator of ["\u0080", "\u00ff", "é", "\u{1F600}"])
    assert.throws(() => c.group("1234", separator), RangeError, JSON.stringify(separator));
  // The digits, a NUL, the result and its NUL share the module's text area
  // of 65,536 bytes: "-" and 28,085 digits take 65,535 of them, "-" and
  // 28,086 digits would take 65,537.
  const digits = "1".repeat(28086);
  assert.equal(c.group(digits), "111" + ",111".repeat(9361));
  assert.equal(c.group("-" + digits.slice(1)).length, 1 + 28085 + 9361);
  assert.throws(() => c.group("-" + digits), { name: "RangeError", message: /do not fit/ });
});

test("whole arrays: outputs that share memory are refused", () => {
  const jdns = new Int32Array([2452999, 0, 1]);
  const o = new Int32Array(3), d = new Int32Array(3), m = new Int32Array(3);
  assert.throws(() => c.fromJdnArray(jdns, "G", { year: o, month: o, day: d }), { name: "RangeError", message: /share memory/ });
  const wide = new Int32Array(7);
  assert.throws(() => c.fromJdnArray(jdns, "G", { year: wide.subarray(0, 3), month: wide.subarray(2, 5), day: d }),
                RangeError);
  assert.throws(() => c.toJdnArray([2003], [12], [25], "G", { jdn: o.subarray(0, 1), valid: o.subarray(0, 1) }),
                RangeError);
  // An output shifted against the input would overwrite days not yet read.
  const shifted = new Int32Array([2452999, 0, 1, 5]);
  assert.throws(() => c.fromJdnArray(shifted.subarray(0, 3), "G",
                                     { year: shifted.subarray(1, 4), month: m, day: d }), /overlaps an input/);
  // In place, element for element, is a conversion like any other.
  const inPlace = new Int32Array([2452999, 0]);
  c.fromJdnArray(inPlace, "G", { year: inPlace, month: new Int32Array(2), day: new Int32Array(2) });
  assert.deepEqual([...inPlace], [2003, -4713]);
  // Views of one buffer that do not overlap are separate arrays.
  const one = new Int32Array(9);
  const out = { year: one.subarray(0, 3), month: one.subarray(3, 6), day: one.subarray(6, 9) };
  c.fromJdnArray(jdns, "G", out);
  assert.deepEqual([...one.subarray(0, 3)], [2003, -4713, -4713]);
  // Days of another length than the years and months.
  assert.throws(() => c.toJdnArray([2003, 2004], [1, 1], [1]), { name: "RangeError", message: /differ in length/ });
  assert.throws(() => c.toJdnArray([2003], [1, 1], [1]), RangeError);
});
