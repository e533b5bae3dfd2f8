-- SPDX-License-Identifier: MIT
-- The extension against PostgreSQL's own ways, in one session, the same
-- query shape for each: ten million date values to day numbers and back,
-- and a Julian conversion beside the Gregorian one.  Each query runs three
-- times; take the best.
CREATE EXTENSION calarith;
CREATE UNLOGGED TABLE d AS
  SELECT date '2000-01-01' + (g % 1000000) - 500000 AS d,
         2451545 + (g % 1000000) - 500000 AS j
  FROM generate_series(0, 9999999) AS g;
VACUUM ANALYZE d;
SET max_parallel_workers_per_gather = 0;
\timing on
\echo to day numbers: calarith.jdn_of(d)
SELECT sum(calarith.jdn_of(d)) FROM d;
SELECT sum(calarith.jdn_of(d)) FROM d;
SELECT sum(calarith.jdn_of(d)) FROM d;
\echo to day numbers: to_char(d, 'J')::int
SELECT sum(to_char(d, 'J')::int) FROM d;
SELECT sum(to_char(d, 'J')::int) FROM d;
SELECT sum(to_char(d, 'J')::int) FROM d;
\echo to day numbers: d - date '4714-11-24 BC'
SELECT sum(d - date '4714-11-24 BC') FROM d;
SELECT sum(d - date '4714-11-24 BC') FROM d;
SELECT sum(d - date '4714-11-24 BC') FROM d;
\echo back to date: calarith.date_of(j)
SELECT max(calarith.date_of(j)) FROM d;
SELECT max(calarith.date_of(j)) FROM d;
SELECT max(calarith.date_of(j)) FROM d;
\echo back to date: to_date(j::text, 'J')
SELECT max(to_date(j::text, 'J')) FROM d;
SELECT max(to_date(j::text, 'J')) FROM d;
SELECT max(to_date(j::text, 'J')) FROM d;
\echo back to date: date '4714-11-24 BC' + j
SELECT max(date '4714-11-24 BC' + j) FROM d;
SELECT max(date '4714-11-24 BC' + j) FROM d;
SELECT max(date '4714-11-24 BC' + j) FROM d;
\echo Gregorian date parts: (calarith.from_jdn(j, 'G')).day
SELECT sum((calarith.from_jdn(j, 'G')).day) FROM d;
SELECT sum((calarith.from_jdn(j, 'G')).day) FROM d;
SELECT sum((calarith.from_jdn(j, 'G')).day) FROM d;
\echo Julian date parts: (calarith.from_jdn(j, 'J')).day
SELECT sum((calarith.from_jdn(j, 'J')).day) FROM d;
SELECT sum((calarith.from_jdn(j, 'J')).day) FROM d;
SELECT sum((calarith.from_jdn(j, 'J')).day) FROM d;
