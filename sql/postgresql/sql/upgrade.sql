-- SPDX-License-Identifier: MIT
-- Version 1.0, updated by ALTER EXTENSION, is version 1.1 as CREATE
-- EXTENSION makes it: the same functions (definitions, properties,
-- comments), row types, casts and members.
\set regression_database :DBNAME
\getenv source PG_ABS_SRCDIR
\set catalog_of :source '/sql/catalog_of.sql'
CREATE DATABASE calarith_upgraded;
CREATE DATABASE calarith_fresh;
\c calarith_upgraded
CREATE EXTENSION calarith VERSION '1.0';
SELECT extversion FROM pg_extension WHERE extname = 'calarith';
-- What 1.0 returned: three fields.
SELECT (calarith.from_jdn(2452999, 'J')).*;
ALTER EXTENSION calarith UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'calarith';
\set prefix upgraded_
\i :catalog_of
\c calarith_fresh
CREATE EXTENSION calarith;
SELECT extversion FROM pg_extension WHERE extname = 'calarith';
\set prefix fresh_
\i :catalog_of
SELECT :'upgraded_catalog' = :'fresh_catalog' AS same;
-- The members of 1.1, each function with a comment.
SELECT line FROM regexp_split_to_table(:'fresh_catalog', E'\n') AS line
WHERE line LIKE 'member %' OR line LIKE 'type %' OR line LIKE 'cast %'
   OR line LIKE '-- %';
\c :regression_database
DROP DATABASE calarith_upgraded;
DROP DATABASE calarith_fresh;
