// SPDX-License-Identifier: MIT
// The npm package's speed against JavaScript's own Date, as ratios taken
// in one run of one Node process:
//   node js/bench/bench.js [PACKAGE_FOLDER]
// PACKAGE_FOLDER is the package's folder (a build's js/package, or an
// installed node_modules/calarith); by default the one build.sh makes.
//   toJdn      toJdn(y, m, d) against Date.UTC(y, m - 1, d) and a division
//              (Gregorian, no validation), over 1,000,000 varied dates;
//   parse      parse(text) against Date.parse(text), over 300,000 varied
//              month/day/year texts of 1600 to 2400 (both read them so);
//   arrays     fromJdnArray over 10,000,000 day numbers against a loop of
//              new Date(ms) with getUTCFullYear, getUTCMonth, getUTCDate,
//              both into new arrays, then both into arrays made once;
//              beside them the floor of new arrays, three new Int32Arrays
//              of 10,000,000 written once with nothing converted (the
//              first touch of their fresh memory).
// js/bench/kernels.js times the module's kernels alone.
// Each contender runs 7 times and its best time counts.  Prints a
// Markdown table of ns per date and the ratios.
import { pathToFileURL } from "node:url";
import { resolve } from "node:path";

const folder = resolve(process.argv[2] ?? new URL("../../build/release/wasm32/js/package", import.meta.url).pathname);
const c = await import(pathToFileURL(`${folder}/index.js`).href);

const MS = 86400000;
const EPOCH = 2440588;
let sink = 0;

function best(run, rounds = 7) {
  let fastest = Infinity;
  for (let i = 0; i < rounds; ++i) {
    const start = process.hrtime.bigint();
    run();
    fastest = Math.min(fastest, Number(process.hrtime.bigint() - start));
  }
  return fastest;
}

// Dates from 1600 to 2400, in an order that defeats nothing in particular.
const DATES = 1000000;
const ys = new Int32Array(DATES), ms = new Int32Array(DATES), ds = new Int32Array(DATES);
for (let i = 0, x = 12345; i < DATES; ++i) {
  x = (Math.imul(x, 1103515245) + 12345) >>> 0;
  ys[i] = 1600 + (x % 800);
  ms[i] = 1 + ((x >>> 10) % 12);
  ds[i] = 1 + ((x >>> 20) % 28);
}

const toJdn = best(() => {
  let s = 0;
  for (let i = 0; i < DATES; ++i) s += c.toJdn(ys[i], ms[i], ds[i]);
  sink += s;
});
const dateUtc = best(() => {
  let s = 0;
  for (let i = 0; i < DATES; ++i) s += Date.UTC(ys[i], ms[i] - 1, ds[i]) / MS + EPOCH;
  sink += s;
});

// Texts such as 12/25/2003, month/day/year, which Date.parse reads too.
const TEXTS = 300000;
const texts = [];
for (let i = 0, x = 7; i < TEXTS; ++i) {
  x = (Math.imul(x, 1103515245) + 12345) >>> 0;
  texts.push(`${1 + (x % 12)}/${1 + ((x >>> 8) % 28)}/${1600 + ((x >>> 16) % 800)}`);
}
const parseOnce = () => {
  let s = 0;
  for (let i = 0; i < TEXTS; ++i) s += c.parse(texts[i]).day;
  sink += s;
};
const dateParseOnce = () => {
  let s = 0;
  for (let i = 0; i < TEXTS; ++i) s += Date.parse(texts[i]);
  sink += s;
};
// Warmed up first: the first contender of a run would pay for the JIT.
parseOnce(), dateParseOnce();
const parse = best(parseOnce, 9);
const dateParse = best(dateParseOnce, 9);

const DAYS = 10000000;
const jdns = new Int32Array(DAYS);
for (let i = 0; i < DAYS; ++i) jdns[i] = 2305448 + ((i * 7919) % 292194); // 1600 to 2400
const arrays = best(() => {
  const { year } = c.fromJdnArray(jdns);
  sink += year[DAYS - 1];
}, 5);
const dates = best(() => {
  const year = new Int32Array(DAYS), month = new Int32Array(DAYS), day = new Int32Array(DAYS);
  loop(year, month, day);
  sink += year[DAYS - 1];
}, 5);
// What new arrays cost before anything is converted into them.
const fresh = best(() => {
  const year = new Int32Array(DAYS), month = new Int32Array(DAYS), day = new Int32Array(DAYS);
  year.set(jdns), month.set(jdns), day.set(jdns);
  sink += year[DAYS - 1] + month[0] + day[0];
}, 5);
// The same into arrays made once: neither pays for fresh memory.
const out = { year: new Int32Array(DAYS), month: new Int32Array(DAYS), day: new Int32Array(DAYS) };
const arraysInto = best(() => {
  c.fromJdnArray(jdns, "G", out);
  sink += out.year[DAYS - 1];
}, 5);
const datesInto = best(() => {
  loop(out.year, out.month, out.day);
  sink += out.year[DAYS - 1];
}, 5);

function loop(year, month, day) {
  for (let i = 0; i < DAYS; ++i) {
    const d = new Date((jdns[i] - EPOCH) * MS);
    year[i] = d.getUTCFullYear();
    month[i] = d.getUTCMonth() + 1;
    day[i] = d.getUTCDate();
  }
}

const ns = (t, n) => (t / n).toFixed(2);
console.log(`Node ${process.versions.node}, V8 ${process.versions.v8} (checksum ${sink % 997})`);
console.log("");
console.log("| conversion | calarith | Date | calarith / Date |");
console.log("|---|---:|---:|---:|");
console.log(`| toJdn, ns per date | ${ns(toJdn, DATES)} | ${ns(dateUtc, DATES)} (Date.UTC) | ${(toJdn / dateUtc).toFixed(2)}x |`);
console.log(`| parse, ns per text | ${ns(parse, TEXTS)} | ${ns(dateParse, TEXTS)} (Date.parse) | ${(parse / dateParse).toFixed(2)}x |`);
const row = (what, ours, theirs, peer) =>
  console.log(`| ${what} | ${ns(ours, DAYS)} | ${ns(theirs, DAYS)} (${peer}) | ${(ours / theirs).toFixed(3)}x (${(theirs / ours).toFixed(1)} times as fast) |`);
row("fromJdnArray, new arrays, ns per day", arrays, dates, "new Date, getUTC*");
row("fromJdnArray into arrays made once, ns per day", arraysInto, datesInto, "the same loop into them");
row("three new Int32Arrays written once (the floor of new arrays), ns per day", fresh, dates, "new Date, getUTC*");
