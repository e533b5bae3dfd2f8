// SPDX-License-Identifier: MIT
// The table of cases that every host of the library runs (CALARITH_CASES,
// tests/hosts/cases.tsv), through this package's interface.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import test from "node:test";

import * as calarith from "calarith";
import { iso } from "./iso.js";

const NULL = "NULL";
const arg = (text) => (text === NULL ? null : text);
const int = (text) => (text === NULL ? null : Number(text));

// A date of the table, [-]YYYY-MM-DD, and its calendar letter.
function dateOf(text, calendar) {
  const m = /^(-?\d+)-(\d+)-(\d+)$/.exec(text);
  return { year: Number(m[1]), month: Number(m[2]), day: Number(m[3]), calendar };
}

function run(fn, calendar, args) {
  const cal = arg(calendar);
  switch (fn) {
    case "to_jdn":
      return String(calarith.toJdn(int(args[0]), int(args[1]), int(args[2]), cal));
    case "from_jdn": {
      const d = calarith.fromJdn(int(args[0]), cal);
      return iso(d);
    }
    case "is_valid":
      return String(calarith.isValid(int(args[0]), int(args[1]), int(args[2]), cal));
    case "weekday":
      return String(calarith.weekday(int(args[0])));
    case "selvine_weekday":
      return String(calarith.selvineWeekday(int(args[0])));
    case "days_between":
      return String(calarith.daysBetween(dateOf(args[0], args[1]), dateOf(args[2], args[3])));
    case "parse": {
      const d = calarith.parse(arg(args[1] ?? ""), { order: args[0], calendar: cal });
      return `${iso(d)} ${d.calendar}`;
    }
    case "group":
      return calarith.group(arg(args[0]), arg(args[1]));
    case "date_new":
      return iso(calarith.date(int(args[0]), int(args[1]), int(args[2]), cal));
    case "date_compare":
      return String(calarith.compareDates(dateOf(args[0], args[1]), dateOf(args[2], args[3])));
    case "date_equal":
      return String(calarith.sameDate(dateOf(args[0], args[1]), dateOf(args[2], args[3])));
    case "date_same_day":
      return String(calarith.sameDay(dateOf(args[0], args[1]), dateOf(args[2], args[3])));
    case "timezone_offset": {
      // The module reads TZ when it starts: a Node of its own.
      const env = Object.fromEntries(Object.entries(process.env).filter(([k]) => k.toUpperCase() !== "TZ"));
      return execFileSync(process.execPath, ["--input-type=module", "-e",
        'import { timezoneOffset } from "calarith"; console.log(timezoneOffset());'],
        { env: { ...env, TZ: args[0] }, encoding: "utf8" }).trim();
    }
    default:
      throw new Error(`no such function in the table: ${fn}`);
  }
}

const lines = readFileSync(process.env.CALARITH_CASES, "utf8").split("\n");
const rows = lines
  .filter((line) => line !== "" && !line.startsWith("#"))
  .map((line) => line.split("\t"));
// The table's error classes, by the words their messages hold.
const classes = lines.filter((line) => line.startsWith("#:\t")).map((line) => line.split("\t").slice(1));

// The table's class of an error this interface threw: a TypeError is the
// null row's; a RangeError or a SyntaxError by its words.
function errorClass(e) {
  if (e instanceof TypeError) return "!null";
  if (e instanceof RangeError || e instanceof SyntaxError)
    for (const [failure, words] of classes) if (e.message.includes(words)) return failure;
  throw e;
}

test("the host case table", async (t) => {
  assert.ok(rows.length > 100, "the table was read");
  for (const [fn, calendar, expected, ...args] of rows) {
    await t.test(`${fn} ${calendar} ${args.join(" ")}`, () => {
      let got;
      try {
        got = run(fn, calendar, args);
      } catch (e) {
        got = errorClass(e);
      }
      assert.equal(got, expected);
    });
  }
});
