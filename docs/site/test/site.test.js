// SPDX-License-Identifier: MIT
// The documentation site (CALARITH_SITE) as a reader gets it: served on
// 127.0.0.1 and opened in headless Chromium (the system's, found on PATH or
// named by CHROMIUM), driven by puppeteer-core.  The "Try it" page is given
// dates and day numbers and must show what the native tool (CALARITH_TOOL)
// prints; it works from file:// too; no page asks for anything from
// elsewhere; every link between the pages resolves, anchors included; each
// function of the header (CALARITH_HEADER) has its page.  A
// screenshot of the page is written to CALARITH_SCREENSHOT.  The npm
// package (CALARITH_PACKAGE) is imported by a page as an ES module.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync,
         writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { delimiter, extname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

const site = resolve(process.env.CALARITH_SITE);
const tool = process.env.CALARITH_TOOL;
// The npm package's folder (the tarball's package/), served at /package/.
const npmPackage = process.env.CALARITH_PACKAGE ? resolve(process.env.CALARITH_PACKAGE) : null;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  return null;
}
const chromium = findChromium();
// Where install-deps installed Chromium (test.sh says so), a run without it
// fails instead of skipping every page.
if (!chromium && process.env.CALARITH_REQUIRE_TOOLS)
  throw new Error("no chromium on PATH, though it should be installed here");

const TYPES = { ".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript",
                ".svg": "image/svg+xml", ".wasm": "application/wasm", ".png": "image/png" };
let server, origin, browser, profile, bundles;
const foreign = [];

before(async () => {
  server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (path === "/module-test.html") {
      res.writeHead(200, { "content-type": TYPES[".html"] });
      res.end(MODULE_PAGE);
      return;
    }
    const [root, rest] = npmPackage && path.startsWith("/package/") ? [npmPackage, path.slice(8)]
      : bundles && path.startsWith("/bundles/") ? [bundles, path.slice(8)] : [site, path];
    const file = resolve(join(root, rest === "/" ? "index.html" : rest));
    if (!file.startsWith(root + "/") || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "content-type": TYPES[extname(file)] ?? "application/octet-stream" });
    res.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  origin = `http://127.0.0.1:${server.address().port}`;
  if (!chromium) return;
  profile = mkdtempSync(join(tmpdir(), "calarith-chromium."));
  // Chromium's own sandbox is kept for every user but root, for whom it
  // will not start.
  const asRoot = process.getuid?.() === 0;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", ...(asRoot ? ["--no-sandbox"] : [])],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function open(url) {
  const page = await browser.newPage();
  page.on("request", (request) => {
    const u = request.url();
    if (!u.startsWith(origin) && !u.startsWith("file:") && !u.startsWith("data:")) foreign.push(u);
  });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e));
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']", { timeout: 20000 });
  assert.deepEqual(errors, []);
  return page;
}

// The native tool's answer for a day number: the dates and weekdays of
// "calarith date JDN".
function native(jdn) {
  const out = execFileSync(tool, ["date", String(jdn)], { encoding: "utf8" });
  const line = (name) => new RegExp(`^${name}\\s+(\\S+)\\s+(.*)$`, "m").exec(out);
  const g = line("Gregorian"), j = line("Julian"), a = line("selvine");
  const selvineWeekday = Number(/weekday (\d)/.exec(a[2])[1]);
  return {
    "out-jdn": String(jdn),
    "out-gregorian": g[1],
    "out-julian": j[1],
    "out-selvine": a[1],
    "out-weekday": `${execFileSync(tool, ["weekday", String(jdn)], { encoding: "utf8" }).trim()}`,
    "out-selvine-weekday": selvineWeekday === 0 ? "0 (the intercalary day)" : `${selvineWeekday} of 5`,
  };
}

const nativeJdn = (iso, calendar) =>
  Number(execFileSync(tool, ["jdn", iso, "--calendar", calendar], { encoding: "utf8" }).trim());

async function answer(page) {
  return page.evaluate(() => {
    const ids = ["out-jdn", "out-gregorian", "out-julian", "out-selvine", "out-weekday", "out-selvine-weekday"];
    return {
      values: Object.fromEntries(ids.map((id) => [id, document.getElementById(id).textContent])),
      error: document.getElementById("error").hidden ? null : document.getElementById("error").textContent,
    };
  });
}

async function fill(page, fields) {
  for (const [id, value] of Object.entries(fields)) {
    if (id === "calendar") {
      await page.select("#calendar", value);
      continue;
    }
    await page.click(`#${id}`, { clickCount: 3 });
    await page.keyboard.press("Backspace");
    await page.type(`#${id}`, value);
  }
  await page.click("#convert");
}

test("Try it: dates of each calendar and day numbers, as the native tool gives them", { skip: !chromium && "no Chromium (chromium on PATH, or CHROMIUM)" }, async () => {
  const page = await open(`${origin}/try.html`);
  const dates = [
    ["2003-12-25", "G"], ["2003-12-12", "J"], ["10522-10-31", "A"], ["10523-11-01", "A"],
    ["-4713-11-24", "G"], ["0000-02-29", "G"], ["1582-10-04", "J"], ["5874898-06-03", "G"],
    ["-5884202-03-16", "J"],
  ];
  for (const [iso, calendar] of dates) {
    const [, y, m, d] = /^(-?\d+)-(\d+)-(\d+)$/.exec(iso);
    await fill(page, { year: String(Number(y)), month: String(Number(m)), day: String(Number(d)), calendar });
    const got = await answer(page);
    assert.equal(got.error, null, `${iso} ${calendar}`);
    assert.deepEqual(got.values, native(nativeJdn(iso, calendar)), `${iso} ${calendar}`);
  }
  await page.click("#mode-jdn");
  for (const jdn of [0, -1, 2451545, 2147483647, -2147483648]) {
    await fill(page, { jdn: String(jdn) });
    const got = await answer(page);
    assert.equal(got.error, null, String(jdn));
    assert.deepEqual(got.values, native(jdn), String(jdn));
  }
  await page.close();
});

test("Try it: what is no date is shown as text", { skip: !chromium && "no Chromium" }, async () => {
  const page = await open(`${origin}/try.html`);
  const cases = [
    [{ year: "2003", month: "2", day: "30", calendar: "G" }, "RangeError: no such Gregorian date: 2003-02-30"],
    [{ year: "5874898", month: "6", day: "4", calendar: "G" },
     "RangeError: the Gregorian date 5874898-06-04 is outside the range of 32-bit day numbers"],
    [{ year: "10522", month: "1", day: "37", calendar: "A" }, "RangeError: no such selvine date: 10522-01-37"],
    [{ year: "2003.5", month: "1", day: "1", calendar: "G" }, "TypeError: year must be an integer, not 2003.5"],
  ];
  for (const [fields, message] of cases) {
    await fill(page, fields);
    const got = await answer(page);
    assert.equal(got.error, message);
    assert.equal(got.values["out-jdn"], "");
  }
  await page.click("#mode-jdn");
  await fill(page, { jdn: "2147483648" });
  assert.equal((await answer(page)).error, "RangeError: jdn 2147483648 does not fit in 32 bits");
  await page.close();
});

test("Try it from file://, and its screenshot", { skip: !chromium && "no Chromium" }, async () => {
  const page = await open(pathToFileURL(join(site, "try.html")).href);
  await page.setViewport({ width: 1100, height: 820 });
  await fill(page, { year: "1582", month: "10", day: "15", calendar: "G" });
  const got = await answer(page);
  assert.deepEqual(got.values, native(2299161));
  if (process.env.CALARITH_SCREENSHOT) await page.screenshot({ path: process.env.CALARITH_SCREENSHOT });
  await page.close();
});

test("every page loads in the browser with nothing from elsewhere", { skip: !chromium && "no Chromium" }, async () => {
  for (const name of readdirSync(site).filter((n) => n.endsWith(".html")).sort()) {
    const page = await browser.newPage();
    page.on("request", (request) => {
      if (!request.url().startsWith(origin)) foreign.push(request.url());
    });
    const response = await page.goto(`${origin}/${name}`, { waitUntil: "load" });
    assert.equal(response.status(), 200, name);
    await page.close();
  }
  assert.deepEqual(foreign, []);
});

// ---- The site as people read it ---------------------------------------------

test("on a phone every page shows its text first and none is wider than the screen",
     { skip: !chromium && "no Chromium" }, async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const wide = [], late = [];
  for (const name of readdirSync(site).filter((n) => n.endsWith(".html")).sort()) {
    await page.goto(`${origin}/${name}`, { waitUntil: "load" });
    const { width, client, top } = await page.evaluate(() => ({
      width: document.documentElement.scrollWidth,
      client: document.documentElement.clientWidth,
      top: document.querySelector("main h1, main h2, main p")?.getBoundingClientRect().top ?? Infinity,
    }));
    if (width > client) wide.push(`${name}: ${width} px`);
    if (!(top < 844 / 2)) late.push(`${name}: its text at ${top} px`);
  }
  await page.close();
  assert.deepEqual(wide, [], "pages wider than a 390-px screen");
  assert.deepEqual(late, [], "pages whose text the first half screen does not show");
});

test("a dark scheme where the reader's system asks for one", { skip: !chromium && "no Chromium" }, async () => {
  const page = await browser.newPage();
  const luminance = async () => page.evaluate(() => {
    const [r, g, b] = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  });
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
  await page.goto(`${origin}/index.html`, { waitUntil: "load" });
  assert.ok((await luminance()) > 200, "light by default");
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  assert.ok((await luminance()) < 60, "dark when asked");
  await page.close();
});

test("the search finds functions and guides, with an index made with the site",
     { skip: !chromium && "no Chromium" }, async () => {
  const page = await browser.newPage();
  page.on("request", (request) => {
    if (!request.url().startsWith(origin)) foreign.push(request.url());
  });
  await page.goto(`${origin}/index.html`, { waitUntil: "load" });
  const results = async (query) => {
    await page.$eval("#search", (box) => { box.value = ""; });
    await page.type("#search", query);
    await page.waitForFunction((q) => document.getElementById("search").value === q &&
      document.querySelectorAll("#search-results li").length > 0, {}, query);
    return page.$$eval("#search-results a", (links) => links.map((a) => a.getAttribute("href")));
  };
  assert.equal((await results("str_to_date"))[0], "function-str_to_date.html");
  assert.ok((await results("CALARITH_BATCH_LEVEL")).includes("function-jdn_to_dates.html"));
  assert.ok((await results("pg_regress")).includes("postgresql.html"));
  assert.ok((await results("America/New_York")).includes("function-get_timezone.html"));
  assert.deepEqual(await results("nosuchwordanywhere"), []);
  assert.equal(await page.$eval("#search-results li", (li) => li.textContent), "Nothing found");
  await page.close();
  assert.deepEqual(foreign, []);
});

// A page that imports the package as a browser imports it, by its browser
// entry (package.json exports), which holds the module's bytes.
const MODULE_PAGE = `<!DOCTYPE html><meta charset="utf-8"><title>module</title>
<script type="module">
import { toJdn, fromJdn, fromJdnArray } from "/package/browser.js";
document.body.dataset.answer = JSON.stringify([toJdn(2003, 12, 25), fromJdn(2452999, "A"),
  [...fromJdnArray(new Int32Array([0, 2147483647]), "J").year]]);
document.body.dataset.ready = "1";
</script><body></body>`;

test("the npm package in the browser: its browser entry as an ES module",
     { skip: (!chromium && "no Chromium") || (!npmPackage && "no package folder (CALARITH_PACKAGE)") }, async () => {
  const page = await open(`${origin}/module-test.html`);
  const answer = JSON.parse(await page.evaluate(() => document.body.dataset.answer));
  assert.deepEqual(answer, [2452999, { year: 10522, month: 10, day: 31, calendar: "A" }, [-4712, 5874777]]);
  await page.close();
});

// ---- The package in the web developer's bundlers ------------------------------

// A small app that imports the package as a user's does, bundled by each
// bundler with its defaults (Rollup with the node-resolve plugin, which it
// needs for any package), each bundle loaded in Chromium from 127.0.0.1.
const BUNDLERS = {
  esbuild: ["esbuild", "app.js", "--bundle", "--format=esm", "--platform=browser", "--outfile=out/esbuild/app.js"],
  webpack: ["webpack", "--mode", "production", "--entry", "./app.js", "--output-path", "out/webpack",
            "--output-filename", "app.js"],
  rollup: ["rollup", "app.js", "-p", "@rollup/plugin-node-resolve", "-f", "es", "-o", "out/rollup/app.js"],
  // Vite writes its page for the server's root unless told the base.
  vite: ["vite", "build", "--outDir", "out/vite", "--base", "./", "--logLevel", "warn"],
};

test("the npm package bundled by esbuild, webpack, Rollup and Vite, run in the browser",
     { skip: (!chromium && "no Chromium") || (!npmPackage && "no package folder (CALARITH_PACKAGE)") }, async () => {
  const app = mkdtempSync(join(tmpdir(), "calarith-bundles."));
  try {
    mkdirSync(join(app, "node_modules"));
    symlinkSync(npmPackage, join(app, "node_modules", "calarith"));
    writeFileSync(join(app, "package.json"), '{ "name": "app", "private": true, "type": "module" }\n');
    writeFileSync(join(app, "app.js"), 'import { toJdn } from "calarith";\n' +
      "document.body.dataset.jdn = String(toJdn(2003, 12, 25));\ndocument.body.dataset.ready = \"1\";\n");
    // Vite's entry is a page; the others' is the script.
    writeFileSync(join(app, "index.html"), '<!DOCTYPE html><meta charset="utf-8"><title>app</title>' +
      '<body><script type="module" src="./app.js"></script></body>\n');
    const bin = resolve("node_modules/.bin");
    for (const [name, [command, ...args]] of Object.entries(BUNDLERS)) {
      execFileSync(join(bin, command), args, { cwd: app, stdio: ["ignore", "pipe", "pipe"] });
      if (name !== "vite")
        writeFileSync(join(app, "out", name, "index.html"), '<!DOCTYPE html><meta charset="utf-8"><title>app</title>' +
          `<body><script${name === "webpack" ? "" : ' type="module"'} src="./app.js"></script></body>\n`);
    }
    bundles = join(app, "out");
    for (const name of Object.keys(BUNDLERS)) {
      const page = await open(`${origin}/bundles/${name}/index.html`).catch((e) => {
        throw new Error(`${name}: ${e.message}`);
      });
      assert.equal(await page.evaluate(() => document.body.dataset.jdn), "2452999", name);
      await page.close();
    }
    // No bundle asks for calarith.wasm or anything of Node's.
    for (const name of Object.keys(BUNDLERS))
      for (const file of readdirSync(join(app, "out", name), { recursive: true }))
        assert.ok(!String(file).endsWith(".wasm"), `${name}: ${file}`);
  } finally {
    bundles = undefined;
    rmSync(app, { recursive: true, force: true });
  }
});

// ---- Links, read from the files ---------------------------------------------

const pages = readdirSync(site).filter((n) => n.endsWith(".html")).sort();
const text = Object.fromEntries(pages.map((n) => [n, readFileSync(join(site, n), "utf8")]));
const ids = (name) => new Set([...text[name].matchAll(/\sid="([^"]+)"/g)].map((m) => m[1]));
const decode = (s) => s.replace(/&amp;/g, "&").replace(/&quot;/g, '"').replace(/&#x27;/g, "'");

test("no page takes a script, style, font or image from elsewhere", () => {
  const resources = [];
  for (const name of pages)
    for (const m of text[name].matchAll(/<(script|link|img|iframe|source|video|audio)\b[^>]*\s(?:src|href)="([^"]*)"/g))
      if (/^[a-z]+:/.test(m[2]) || m[2].startsWith("//")) resources.push(`${name}: <${m[1]}> ${m[2]}`);
  for (const name of ["site.css"]) {
    const css = readFileSync(join(site, name), "utf8");
    for (const m of css.matchAll(/url\(([^)]*)\)|@import/g)) resources.push(`${name}: ${m[0]}`);
  }
  assert.deepEqual(resources, []);
});

test("every link between the pages resolves, anchors included", () => {
  const broken = [];
  for (const name of pages) {
    for (const m of text[name].matchAll(/\s(?:href|src)="([^"]*)"/g)) {
      const href = decode(m[1]);
      if (/^(https?|mailto):/.test(href)) continue;
      const [path, anchor] = href.split("#");
      const target = path === "" ? name : path;
      if (!existsSync(join(site, target))) broken.push(`${name}: ${href}`);
      else if (anchor && target.endsWith(".html") && !ids(target).has(anchor))
        broken.push(`${name}: ${href} (no #${anchor})`);
    }
  }
  assert.deepEqual(broken, []);
});

test("the site has a page for each function, with an example for each host", () => {
  const header = readFileSync(process.env.CALARITH_HEADER, "utf8");
  const declared = [...header.matchAll(/^CALARITH_API[^;]*?CALARITH_CALL\s+(\w+)\s*\(/gms)].map((m) => m[1]);
  assert.equal(declared.length, 15);
  for (const name of declared) assert.ok(pages.includes(`function-${name}.html`), name);
  const ten = ["euro_date_to_jdn", "jdn_to_euro_date", "selvine_date_is_valid", "selvine_date_to_jdn",
               "jdn_to_selvine_date", "euro_day_of_week", "days_elapsed", "str_to_date",
               "separate_thousands", "get_timezone"];
  for (const name of ten)
    for (const host of ["C", "C#", "VBA", "Pascal", "Python", "SQL", "SQLite", "Calc", "JavaScript",
                        "Tool"])
      assert.ok(text[`function-${name}.html`].includes(`>${host}</h3>`), `${name}: ${host}`);
});

test("every page names the header's version, its suffix included", () => {
  const header = readFileSync(process.env.CALARITH_HEADER, "utf8");
  const part = (p) => new RegExp(`^#define CALARITH_VERSION_${p} (\\S+)$`, "m").exec(header)[1];
  const version = `${part("MAJOR")}.${part("MINOR")}.${part("PATCH")}${JSON.parse(part("SUFFIX"))}`;
  for (const page of pages) assert.ok(text[page].includes(`<title>`) && text[page].includes(` · calarith ${version}</title>`), page);
  assert.ok(text["man-calarith.1.html"].includes(version), "calarith(1) has the version");
});

test("the manual pages link to each other", () => {
  assert.match(text["man-calarith.3.html"], /<a href="man-calarith\.1\.html">calarith\(1\)<\/a>/);
  assert.match(text["man-calarith.1.html"], /<a href="man-calarith\.3\.html">calarith\(3\)<\/a>/);
});
