// SPDX-License-Identifier: MIT
// calarith/start: the interface made from a module of the caller's own,
// for hosts that fetch, cache or embed calarith.wasm themselves.
import type * as calarith from "./index.js";

/** The interface of the package over the module's bytes (or a compiled
 * WebAssembly.Module): the functions that "calarith" exports. */
export function start(source: BufferSource | WebAssembly.Module): Promise<typeof calarith>;
