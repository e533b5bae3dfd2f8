-- SPDX-License-Identifier: MIT
-- The extension calarith from 1.0 to 1.1: the rows that from_jdn and parse
-- return have types of their own (from_jdn's also names its calendar), a
-- date_parts converts to a day number and to a date, and every function
-- has its comment.
--
-- from_jdn and parse change their result types, which CREATE OR REPLACE
-- cannot do, and they cannot be dropped: a view, an index, a column
-- default or a check of the database may use them, and the update would
-- stop there.  So their 1.0 forms stay, renamed (what uses them follows
-- them, by their object), deprecated, and the names go to the new forms.
-- Nothing here drops a member.
\echo Use "ALTER EXTENSION calarith UPDATE TO '1.1'" to load this file. \quit

CREATE TYPE date_parts AS (year int4, month int4, day int4, calendar text);
COMMENT ON TYPE date_parts IS
'a date by its fields, and its calendar: G (Gregorian), J (Julian) or A (selvine)';
CREATE TYPE parsed_date AS (year int4, month int4, day int4, calendar text,
                            jdn int4);
COMMENT ON TYPE parsed_date IS
'the date a text names, with its calendar and its day number';

ALTER FUNCTION from_jdn(int4, text) RENAME TO from_jdn_1_0;
COMMENT ON FUNCTION from_jdn_1_0(int4, text) IS
'deprecated: from_jdn as version 1.0 made it (OUT year, month, day), kept for what was made on it; use from_jdn';
CREATE FUNCTION from_jdn(jdn int4, calendar text DEFAULT 'G')
RETURNS date_parts AS 'MODULE_PATHNAME', 'calarith_from_jdn'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION from_jdn(int4, text) IS
'the date of a day number in a calendar; every int4 has one';

ALTER FUNCTION parse(text, text, text) RENAME TO parse_1_0;
COMMENT ON FUNCTION parse_1_0(text, text, text) IS
'deprecated: parse as version 1.0 made it (OUT year, month, day, calendar, jdn), kept for what was made on it; use parse';
CREATE FUNCTION parse(input text, "order" text DEFAULT 'mdy', calendar text DEFAULT 'G')
RETURNS parsed_date AS 'MODULE_PATHNAME', 'calarith_parse'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION parse(text, text, text) IS
'the date a text names, by the library''s parser: order mdy, dmy or ymd; calendar also auto; error 22007 or 22008';

CREATE FUNCTION to_jdn(parts date_parts) RETURNS int4
LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE
RETURN calarith.to_jdn(parts.year, parts.month, parts.day, parts.calendar);
COMMENT ON FUNCTION to_jdn(date_parts) IS
'the day number of a date by its fields; error 22008 as to_jdn(year, month, day, calendar)';

CREATE FUNCTION date_of(parts date_parts) RETURNS date
LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE
RETURN calarith.date_of(calarith.to_jdn(parts));
COMMENT ON FUNCTION date_of(date_parts) IS
'the date value of a date by its fields, in any calendar';
CREATE CAST (date_parts AS date) WITH FUNCTION date_of(date_parts);

COMMENT ON FUNCTION is_valid(int4, int4, int4, text) IS
'whether the date exists in its calendar and has a 32-bit day number';
COMMENT ON FUNCTION "group"(text, text) IS
'the digits of an integer with a separator of one byte between groups of three; error 22P02 for digits that are no integer';
