// SPDX-License-Identifier: MIT
// The site's search: the box in the contents searches every page's title
// and text (search-index.js, made with the site and loaded on first use),
// in the browser, with nothing asked of a server.  Every word typed must
// be in a page; a word in its title counts most.
(function () {
  const box = document.getElementById("search");
  const list = document.getElementById("search-results");
  if (!box || !list) return;
  let pending = null;
  function index() {
    if (window.calarithSearchIndex) return Promise.resolve(window.calarithSearchIndex);
    if (!pending)
      pending = new Promise(function (done, fail) {
        const script = document.createElement("script");
        script.src = "search-index.js";
        script.onload = function () { done(window.calarithSearchIndex); };
        script.onerror = fail;
        document.head.appendChild(script);
      });
    return pending;
  }
  function show(entries, query) {
    list.textContent = "";
    const words = query.toLowerCase().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    const found = [];
    for (const e of entries) {
      const title = e.title.toLowerCase(), text = e.text.toLowerCase();
      if (!words.every(function (w) { return title.includes(w) || text.includes(w); })) continue;
      let score = 0;
      for (const w of words) score += (title.includes(w) ? 10 : 0) + (title === w ? 100 : 0);
      const at = text.indexOf(words[0]);
      found.push({ e: e, score: score, snippet: e.text.slice(Math.max(0, at - 40), at + 80) });
    }
    found.sort(function (a, b) { return b.score - a.score; });
    for (const f of found.slice(0, 12)) {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = f.e.page;
      link.textContent = f.e.title;
      const snippet = document.createElement("span");
      snippet.textContent = " " + f.snippet;
      item.append(link, snippet);
      list.append(item);
    }
    if (found.length === 0) {
      const item = document.createElement("li");
      item.textContent = "Nothing found";
      list.append(item);
    }
  }
  box.addEventListener("input", function () {
    const query = box.value;
    index().then(function (entries) { if (box.value === query) show(entries, query); });
  });
})();
