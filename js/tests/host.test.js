// SPDX-License-Identifier: MIT
// What the package takes from its host: the local zone, and the README's
// example as a user runs it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import test from "node:test";

const node = (code, env = {}) =>
  execFileSync(process.execPath, ["--input-type=module", "-e", code], {
    env: { ...process.env, ...env },
    encoding: "utf8",
  });

test("timezoneOffset is the standard time of Node's zone", () => {
  const cases = [
    ["UTC", 0],
    ["EST5EDT", 18000],
    ["America/St_Johns", 12600],
    ["Australia/Sydney", -36000],
    ["Asia/Kolkata", -19800],
  ];
  for (const [zone, offset] of cases) {
    const got = node('import { timezoneOffset } from "calarith"; console.log(timezoneOffset());', { TZ: zone });
    assert.equal(Number(got), offset, zone);
  }
});

test("a host that cannot tell its zone leaves the last offset", () => {
  // Date answers 300 minutes, then nothing that is an offset.
  const code = `
    const real = Date.prototype.getTimezoneOffset;
    let answer = 300;
    Date.prototype.getTimezoneOffset = function () { return answer; };
    const { timezoneOffset } = await import("calarith");
    const first = timezoneOffset();
    answer = NaN;
    const second = timezoneOffset();
    answer = 1440;
    console.log(first, second, timezoneOffset());
    Date.prototype.getTimezoneOffset = real;`;
  assert.equal(node(code, { TZ: "UTC" }).trim(), "18000 18000 18000");
});

test("the README's install line and floor are the package's", () => {
  const readme = readFileSync(process.env.CALARITH_README, "utf8");
  const installed = JSON.parse(readFileSync(new URL("../node_modules/calarith/package.json", import.meta.url)));
  assert.match(readme, /npm install \.\/calarith-\*\.tgz/);
  assert.match(`calarith-${installed.version}.tgz`, /^calarith-.*\.tgz$/);
  const floor = /^>=(\d+)$/.exec(installed.engines.node)[1];
  assert.match(readme, new RegExp(`needs Node ${floor} or later`));
});

test("the README's example prints what the README shows", () => {
  const readme = readFileSync(process.env.CALARITH_README, "utf8");
  const code = /```js\n([\s\S]*?)```/.exec(readme)[1];
  const shown = /prints\n\n```text\n([\s\S]*?)```/.exec(readme)[1];
  assert.equal(node(code), shown);
});
