// SPDX-License-Identifier: MIT
// The "Try it" page: a date or a day number in, every calendar out, by the
// package's interface that calarith-web.js sets up (window.calarith).
"use strict";
(function () {
  const WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];
  const $ = (id) => document.getElementById(id);
  const pad = (n, width) => String(Math.abs(n)).padStart(width, "0");
  const iso = (d) => `${d.year < 0 ? "-" : ""}${pad(d.year, 4)}-${pad(d.month, 2)}-${pad(d.day, 2)}`;
  // A field's integer: the number as typed, so that the package, not the
  // page, says what is wrong with it.
  const value = (id) => {
    const text = $(id).value.trim();
    return text === "" ? NaN : Number(text);
  };

  function show(api) {
    const error = $("error");
    error.hidden = true;
    error.textContent = "";
    try {
      const jdn = $("mode-jdn").checked
        ? value("jdn")
        : api.toJdn(value("year"), value("month"), value("day"), $("calendar").value);
      const g = api.fromJdn(jdn, "G");
      const j = api.fromJdn(jdn, "J");
      const a = api.fromJdn(jdn, "A");
      $("out-jdn").textContent = String(jdn);
      $("out-gregorian").textContent = iso(g);
      $("out-julian").textContent = iso(j);
      $("out-selvine").textContent = iso(a);
      const weekday = api.weekday(jdn);
      $("out-weekday").textContent = `${weekday} ${WEEKDAYS[weekday]}`;
      const selvine = api.selvineWeekday(jdn);
      $("out-selvine-weekday").textContent = selvine === 0 ? "0 (the intercalary day)" : `${selvine} of 5`;
      $("answer").hidden = false;
    } catch (e) {
      for (const id of ["out-jdn", "out-gregorian", "out-julian", "out-selvine", "out-weekday", "out-selvine-weekday"])
        $(id).textContent = "";
      $("answer").hidden = true;
      error.textContent = `${e.name}: ${e.message}`;
      error.hidden = false;
    }
  }

  function modeChanged() {
    const byDate = $("mode-date").checked;
    for (const el of document.querySelectorAll(".date-fields input, .date-fields select")) el.disabled = !byDate;
    $("jdn").disabled = byDate;
  }

  window.calarith.then(
    (api) => {
      $("convert-form").addEventListener("submit", (event) => {
        event.preventDefault();
        show(api);
      });
      for (const id of ["mode-date", "mode-jdn"]) $(id).addEventListener("change", modeChanged);
      modeChanged();
      $("convert").disabled = false;
      $("status").textContent = "";
      show(api);
      document.body.dataset.ready = "1";
    },
    (e) => {
      $("status").textContent = `the module could not be loaded: ${e}`;
    },
  );
})();
