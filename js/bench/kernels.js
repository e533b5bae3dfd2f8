// SPDX-License-Identifier: MIT
// The WebAssembly module's whole-array kernels alone, as each module
// given was built (the release module has the SIMD level; one configured
// with -DCALARITH_VECTOR_LEVELS=OFF has the scalar loop only):
//   node js/bench/kernels.js MODULE.wasm [MODULE.wasm ...]
// jdn_to_dates and dates_to_jdn over one piece of the module's exchange
// area (16,384 days of 1600 to 2400, in place: no copy, no fresh memory),
// called 100 times a round, each calendar's best of 50 rounds.  Prints a
// Markdown table of ns per day; js/bench/bench.js times the package's
// functions around them.
import { readFileSync } from "node:fs";

const env = {
  calarith_host_standard_offset: () => 0,
  calarith_host_tz_text: () => -1,
};

async function kernels(path) {
  const { instance } = await WebAssembly.instantiate(readFileSync(path), { env });
  const w = instance.exports;
  w._initialize();
  const piece = w.calarith_js_piece();
  const slot = (k) => w.calarith_js_arrays() + k * piece * 4;
  const heap = new Int32Array(w.memory.buffer);
  const days = () => {
    for (let i = 0; i < piece; ++i) heap[(slot(0) >> 2) + i] = 2305448 + ((i * 7919) % 292194);
  };
  const best = (call) => {
    let fastest = Infinity;
    for (let r = 0; r < 50; ++r) {
      const start = process.hrtime.bigint();
      for (let k = 0; k < 100; ++k) call();
      fastest = Math.min(fastest, Number(process.hrtime.bigint() - start));
    }
    return fastest / 100 / piece;
  };
  const row = {};
  for (const letter of "GJA") {
    const c = letter.charCodeAt(0);
    days();
    row[`${letter} from`] = best(() => w.jdn_to_dates(piece, c, slot(0), slot(1), slot(2), slot(3)));
    row[`${letter} to`] = best(() => w.dates_to_jdn(piece, c, slot(1), slot(2), slot(3), slot(4), slot(0)));
  }
  return row;
}

const paths = process.argv.slice(2);
if (paths.length === 0) {
  console.error("usage: node js/bench/kernels.js MODULE.wasm [MODULE.wasm ...]");
  process.exit(2);
}
const rows = [];
for (const path of paths) rows.push([path, await kernels(path)]);
const columns = Object.keys(rows[0][1]);
console.log(`Node ${process.versions.node}, V8 ${process.versions.v8}; ns per day`);
console.log("");
console.log(`| module | ${columns.join(" | ")} |`);
console.log(`|---|${columns.map(() => "---:").join("|")}|`);
for (const [path, row] of rows)
  console.log(`| ${path} | ${columns.map((c) => row[c].toFixed(2)).join(" | ")} |`);
