// SPDX-License-Identifier: MIT
// The JavaScript examples of the documentation site's function pages
// (CALARITH_EXAMPLES, docs/site/examples.md) run, each statement against
// the result its comment gives: a value, or the error it throws.  A comment
// that is no value (the zone's, the one such) is only run.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import test from "node:test";

import * as calarith from "calarith";

const names = Object.keys(calarith);
const evaluate = (code) => new Function(...names, `"use strict"; return (${code});`)(...names.map((n) => calarith[n]));

// The statements of a block and their comments: "code; // result", or a
// comment of its own on the line after the statement.
function statements(block) {
  const out = [];
  for (const line of block.split("\n")) {
    const comment = /^\s*\/\/\s?(.*)$/.exec(line);
    if (comment && out.length > 0 && out.at(-1).expected === null) {
      out.at(-1).expected = comment[1];
      continue;
    }
    const m = /^(.*?);\s*(?:\/\/\s?(.*))?$/.exec(line);
    if (m) out.push({ code: m[1], expected: m[2] ?? null });
  }
  return out;
}

function expectedValue(text) {
  const literal = text.replace(/Int32Array \[([^\]]*)\]/g, "new Int32Array([$1])");
  try {
    return { value: evaluate(literal) };
  } catch {
    return null;
  }
}

const source = readFileSync(process.env.CALARITH_EXAMPLES, "utf8");
const blocks = [...source.matchAll(/^## (\w+)\n([\s\S]*?)(?=^## |(?![\s\S]))/gm)].flatMap(([, name, body]) =>
  [...body.matchAll(/^### JavaScript\n```js\n([\s\S]*?)^```/gm)].map((m) => [name, m[1]]));

test("the site's JavaScript examples give what they say", async (t) => {
  assert.ok(blocks.length >= 12, "the examples were read");
  const unchecked = [];
  for (const [name, block] of blocks) {
    await t.test(name, () => {
      for (const { code, expected } of statements(block)) {
        const error = expected && /^(\w*Error): (.*)$/.exec(expected);
        if (error) {
          assert.throws(() => evaluate(code), { name: error[1], message: error[2] }, code);
          continue;
        }
        const got = evaluate(code);
        const want = expected === null ? null : expectedValue(expected);
        if (want) assert.deepEqual(got, want.value, code);
        else unchecked.push(code);
      }
    });
  }
  // The zone's offset is the machine's: the one result not compared.
  assert.deepEqual(unchecked, ["timezoneOffset()"]);
});
