-- SPDX-License-Identifier: MIT
-- The extension calarith, version 1.0: the functions of the calarith
-- library, in the schema calarith.  Calendars are 'G' (Gregorian, the
-- default), 'J' (Julian), 'A' (selvine) or their names; day numbers are
-- Julian Day Numbers as int4.
\echo Use "CREATE EXTENSION calarith" to load this file. \quit

CREATE FUNCTION to_jdn(year int4, month int4, day int4, calendar text DEFAULT 'G')
RETURNS int4 AS 'MODULE_PATHNAME', 'calarith_to_jdn'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION to_jdn(int4, int4, int4, text) IS
'the day number of a date; error 22008 for a date that does not exist or has no 32-bit day number';

CREATE FUNCTION try_to_jdn(year int4, month int4, day int4, calendar text DEFAULT 'G')
RETURNS int4 AS 'MODULE_PATHNAME', 'calarith_try_to_jdn'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION try_to_jdn(int4, int4, int4, text) IS
'the day number of a date, or NULL for a date that does not exist or has no 32-bit day number';

CREATE FUNCTION is_valid(year int4, month int4, day int4, calendar text DEFAULT 'G')
RETURNS bool AS 'MODULE_PATHNAME', 'calarith_is_valid'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION from_jdn(jdn int4, calendar text DEFAULT 'G',
                         OUT year int4, OUT month int4, OUT day int4)
AS 'MODULE_PATHNAME', 'calarith_from_jdn'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION from_jdn(int4, text) IS
'the date of a day number in a calendar; every int4 has one';

CREATE FUNCTION weekday(jdn int4) RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_weekday'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION weekday(int4) IS '0 Sunday .. 6 Saturday';

CREATE FUNCTION selvine_weekday(jdn int4) RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_selvine_weekday'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION selvine_weekday(int4) IS
'the five-day selvine weekday, 1 .. 5, 0 on the intercalary day';

CREATE FUNCTION days_between(year1 int4, month1 int4, day1 int4, calendar1 text,
                             year2 int4, month2 int4, day2 int4, calendar2 text)
RETURNS int8 LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE
RETURN calarith.to_jdn(year1, month1, day1, calendar1)::int8
     - calarith.to_jdn(year2, month2, day2, calendar2);
COMMENT ON FUNCTION days_between(int4, int4, int4, text, int4, int4, int4, text) IS
'days from the second date to the first, exact for any two dates';

CREATE FUNCTION parse(input text, "order" text DEFAULT 'mdy', calendar text DEFAULT 'G',
                      OUT year int4, OUT month int4, OUT day int4,
                      OUT calendar text, OUT jdn int4)
AS 'MODULE_PATHNAME', 'calarith_parse'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION parse(text, text, text) IS
'the date a text names, by the library''s parser: order mdy, dmy or ymd; calendar also auto; error 22007 or 22008';

CREATE FUNCTION "group"(digits text, separator text DEFAULT ',') RETURNS text
AS 'MODULE_PATHNAME', 'calarith_group'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION jdn_of(d date) RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_jdn_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION jdn_of(date) IS 'the day number of a date value';

CREATE FUNCTION date_of(jdn int4) RETURNS date
AS 'MODULE_PATHNAME', 'calarith_date_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION date_of(int4) IS
'the date value of a day number; error 22008 outside the range of type date';

CREATE FUNCTION timezone_offset() RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_timezone_offset'
LANGUAGE C VOLATILE PARALLEL SAFE;
COMMENT ON FUNCTION timezone_offset() IS
'seconds west of UTC of the server''s local standard time, by the library''s rule';
