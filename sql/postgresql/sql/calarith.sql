-- SPDX-License-Identifier: MIT
-- The extension's functions: tables of dates in each calendar, the ends of
-- the range, NULLs, errors with their SQLSTATE, and the date conversions
-- against PostgreSQL's own over a million days.
CREATE EXTENSION calarith;

-- Dates to day numbers and back, each calendar, the range's ends.
SELECT d.year, d.month, d.day, d.calendar,
       calarith.to_jdn(d.year, d.month, d.day, d.calendar) AS jdn,
       (calarith.from_jdn(calarith.to_jdn(d.year, d.month, d.day, d.calendar),
                          d.calendar)).*
FROM (VALUES (2003, 12, 25, 'G'), (2003, 12, 12, 'J'), (10522, 10, 31, 'A'),
             (2000, 2, 29, 'gregorian'), (1582, 10, 4, 'julian'),
             (10523, 11, 1, 'selvine'), (-4713, 11, 24, 'G'), (-4712, 1, 1, 'J'),
             (-5884323, 5, 15, 'G'), (5874898, 6, 3, 'G'),
             (-5884202, 3, 16, 'J'), (5874777, 10, 17, 'J'),
             (-5875804, 4, 26, 'A'), (5883417, 5, 8, 'A')) AS d(year, month, day, calendar);

-- The default calendar, weekdays, validity, NULLs.
SELECT calarith.to_jdn(2003, 12, 25), calarith.weekday(2452999),
       calarith.selvine_weekday(2453371), calarith.weekday(-2147483648),
       calarith.is_valid(2003, 2, 29), calarith.is_valid(1900, 2, 29, 'J'),
       calarith.try_to_jdn(2003, 2, 29) IS NULL AS no_such_date,
       calarith.try_to_jdn(5874898, 6, 4) IS NULL AS outside_range,
       calarith.to_jdn(NULL, 1, 1) IS NULL AS null_in, calarith.from_jdn(NULL) IS NULL AS null_jdn;

SELECT calarith.days_between(2004, 1, 1, 'G', 2003, 1, 1, 'G'),
       calarith.days_between(1582, 10, 15, 'G', 1582, 10, 4, 'J'),
       calarith.days_between(5874898, 6, 3, 'G', -5884323, 5, 15, 'G');

-- The parser, its orders and calendars by name and code.
SELECT (calarith.parse('12/25/2003')).*;
SELECT (calarith.parse('25.12.2003', 'dmy')).*;
SELECT (calarith.parse('2003-12-25 julian', 'YMD', 'auto')).*;
SELECT (calarith.parse('10/31/10522', '0', 'A')).*;
SELECT (calarith.parse('2003-12-25', '2')).*;
SELECT calarith."group"('1234567'), calarith."group"('-1234567', '.'), calarith."group"('12');

-- date values and day numbers.
SELECT calarith.jdn_of(date '2000-01-01'), calarith.date_of(2451545),
       calarith.jdn_of(date '4714-11-24 BC'), calarith.date_of(0),
       calarith.jdn_of(date '5874897-12-31');

-- Every kind of bad input: its SQLSTATE and message.
CREATE FUNCTION pg_temp.error_of(query text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE query;
  RETURN 'no error';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE || ': ' || SQLERRM;
END $$;
SELECT q AS query, pg_temp.error_of(q) AS error FROM (VALUES
  ('SELECT calarith.to_jdn(2003, 2, 30)'),
  ('SELECT calarith.to_jdn(2003, 13, 1, ''J'')'),
  ('SELECT calarith.to_jdn(10522, 11, 1, ''A'')'),
  ('SELECT calarith.to_jdn(5874898, 6, 4)'),
  ('SELECT calarith.to_jdn(-5884323, 5, 14)'),
  ('SELECT calarith.to_jdn(2003, 1, 1, ''X'')'),
  ('SELECT calarith.from_jdn(1, ''auto'')'),
  ('SELECT calarith.parse(''hello'')'),
  ('SELECT calarith.parse(''1/1/2003 x'', ''mdy'', ''auto'')'),
  ('SELECT calarith.parse(''2/29/1900'')'),
  ('SELECT calarith.parse(''1/1/5800001'')'),
  ('SELECT calarith.parse(''1/1/2003'', ''xyz'')'),
  ('SELECT calarith.parse(''1/1/2003'', ''3'')'),
  ('SELECT calarith.parse(''1/1/2003'', ''02'')'),
  ('SELECT calarith."group"(''12a'')'),
  ('SELECT calarith."group"(''12'', '',,'')'),
  ('SELECT calarith.date_of(2147483647)'),
  ('SELECT calarith.date_of(-1)'),
  ('SELECT calarith.jdn_of(''infinity''::date)'),
  ('SELECT calarith.jdn_of(''-infinity''::date)'),
  ('SELECT calarith.to_jdn(2147483647, 1, 1)')
) AS t(q);
-- Long arguments are quoted in messages cut to their first 60 bytes,
-- whole characters only.
SELECT pg_temp.error_of('SELECT calarith.parse(repeat(''1'', 1000000))') AS long_text,
       pg_temp.error_of('SELECT calarith.parse(''1/1/2003'', repeat(''m'', 100))') AS long_order,
       pg_temp.error_of('SELECT calarith."group"(repeat(''é'', 40))') AS long_digits;

-- A million days, both ways, against PostgreSQL's own Julian Day (to_char
-- with J) and its own date parts, from 606 BC to AD 2132.
SELECT count(*) AS days,
       count(*) FILTER (WHERE calarith.jdn_of(d) <> to_char(d, 'J')::int4) AS wrong_jdn,
       count(*) FILTER (WHERE calarith.date_of(to_char(d, 'J')::int4) <> d) AS wrong_date,
       count(*) FILTER (WHERE d >= date '0001-01-01' AND
         (f.year, f.month, f.day) IS DISTINCT FROM
         (extract(year FROM d)::int4, extract(month FROM d)::int4,
          extract(day FROM d)::int4)) AS wrong_parts
FROM generate_series(0, 999999) AS g,
     LATERAL (SELECT date '2000-01-01' - 500000 + g AS d) AS x,
     LATERAL calarith.from_jdn(calarith.jdn_of(x.d)) AS f;

-- Every function's volatility, strictness and parallel safety as declared:
-- they decide what indexes, plans and parallel workers may do with it.
SELECT p.proname, pg_get_function_identity_arguments(p.oid) AS arguments,
       p.prorettype::regtype AS result,
       p.provolatile AS volatility, p.proisstrict AS strict,
       p.proparallel AS parallel
FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname = 'calarith' ORDER BY 1, 2;
