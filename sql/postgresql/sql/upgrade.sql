-- SPDX-License-Identifier: MIT
-- Every earlier version, with a view, an expression index, column defaults
-- and a check over every function, updated by ALTER EXTENSION: nothing
-- that was made on it stops the update or stops working, and the result
-- is version 1.2 as CREATE EXTENSION makes it (the same functions, with
-- their definitions, properties and comments, row types, casts and
-- members), with the deprecated 1.0 forms of from_jdn and parse beside.
\set regression_database :DBNAME
\getenv source PG_ABS_SRCDIR
\set catalog_of :source '/sql/catalog_of.sql'
\set objects :source '/sql/upgrade_objects.sql'
CREATE DATABASE calarith_fresh;
\c calarith_fresh
CREATE EXTENSION calarith;
SELECT extversion FROM pg_extension WHERE extname = 'calarith';
\set prefix fresh_
\set skip '^$'
\i :catalog_of
-- The members of 1.2, each function with a comment.
SELECT line FROM regexp_split_to_table(:'fresh_catalog', E'\n') AS line
WHERE line LIKE 'member %' OR line LIKE 'type %' OR line LIKE 'cast %'
   OR line LIKE '-- %';

\set version '0.2.0'
\i :objects
\set version '1.0'
\i :objects
\set version '1.1'
\i :objects
\c :regression_database
DROP DATABASE calarith_fresh;
