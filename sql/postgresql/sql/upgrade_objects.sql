-- SPDX-License-Identifier: MIT
-- Included by upgrade.sql for the version in the psql variable version:
-- that version in a database of its own, objects of every kind over every
-- function, the update, the objects at work after it, and the catalog
-- against fresh_catalog.
CREATE DATABASE calarith_upgraded;
\c calarith_upgraded
CREATE EXTENSION calarith VERSION :'version';
SELECT extversion FROM pg_extension WHERE extname = 'calarith';
CREATE TABLE days (
  jdn int4 DEFAULT calarith.to_jdn(2003, 12, 25)
      CHECK (calarith.weekday(jdn) BETWEEN 0 AND 6),
  selvine int4 DEFAULT calarith.selvine_weekday(2452999),
  valid bool DEFAULT calarith.is_valid(2003, 2, 29),
  parsed int4 DEFAULT (calarith.parse('12/25/2003')).jdn,
  year int4 DEFAULT (calarith.from_jdn(2452999, 'J')).year,
  zone int4 DEFAULT calarith.timezone_offset(),
  CHECK (calarith.try_to_jdn(2003, 12, 25) IS NOT NULL),
  CHECK (calarith.days_between(2004, 1, 1, 'G', 2003, 1, 1, 'G') = 365),
  CHECK (calarith."group"(jdn::text) <> ''),
  CHECK (calarith.date_of(jdn) = calarith.date_of(calarith.jdn_of(calarith.date_of(jdn))))
);
CREATE INDEX days_year ON days (((calarith.from_jdn(jdn)).year));
CREATE INDEX days_parsed ON days (((calarith.parse(jdn::text || '/1/2003', 'ymd')).jdn))
  WHERE jdn < 32;
CREATE VIEW every_function AS
SELECT calarith.to_jdn(2003, 12, 25) AS to_jdn,
       calarith.try_to_jdn(2003, 2, 30) AS try_to_jdn,
       calarith.is_valid(2003, 12, 25, 'J') AS is_valid,
       (calarith.from_jdn(2452999, 'J')).year AS year,
       (calarith.from_jdn(2452999)).day AS day,
       calarith.weekday(2452999) AS weekday,
       calarith.selvine_weekday(2452999) AS selvine_weekday,
       calarith.days_between(2004, 1, 1, 'G', 2003, 1, 1, 'G') AS days_between,
       (calarith.parse('25.12.2003', 'dmy')).jdn AS parse,
       calarith."group"('1234567') AS "group",
       calarith.jdn_of(date '2000-01-01') AS jdn_of,
       calarith.date_of(2451545) AS date_of,
       calarith.timezone_offset() = calarith.timezone_offset() AS timezone_offset;
INSERT INTO days DEFAULT VALUES;
ALTER EXTENSION calarith UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'calarith';
-- What was made on the earlier version works as it did.
INSERT INTO days DEFAULT VALUES;
SELECT jdn, selvine, valid, parsed, year FROM days;
SELECT * FROM every_function;
SET enable_seqscan = off;
SELECT count(*) FROM days WHERE (calarith.from_jdn(jdn)).year = 2003;
RESET enable_seqscan;
-- The names give 1.1's forms and later: rows of their own types.
SELECT pg_typeof(calarith.from_jdn(0)), pg_typeof(calarith.parse('1/1/2003'));
-- The current version as CREATE EXTENSION makes it, and the deprecated
-- forms beside.
\set prefix upgraded_
\set skip '_1_0$'
\i :catalog_of
SELECT :'upgraded_catalog' = :'fresh_catalog' AS same_but_the_deprecated;
SELECT p.oid::regprocedure AS deprecated, obj_description(p.oid, 'pg_proc')
FROM pg_proc p WHERE p.pronamespace = 'calarith'::regnamespace
  AND p.proname LIKE '%\_1\_0' ORDER BY 1;
\c calarith_fresh
DROP DATABASE calarith_upgraded;
