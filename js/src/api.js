// SPDX-License-Identifier: MIT
// calarith's JavaScript interface, over its WebAssembly module: the module
// holds the library and the host layer, and this file turns JavaScript's
// values into the module's 32-bit arguments and its answers back into
// JavaScript's values and errors.  It imports nothing and exports one
// function, so that the package (index.js) and the documentation site's
// page script both start from it.

// The library's functions, as this interface offers them (the module's
// host layer between): euro_date_to_jdn, selvine_date_to_jdn: toJdn,
// jdnOfDate; selvine_date_is_valid: isValid; jdn_to_euro_date,
// jdn_to_selvine_date: fromJdn, dateOfJdn, selvineWeekday;
// euro_day_of_week: weekday; days_elapsed: daysBetween; str_to_date:
// parse; separate_thousands: group; get_timezone: timezoneOffset;
// jdn_to_dates: fromJdnArray; dates_to_jdn: toJdnArray.
// jdn_to_dates_mixed, dates_to_jdn_mixed not offered: an array has one calendar here.
// euro_days_of_week not offered: a loop of (jdn + 1) % 7 is as fast.

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;
// Day number of 1970-01-01, the day Date counts from.
const UNIX_EPOCH_JDN = 2440588;
const MS_PER_DAY = 86400000;
// Date's range: 100,000,000 days either side of 1970-01-01.
const DATE_DAYS = 100000000;

// The host layer's answers of a date's day number.
const HOST_OK = 0;
const HOST_NO_SUCH_DATE = 1;

// Instantiates the module from its bytes (or a compiled WebAssembly.Module)
// and resolves to the interface, a frozen object of functions.
export async function start(source) {
  let memory = null;
  const env = {
    // The host's standard-time offset, in seconds west of UTC: the larger
    // of the two offsets that Date gives in January and July of this year,
    // so that daylight saving time, in either hemisphere, is left out.
    calarith_host_standard_offset(address) {
      const year = new Date().getFullYear();
      const minutes = Math.max(
        new Date(year, 0, 1).getTimezoneOffset(),
        new Date(year, 6, 1).getTimezoneOffset(),
      );
      if (!Number.isInteger(minutes) || Math.abs(minutes) >= 1440) return 0;
      new DataView(memory.buffer).setInt32(address, minutes * 60, true);
      return 1;
    },
    // Node's TZ, for the library's own rule, as the native library reads
    // its environment: unless it names a zone (":" and the zone folder's
    // path aside) that Date follows itself, as America/New_York or
    // EST5EDT.  A browser has no TZ: -1, and the zone is Date's.
    calarith_host_tz_text(address, capacity) {
      const tz = typeof process === "object" ? process.env?.TZ : undefined;
      if (typeof tz !== "string") return -1;
      const zone = tz.replace(/^:/, "").replace(/^\/usr\/share\/zoneinfo\//, "");
      // ICU's own offsets (GMT+5, east of UTC) read the sign the other way
      // round from the rule's: those are texts too.
      if (zone !== "" && !/^(GMT|UTC)[+-]/i.test(zone)) {
        try {
          new Intl.DateTimeFormat("en-US", { timeZone: zone });
          return -1;
        } catch {
          // No zone of Date's: the text is the rule's.
        }
      }
      const area = new Uint8Array(memory.buffer, address, capacity);
      const { written } = new TextEncoder().encodeInto(tz, area.subarray(0, capacity - 1));
      area[written] = 0;
      return written;
    },
  };
  const made = await WebAssembly.instantiate(source, { env });
  const wasm = (made.instance ?? made).exports;
  memory = wasm.memory;
  wasm._initialize();
  return bind(wasm, memory);
}

function bind(wasm, memory) {
  const record = wasm.calarith_js_record();
  const statusIndex = wasm.calarith_js_status() >> 2;
  const arrays = wasm.calarith_js_arrays();
  const piece = wasm.calarith_js_piece();
  const textAddress = wasm.calarith_js_text();
  const textSize = wasm.calarith_js_text_size();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // Views of the module's memory, made once: the module's memory is of a
  // fixed size (js/CMakeLists.txt links it so), so its buffer never
  // changes, and reading memory.buffer at every call would cost a tenth of
  // a conversion.
  const heap32 = new Int32Array(memory.buffer);
  const heap8 = new Uint8Array(memory.buffer);

  // ---- Arguments ----------------------------------------------------------

  function describe(value) {
    if (typeof value === "string") return `the string ${JSON.stringify(value)}`;
    if (typeof value === "number") return String(value);
    if (typeof value === "bigint") return `the bigint ${value}n`;
    if (value === null) return "null";
    return typeof value === "object" ? value.constructor?.name ?? "an object" : typeof value;
  }

  function int32(value, what) {
    if (typeof value !== "number" || !Number.isInteger(value))
      throw new TypeError(`${what} must be an integer, not ${describe(value)}`);
    if (value < INT32_MIN || value > INT32_MAX)
      throw new RangeError(`${what} ${value} does not fit in 32 bits`);
    return value;
  }

  // Writes text as UTF-8 at the exchange area's text, NUL-terminated;
  // returns its length in bytes, or -1 when it holds a NUL.
  function writeText(text, what) {
    if (typeof text !== "string")
      throw new TypeError(`${what} must be a string, not ${describe(text)}`);
    // ASCII, as dates and digits are, goes in byte for byte: a tenth of
    // encodeInto's cost on texts this short.
    const n = text.length;
    if (n < textSize) {
      let k = 0, nul = false;
      for (; k < n; ++k) {
        const unit = text.charCodeAt(k);
        if (unit >= 0x80) break;
        if (unit === 0) nul = true;
        heap8[textAddress + k] = unit;
      }
      if (k === n) {
        heap8[textAddress + n] = 0;
        return nul ? -1 : n;
      }
    }
    const area = heap8.subarray(textAddress, textAddress + textSize);
    const { read, written } = encoder.encodeInto(text, area.subarray(0, textSize - 1));
    if (read < text.length)
      throw new RangeError(`${what} is longer than ${textSize - 1} bytes`);
    area[written] = 0;
    return area.subarray(0, written).includes(0) ? -1 : written;
  }

  function cString(address) {
    let end = address;
    while (heap8[end] !== 0) ++end;
    return decoder.decode(heap8.subarray(address, end));
  }

  // The letters of the spellings met so far, as the host layer read them
  // (a few dozen at most are kept): a conversion does not write its
  // calendar's name into the module each time.
  const spellings = [new Map(), new Map()];
  function letterOf(calendar, allowAuto) {
    const known = spellings[allowAuto ? 1 : 0];
    const seen = known.get(calendar);
    if (seen !== undefined) return seen;
    const length = writeText(calendar, "calendar");
    const letter = length < 0 ? 0 : wasm.calarith_js_calendar(length, allowAuto ? 1 : 0);
    if (letter !== 0 && known.size < 64) known.set(calendar, letter);
    if (letter === 0)
      throw new RangeError(
        `unknown calendar ${JSON.stringify(calendar)}: ${cString(wasm.calarith_js_calendars(allowAuto ? 1 : 0))}`,
      );
    return letter;
  }

  const calendarName = (letter) => cString(wasm.calarith_js_calendar_name(letter));

  function iso(year, month, day) {
    const length = wasm.calarith_js_iso(year, month, day);
    return decoder.decode(heap8.subarray(textAddress, textAddress + length));
  }

  // The date last left in the exchange record, as this interface gives one.
  const letters = { 71: "G", 74: "J", 65: "A" };
  function dateInRecord(letter) {
    const at = record >> 2;
    return Object.freeze({
      year: heap32[at],
      month: heap32[at + 1],
      day: heap32[at + 2],
      calendar: letters[letter] ?? String.fromCharCode(letter),
    });
  }

  // ---- Dates and day numbers ------------------------------------------------

  // The fields of a date, checked.  (x | 0) === x holds for the numbers
  // that are 32-bit integers and for nothing else: the fast test, before
  // int32's, which says what is wrong.
  function checkDate(year, month, day) {
    // A bigint would make the | below throw the engine's own TypeError.
    if (typeof year === "bigint" || typeof month === "bigint" || typeof day === "bigint" ||
        (year | 0) !== year || (month | 0) !== month || (day | 0) !== day) {
      int32(year, "year");
      int32(month, "month");
      int32(day, "day");
    }
  }

  function toJdn(year, month, day, calendar = "G") {
    const letter = letterOf(calendar, false);
    checkDate(year, month, day);
    const jdn = wasm.calarith_js_jdn_of_date(year, month, day, letter);
    if (jdn !== 0) return jdn;
    const status = heap32[statusIndex];
    if (status === HOST_OK) return 0;
    const name = calendarName(letter);
    const date = iso(year, month, day);
    if (status === HOST_NO_SUCH_DATE) throw new RangeError(`no such ${name} date: ${date}`);
    throw new RangeError(`the ${name} date ${date} is outside the range of 32-bit day numbers`);
  }

  function fromJdn(jdn, calendar = "G") {
    int32(jdn, "jdn");
    const letter = letterOf(calendar, false);
    wasm.calarith_js_date_of_jdn(jdn, letter);
    return dateInRecord(letter);
  }

  function isValid(year, month, day, calendar = "G") {
    checkDate(year, month, day);
    const letter = letterOf(calendar, false);
    wasm.calarith_js_jdn_of_date(year, month, day, letter);
    return heap32[statusIndex] === HOST_OK;
  }

  function weekday(jdn) {
    return wasm.euro_day_of_week(int32(jdn, "jdn"));
  }

  function selvineWeekday(jdn) {
    return wasm.calarith_js_date_of_jdn(int32(jdn, "jdn"), 65 /* 'A' */);
  }

  // A date value, as fromJdn and parse give them: made only of a date that
  // exists and has a 32-bit day number, frozen, with its calendar's letter.
  function date(year, month, day, calendar = "G") {
    const letter = letterOf(calendar, false);
    toJdn(year, month, day, calendar);
    return Object.freeze({ year, month, day, calendar: letters[letter] });
  }

  // The order of the calendars on one day: G, J, A.
  const rank = { G: 0, J: 1, A: 2 };
  function checkedDate(value, what) {
    if (value === null || typeof value !== "object")
      throw new TypeError(`${what} must be a date {year, month, day, calendar}, not ${describe(value)}`);
    const letter = letters[letterOf(value.calendar ?? "G", false)];
    return { jdn: toJdn(value.year, value.month, value.day, letter), letter };
  }

  // Two dates by day number, then calendar: -1, 0 or 1.
  function compareDates(first, second) {
    const a = checkedDate(first, "first"), b = checkedDate(second, "second");
    const d = a.jdn - b.jdn || rank[a.letter] - rank[b.letter];
    return Math.sign(d);
  }

  // The same date of the same calendar (the fields and the calendar).
  function sameDate(first, second) {
    const a = checkedDate(first, "first"), b = checkedDate(second, "second");
    return a.jdn === b.jdn && a.letter === b.letter;
  }

  // The same day, whatever the calendars.
  function sameDay(first, second) {
    return checkedDate(first, "first").jdn === checkedDate(second, "second").jdn;
  }

  // The day number of a date given as {year, month, day, calendar?} or as
  // a Date (its UTC day).
  function jdnOfAny(date, what) {
    if (date instanceof Date) return jdnOfDate(date);
    if (date === null || typeof date !== "object")
      throw new TypeError(`${what} must be a date {year, month, day, calendar} or a Date, not ${describe(date)}`);
    return toJdn(date.year, date.month, date.day, date.calendar ?? "G");
  }

  // Days from second to first (first - second), exact however far apart.
  function daysBetween(first, second) {
    return jdnOfAny(first, "first") - jdnOfAny(second, "second");
  }

  // ---- Text -----------------------------------------------------------------

  // parse(text, {order, calendar}) or parse(text, order, calendar), the
  // order as the C function, SQL and .NET take it.  Anything else in the
  // second place is refused: read as "no options" it would silently give
  // the default order's date.
  function parseArguments(options, third) {
    // undefined is "not given"; null, like any other value, is checked as
    // a calendar or an order.
    if (typeof options === "string") return { order: options, calendar: third === undefined ? "G" : third };
    if (third !== undefined)
      throw new TypeError(`parse takes a calendar third only after an order string, not after ${describe(options)}`);
    if (options === undefined) return { order: "mdy", calendar: "G" };
    if (options === null || typeof options !== "object" || Array.isArray(options) ||
        (Object.getPrototypeOf(options) !== Object.prototype && Object.getPrototypeOf(options) !== null))
      throw new TypeError(`parse's options must be an object {order, calendar} or an order string, not ${describe(options)}`);
    return {
      order: options.order === undefined ? "mdy" : options.order,
      calendar: options.calendar === undefined ? "G" : options.calendar,
    };
  }

  // The orders met so far, as the host layer read them (a few at most are
  // kept), as letterOf keeps the calendars.
  const orderValues = new Map();
  function orderOf(order) {
    const seen = orderValues.get(order);
    if (seen !== undefined) return seen;
    const length = writeText(order, "order");
    const value = length < 0 ? -1 : wasm.calarith_js_order(length);
    if (value < 0)
      throw new RangeError(`unknown order ${JSON.stringify(order)}: use "mdy", "dmy" or "ymd"`);
    if (orderValues.size < 16) orderValues.set(order, value);
    return value;
  }

  function parse(text, options, third) {
    // The common calls, parse(text) and parse(text, order), without the
    // checks of an options object: a tenth of the call.
    const plain = third === undefined && (options === undefined || typeof options === "string");
    const { order, calendar } = plain
      ? { order: options ?? "mdy", calendar: "G" }
      : parseArguments(options, third);
    const orderValue = orderOf(order);
    const letter = letterOf(calendar, true);
    // A NUL would end the text for the parser before it ends here: such a
    // text is no date.
    const status = writeText(text, "text") < 0 ? -1 : wasm.calarith_js_parse(orderValue, letter);
    if (status !== 0) {
      const message = `${cString(wasm.calarith_js_status_text(status))}: ${JSON.stringify(text)}`;
      throw status === -1 || status === -3 ? new SyntaxError(message) : new RangeError(message);
    }
    return dateInRecord(heap32[(record >> 2) + 3]);
  }

  function group(digits, separator = ",") {
    if (typeof separator !== "string")
      throw new TypeError(`separator must be a string, not ${describe(separator)}`);
    if (separator.length !== 1 || separator.charCodeAt(0) === 0 || separator.charCodeAt(0) > 127)
      throw new RangeError(`the separator must be one ASCII character, not ${JSON.stringify(separator)}`);
    const length = writeText(digits, "digits");
    const at = length < 0 ? -1 : wasm.calarith_js_group(length, separator.charCodeAt(0));
    if (at === -1) throw new SyntaxError(`not an integer: ${JSON.stringify(digits)}`);
    if (at < 0)
      throw new RangeError(`${length} digits grouped do not fit in the module's text area of ${textSize} bytes`);
    return cString(textAddress + at);
  }

  function timezoneOffset() {
    return wasm.get_timezone();
  }

  // ---- Date -----------------------------------------------------------------

  function jdnOfDate(date) {
    if (!(date instanceof Date)) throw new TypeError(`date must be a Date, not ${describe(date)}`);
    const ms = date.getTime();
    if (Number.isNaN(ms)) throw new RangeError("date is an invalid Date");
    return Math.floor(ms / MS_PER_DAY) + UNIX_EPOCH_JDN;
  }

  function dateOfJdn(jdn) {
    int32(jdn, "jdn");
    const days = jdn - UNIX_EPOCH_JDN;
    if (Math.abs(days) > DATE_DAYS)
      throw new RangeError(`day number ${jdn} is outside the range of Date`);
    return new Date(days * MS_PER_DAY);
  }

  // ---- Whole arrays -----------------------------------------------------------

  // An Int32Array of the values of an Int32Array or array of integers.
  function int32Array(values, what) {
    if (values instanceof Int32Array) return values;
    if (!Array.isArray(values) && !ArrayBuffer.isView(values))
      throw new TypeError(`${what} must be an Int32Array or an array of integers, not ${describe(values)}`);
    if (values instanceof DataView || values instanceof BigInt64Array || values instanceof BigUint64Array)
      throw new TypeError(`${what} must be an Int32Array or an array of integers, not ${describe(values)}`);
    const out = new Int32Array(values.length);
    for (let i = 0; i < values.length; ++i) out[i] = int32(values[i], `${what}[${i}]`);
    return out;
  }

  // Whether two typed arrays share bytes.
  function overlap(a, b) {
    return a.buffer === b.buffer && a.byteOffset < b.byteOffset + b.byteLength &&
      b.byteOffset < a.byteOffset + a.byteLength;
  }

  // Outputs may not share memory with each other, nor with an input
  // except as the very same elements (a conversion in place): a piece is
  // read whole before its results are written, but an input shifted
  // against an output would be overwritten before it is read.
  function checkAliases(outs, names, ins) {
    for (let i = 0; i < outs.length; ++i) {
      for (let k = i + 1; k < outs.length; ++k)
        if (overlap(outs[i], outs[k]))
          throw new RangeError(`out.${names[i]} and out.${names[k]} share memory`);
      for (const input of ins)
        if (overlap(outs[i], input) &&
            !(outs[i].byteOffset === input.byteOffset && outs[i].byteLength === input.byteLength))
          throw new RangeError(`out.${names[i]} overlaps an input`);
    }
  }

  // The output arrays: those of out (Int32Arrays of length n, by the names
  // given), or new ones.  Writing into the same arrays again spares the
  // allocation, whose first touch of fresh memory costs as much as the
  // conversion itself.
  function outputs(out, names, n) {
    if (out === undefined) return names.map(() => new Int32Array(n));
    if (out === null || typeof out !== "object")
      throw new TypeError(`out must be an object of Int32Arrays {${names.join(", ")}}, not ${describe(out)}`);
    return names.map((name) => {
      const array = out[name];
      if (!(array instanceof Int32Array))
        throw new TypeError(`out.${name} must be an Int32Array, not ${describe(array)}`);
      if (array.length !== n) throw new RangeError(`out.${name} has ${array.length} elements, not ${n}`);
      return array;
    });
  }

  function fromJdnArray(jdns, calendar = "G", out = undefined) {
    const input = int32Array(jdns, "jdns");
    const letter = letterOf(calendar, false);
    const n = input.length;
    const [year, month, day] = outputs(out, ["year", "month", "day"], n);
    if (out !== undefined) checkAliases([year, month, day], ["year", "month", "day"], [input]);
    const slot = (k) => arrays + k * piece * 4;
    for (let start = 0; start < n; start += piece) {
      const count = Math.min(piece, n - start);
      heap32.set(input.subarray(start, start + count), slot(0) >> 2);
      wasm.jdn_to_dates(count, letter, slot(0), slot(1), slot(2), slot(3));
      year.set(heap32.subarray(slot(1) >> 2, (slot(1) >> 2) + count), start);
      month.set(heap32.subarray(slot(2) >> 2, (slot(2) >> 2) + count), start);
      day.set(heap32.subarray(slot(3) >> 2, (slot(3) >> 2) + count), start);
    }
    return out ?? { year, month, day };
  }

  function toJdnArray(years, months, days, calendar = "G", out = undefined) {
    const inputs = [int32Array(years, "years"), int32Array(months, "months"), int32Array(days, "days")];
    const n = inputs[0].length;
    if (inputs[1].length !== n || inputs[2].length !== n)
      throw new RangeError(`years, months and days differ in length: ${n}, ${inputs[1].length}, ${inputs[2].length}`);
    const letter = letterOf(calendar, false);
    const [jdn, valid] = outputs(out, ["jdn", "valid"], n);
    if (out !== undefined) checkAliases([jdn, valid], ["jdn", "valid"], inputs);
    const slot = (k) => arrays + k * piece * 4;
    for (let start = 0; start < n; start += piece) {
      const count = Math.min(piece, n - start);
      for (let k = 0; k < 3; ++k) heap32.set(inputs[k].subarray(start, start + count), slot(k) >> 2);
      wasm.dates_to_jdn(count, letter, slot(0), slot(1), slot(2), slot(3), slot(4));
      jdn.set(heap32.subarray(slot(3) >> 2, (slot(3) >> 2) + count), start);
      valid.set(heap32.subarray(slot(4) >> 2, (slot(4) >> 2) + count), start);
    }
    return out ?? { jdn, valid };
  }

  return Object.freeze({
    date,
    compareDates,
    sameDate,
    sameDay,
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
  });
}
