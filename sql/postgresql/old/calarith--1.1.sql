-- SPDX-License-Identifier: MIT
-- The extension calarith, version 1.1: the functions of the calarith
-- library, in the schema calarith, and the row types of their results.  Calendars are 'G' (Gregorian, the
-- default), 'J' (Julian), 'A' (selvine) or their names; day numbers are
-- Julian Day Numbers as int4.
\echo Use "CREATE EXTENSION calarith" to load this file. \quit

-- The library's functions, as these offer them (through the host layer):
-- euro_date_to_jdn, selvine_date_to_jdn: to_jdn, try_to_jdn, jdn_of;
-- selvine_date_is_valid: is_valid; jdn_to_euro_date, jdn_to_selvine_date:
-- from_jdn, date_of; euro_day_of_week: weekday; days_elapsed:
-- days_between; str_to_date: parse; separate_thousands: "group";
-- get_timezone: timezone_offset.
-- jdn_to_dates, jdn_to_dates_mixed, dates_to_jdn, dates_to_jdn_mixed, euro_days_of_week not offered: a function call per row.

-- The results that are rows have types of their own, so that views and
-- tables may hold them.
CREATE TYPE date_parts AS (year int4, month int4, day int4, calendar text);
COMMENT ON TYPE date_parts IS
'a date by its fields, and its calendar: G (Gregorian), J (Julian) or A (selvine)';
CREATE TYPE parsed_date AS (year int4, month int4, day int4, calendar text,
                            jdn int4);
COMMENT ON TYPE parsed_date IS
'the date a text names, with its calendar and its day number';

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
COMMENT ON FUNCTION is_valid(int4, int4, int4, text) IS
'whether the date exists in its calendar and has a 32-bit day number';

CREATE FUNCTION from_jdn(jdn int4, calendar text DEFAULT 'G')
RETURNS date_parts AS 'MODULE_PATHNAME', 'calarith_from_jdn'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION from_jdn(int4, text) IS
'the date of a day number in a calendar; every int4 has one';

CREATE FUNCTION to_jdn(parts date_parts) RETURNS int4
LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE
RETURN calarith.to_jdn(parts.year, parts.month, parts.day, parts.calendar);
COMMENT ON FUNCTION to_jdn(date_parts) IS
'the day number of a date by its fields; error 22008 as to_jdn(year, month, day, calendar)';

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

CREATE FUNCTION parse(input text, "order" text DEFAULT 'mdy', calendar text DEFAULT 'G')
RETURNS parsed_date AS 'MODULE_PATHNAME', 'calarith_parse'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION parse(text, text, text) IS
'the date a text names, by the library''s parser: order mdy, dmy or ymd; calendar also auto; error 22007 or 22008';

CREATE FUNCTION "group"(digits text, separator text DEFAULT ',') RETURNS text
AS 'MODULE_PATHNAME', 'calarith_group'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION "group"(text, text) IS
'the digits of an integer with a separator of one byte between groups of three; error 22P02 for digits that are no integer';

CREATE FUNCTION jdn_of(d date) RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_jdn_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION jdn_of(date) IS 'the day number of a date value';

CREATE FUNCTION date_of(jdn int4) RETURNS date
AS 'MODULE_PATHNAME', 'calarith_date_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION date_of(int4) IS
'the date value of a day number; error 22008 outside the range of type date';

CREATE FUNCTION date_of(parts date_parts) RETURNS date
LANGUAGE SQL IMMUTABLE STRICT PARALLEL SAFE
RETURN calarith.date_of(calarith.to_jdn(parts));
COMMENT ON FUNCTION date_of(date_parts) IS
'the date value of a date by its fields, in any calendar';
CREATE CAST (date_parts AS date) WITH FUNCTION date_of(date_parts);

CREATE FUNCTION timezone_offset() RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_timezone_offset'
LANGUAGE C VOLATILE PARALLEL SAFE;
-- The server's zone: a fact of the host, not of the arguments, so
-- volatile; it reads only the zone the server runs in (TZ, /etc/localtime),
-- never a file a caller names.
COMMENT ON FUNCTION timezone_offset() IS
'seconds west of UTC of the server''s local standard time, by the library''s rule';
