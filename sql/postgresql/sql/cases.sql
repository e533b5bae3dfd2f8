-- SPDX-License-Identifier: MIT
-- The host case table that every host of the library runs
-- (tests/hosts/cases.tsv; run-tests.sh names its copy in CALARITH_CASES),
-- through the extension's functions.  A row whose answer differs is shown
-- with its line; none may be.
\getenv cases CALARITH_CASES
CREATE TEMP TABLE host_cases AS
SELECT n AS line, string_to_array(t, E'\t') AS f
FROM regexp_split_to_table(pg_read_file(:'cases'), E'\n') WITH ORDINALITY AS l(t, n)
WHERE t <> '' AND t NOT LIKE '#%'
  -- The server's zone is its own, taken when it started: the time zone
  -- rows, each a process started with its TZ, are the other hosts'; and
  -- SQL has no date value of the library's (date_parts is fields).
  AND t NOT LIKE E'timezone\\_offset\t%' AND t NOT LIKE E'date\\_%';
-- The table's error classes, by the words their messages hold, in order.
CREATE TEMP TABLE error_classes AS
SELECT n AS rank, f[2] AS failure, f[3] AS words
FROM regexp_split_to_table(pg_read_file(:'cases'), E'\n') WITH ORDINALITY AS l(t, n),
     string_to_array(t, E'\t') AS f
WHERE t LIKE E'#:\t%';

CREATE FUNCTION pg_temp.iso(y int4, m int4, d int4) RETURNS text
LANGUAGE SQL IMMUTABLE
RETURN CASE WHEN y < 0 THEN '-' ELSE '' END
       || CASE WHEN abs(y::int8) < 1000 THEN lpad(abs(y::int8)::text, 4, '0')
               ELSE abs(y::int8)::text END
       || '-' || lpad(m::text, 2, '0') || '-' || lpad(d::text, 2, '0');

-- One row's answer, or ! and the class of its error; NULL in the table is
-- SQL's NULL, which every function answers with NULL.
CREATE FUNCTION pg_temp.host_case_value(f text[]) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  cal text := NULLIF(f[2], 'NULL');
  a text[] := ARRAY(SELECT NULLIF(x, 'NULL') FROM unnest(f[4:]) WITH ORDINALITY AS u(x, n) ORDER BY n);
  r record;
  x text[];
  y text[];
BEGIN
  CASE f[1]
  WHEN 'to_jdn' THEN
    RETURN calarith.to_jdn(a[1]::int4, a[2]::int4, a[3]::int4, cal)::text;
  WHEN 'is_valid' THEN
    RETURN calarith.is_valid(a[1]::int4, a[2]::int4, a[3]::int4, cal)::text;
  WHEN 'from_jdn' THEN
    SELECT * INTO r FROM calarith.from_jdn(a[1]::int4, cal);
    RETURN pg_temp.iso(r.year, r.month, r.day);
  WHEN 'weekday' THEN
    RETURN calarith.weekday(a[1]::int4)::text;
  WHEN 'selvine_weekday' THEN
    RETURN calarith.selvine_weekday(a[1]::int4)::text;
  WHEN 'days_between' THEN
    x := regexp_match(a[1], '^(-?\d+)-(\d+)-(\d+)$');
    y := regexp_match(a[3], '^(-?\d+)-(\d+)-(\d+)$');
    RETURN calarith.days_between(x[1]::int4, x[2]::int4, x[3]::int4, a[2],
                                 y[1]::int4, y[2]::int4, y[3]::int4, a[4])::text;
  WHEN 'parse' THEN
    SELECT * INTO r FROM calarith.parse(a[2], a[1], cal);
    RETURN pg_temp.iso(r.year, r.month, r.day) || ' ' || r.calendar;
  WHEN 'group' THEN
    RETURN calarith."group"(a[1], a[2]);
  END CASE;
EXCEPTION WHEN OTHERS THEN
  RETURN coalesce(
    (SELECT failure FROM error_classes WHERE strpos(SQLERRM, words) > 0
     ORDER BY rank LIMIT 1),
    'error ' || SQLSTATE || ': ' || SQLERRM);
END $$;

CREATE FUNCTION pg_temp.host_case(f text[]) RETURNS text
LANGUAGE SQL RETURN coalesce(pg_temp.host_case_value(f), '!null');

SELECT count(*) > 100 AS the_table_is_read FROM host_cases;
SELECT line, array_to_string(f, ' | ') AS "case", pg_temp.host_case(f) AS answer
FROM host_cases WHERE pg_temp.host_case(f) IS DISTINCT FROM f[3] ORDER BY line;
