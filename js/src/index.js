// SPDX-License-Identifier: MIT
// The calarith package: the library's WebAssembly module, loaded once from
// this package's own folder (from disk in Node, by URL in a browser or a
// bundle), and its interface.
import { start } from "./api.js";

const url = new URL("./calarith.wasm", import.meta.url);
const inNode = typeof process === "object" && typeof process.versions?.node === "string";
const bytes = inNode && url.protocol === "file:"
  ? await (await import("node:fs/promises")).readFile(url)
  : await (await fetch(url)).arrayBuffer();

export const {
  toJdn,
  fromJdn,
  isValid,
  weekday,
  selvineWeekday,
  daysBetween,
  parse,
  group,
  timezoneOffset,
  jdnOfDate,
  dateOfJdn,
  fromJdnArray,
  toJdnArray,
} = await start(bytes);
