-- SPDX-License-Identifier: MIT
-- Update of the extension calarith from 1.1 to 1.2: whole arrays and
-- single fields.  Nothing of 1.1 changes.
\echo Use "ALTER EXTENSION calarith UPDATE TO '1.2'" to load this file. \quit

CREATE FUNCTION year_of(jdn int4, calendar text DEFAULT 'G') RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_year_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION year_of(int4, text) IS
'the year of a day number''s date in a calendar: (from_jdn(jdn, calendar)).year without the row';

CREATE FUNCTION month_of(jdn int4, calendar text DEFAULT 'G') RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_month_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION month_of(int4, text) IS
'the month of a day number''s date in a calendar';

CREATE FUNCTION day_of(jdn int4, calendar text DEFAULT 'G') RETURNS int4
AS 'MODULE_PATHNAME', 'calarith_day_of'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION day_of(int4, text) IS
'the day of the month of a day number''s date in a calendar';

CREATE FUNCTION from_jdn_array(jdns int4[], calendar text DEFAULT 'G',
                               OUT years int4[], OUT months int4[],
                               OUT days int4[])
AS 'MODULE_PATHNAME', 'calarith_from_jdn_array'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION from_jdn_array(int4[], text) IS
'the dates of an array of day numbers as arrays of years, months and days of its shape, in one call; NULL where it holds NULL';

CREATE FUNCTION to_jdn_array(years int4[], months int4[], days int4[],
                             calendar text DEFAULT 'G') RETURNS int4[]
AS 'MODULE_PATHNAME', 'calarith_to_jdn_array'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION to_jdn_array(int4[], int4[], int4[], text) IS
'the day numbers of arrays of years, months and days of one shape, in one call; NULL where a field is NULL; error 22008 as to_jdn';

CREATE FUNCTION from_jdn_rows(jdns int4[], calendar text DEFAULT 'G')
RETURNS TABLE (jdn int4, year int4, month int4, day int4)
AS 'MODULE_PATHNAME', 'calarith_from_jdn_rows'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE ROWS 1000;
COMMENT ON FUNCTION from_jdn_rows(int4[], text) IS
'a row of each day number of an array and its date, in the array''s order, for FROM';
