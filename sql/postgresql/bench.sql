-- SPDX-License-Identifier: MIT
-- The extension against PostgreSQL's own ways of computing the same, in
-- one session and the same query shape for each, over a million rows (ten
-- million for the array form) without parallel workers: dates to day
-- numbers, day numbers to date fields, date texts to dates, and the date
-- values both ways.  Each query
-- runs three times; take the best.  Run by
--   sql/postgresql/run-tests.sh BUILD PG_BINDIR sql/postgresql/bench.sql
CREATE EXTENSION calarith;
CREATE UNLOGGED TABLE d AS
  SELECT x.d, 2451545 + (g % 1000000) - 500000 AS j,
         extract(year FROM x.d)::int4 AS y, extract(month FROM x.d)::int4 AS m,
         extract(day FROM x.d)::int4 AS dd, to_char(x.d, 'MM/DD/YYYY') AS t
  FROM generate_series(0, 999999) AS g,
       LATERAL (SELECT date '2000-01-01' + (g % 1000000) - 500000 AS d) AS x;
VACUUM ANALYZE d;
SET max_parallel_workers_per_gather = 0;
SET jit = off;
\timing on
\echo fields to day numbers: calarith.to_jdn(y, m, dd)
SELECT sum(calarith.to_jdn(y, m, dd)) FROM d;
SELECT sum(calarith.to_jdn(y, m, dd)) FROM d;
SELECT sum(calarith.to_jdn(y, m, dd)) FROM d;
\echo fields to day numbers: to_char(make_date(y, m, dd), 'J')::int4
SELECT sum(to_char(make_date(y, m, dd), 'J')::int4) FROM d;
SELECT sum(to_char(make_date(y, m, dd), 'J')::int4) FROM d;
SELECT sum(to_char(make_date(y, m, dd), 'J')::int4) FROM d;
\echo fields to day numbers, the fastest built-in: make_date(y, m, dd) - date '4714-11-24 BC'
SELECT sum(make_date(y, m, dd) - date '4714-11-24 BC') FROM d;
SELECT sum(make_date(y, m, dd) - date '4714-11-24 BC') FROM d;
SELECT sum(make_date(y, m, dd) - date '4714-11-24 BC') FROM d;
\echo date to day numbers, the fastest built-in: d - date '4714-11-24 BC'
SELECT sum(d - date '4714-11-24 BC') FROM d;
SELECT sum(d - date '4714-11-24 BC') FROM d;
SELECT sum(d - date '4714-11-24 BC') FROM d;
\echo date to day numbers: calarith.jdn_of(d)
SELECT sum(calarith.jdn_of(d)) FROM d;
SELECT sum(calarith.jdn_of(d)) FROM d;
SELECT sum(calarith.jdn_of(d)) FROM d;
\echo date to day numbers: to_char(d, 'J')::int4
SELECT sum(to_char(d, 'J')::int4) FROM d;
SELECT sum(to_char(d, 'J')::int4) FROM d;
SELECT sum(to_char(d, 'J')::int4) FROM d;
\echo the floor of a call: calarith.weekday(j), an int4 from an int4
SELECT sum(calarith.weekday(j)) FROM d;
SELECT sum(calarith.weekday(j)) FROM d;
SELECT sum(calarith.weekday(j)) FROM d;
\echo day numbers to years: (calarith.from_jdn(j)).year
SELECT sum((calarith.from_jdn(j)).year) FROM d;
SELECT sum((calarith.from_jdn(j)).year) FROM d;
SELECT sum((calarith.from_jdn(j)).year) FROM d;
\echo day numbers to years: extract(year FROM date '4714-11-24 BC' + j)
SELECT sum(extract(year FROM date '4714-11-24 BC' + j)) FROM d;
SELECT sum(extract(year FROM date '4714-11-24 BC' + j)) FROM d;
SELECT sum(extract(year FROM date '4714-11-24 BC' + j)) FROM d;
\echo texts to days: (calarith.parse(t)).day
SELECT sum((calarith.parse(t)).day) FROM d;
SELECT sum((calarith.parse(t)).day) FROM d;
SELECT sum((calarith.parse(t)).day) FROM d;
\echo texts to days: extract(day FROM to_date(t, 'MM/DD/YYYY'))
SELECT sum(extract(day FROM to_date(t, 'MM/DD/YYYY'))) FROM d;
SELECT sum(extract(day FROM to_date(t, 'MM/DD/YYYY'))) FROM d;
SELECT sum(extract(day FROM to_date(t, 'MM/DD/YYYY'))) FROM d;
\echo day numbers to dates: calarith.date_of(j)
SELECT max(calarith.date_of(j)) FROM d;
SELECT max(calarith.date_of(j)) FROM d;
SELECT max(calarith.date_of(j)) FROM d;
\echo day numbers to dates: date '4714-11-24 BC' + j
SELECT max(date '4714-11-24 BC' + j) FROM d;
SELECT max(date '4714-11-24 BC' + j) FROM d;
SELECT max(date '4714-11-24 BC' + j) FROM d;
\echo one field of a date column: extract(year FROM d)
SELECT sum(extract(year FROM d)) FROM d;
SELECT sum(extract(year FROM d)) FROM d;
SELECT sum(extract(year FROM d)) FROM d;
\echo one field of a date column: date_part('year', d)
SELECT sum(date_part('year', d)) FROM d;
SELECT sum(date_part('year', d)) FROM d;
SELECT sum(date_part('year', d)) FROM d;
\echo one field of a day number: calarith.year_of(j)
SELECT sum(calarith.year_of(j)) FROM d;
SELECT sum(calarith.year_of(j)) FROM d;
SELECT sum(calarith.year_of(j)) FROM d;
-- Ten million day numbers: a call per row against one call of the array
-- form over an int4[] of them.
CREATE UNLOGGED TABLE many AS
  SELECT 2451545 + (g % 1000000) - 500000 AS j FROM generate_series(0, 9999999) AS g;
CREATE UNLOGGED TABLE packed (a int4[]);
ALTER TABLE packed ALTER a SET STORAGE EXTERNAL;  -- not compressed
INSERT INTO packed SELECT array_agg(j) FROM many;
VACUUM ANALYZE many;
\echo 10M day numbers to dates, a call per row: calarith.from_jdn(j)
SELECT count((calarith.from_jdn(j)).year) FROM many;
SELECT count((calarith.from_jdn(j)).year) FROM many;
SELECT count((calarith.from_jdn(j)).year) FROM many;
\echo 10M day numbers to years, a call per row: calarith.year_of(j)
SELECT count(calarith.year_of(j)) FROM many;
SELECT count(calarith.year_of(j)) FROM many;
SELECT count(calarith.year_of(j)) FROM many;
\echo the floor of the array form: its 40 MB read from the table, cardinality(a)
SELECT cardinality(a) FROM packed;
SELECT cardinality(a) FROM packed;
SELECT cardinality(a) FROM packed;
-- In the select list: in FROM, the function's row (120 MB here) is first
-- stored by the function scan.
\echo 10M day numbers to dates, one call: (calarith.from_jdn_array(a)).years
SELECT cardinality((calarith.from_jdn_array(a)).years) FROM packed;
SELECT cardinality((calarith.from_jdn_array(a)).years) FROM packed;
SELECT cardinality((calarith.from_jdn_array(a)).years) FROM packed;
