-- SPDX-License-Identifier: MIT
-- The whole-array forms and the single fields, held to the one-date
-- functions: empty, one element, more than the library converts in one
-- piece, each calendar, NULL elements, other shapes and bounds, errors.
-- The extension is the one the first test created.
CREATE TABLE spread AS
  SELECT i, (i * 2654435761::int8 % 4294967296 - 2147483648)::int4 AS jdn
  FROM generate_series(1, 5000) AS i;
-- Every element as from_jdn has it, in each calendar.
SELECT c, count(*) AS elements,
       count(*) FILTER (WHERE (f.years[s.i], f.months[s.i], f.days[s.i]) IS DISTINCT FROM
                              ((calarith.from_jdn(s.jdn, c)).year,
                               (calarith.from_jdn(s.jdn, c)).month,
                               (calarith.from_jdn(s.jdn, c)).day)) AS differ
FROM (VALUES ('G'), ('J'), ('A')) AS cal(c),
     LATERAL calarith.from_jdn_array((SELECT array_agg(jdn ORDER BY i) FROM spread), c) AS f,
     spread AS s
GROUP BY c ORDER BY c;
-- And back, and the rows form, and the fields alone.
SELECT c,
       calarith.to_jdn_array(f.years, f.months, f.days, c) = a AS round_trip,
       (SELECT count(*) FROM calarith.from_jdn_rows(a, c) AS r
        WHERE (r.year, r.month, r.day) IS DISTINCT FROM
              (calarith.year_of(r.jdn, c), calarith.month_of(r.jdn, c),
               calarith.day_of(r.jdn, c))) AS rows_differ,
       (SELECT array_agg(r.jdn) FROM calarith.from_jdn_rows(a, c) AS r) = a AS rows_in_order
FROM (SELECT array_agg(jdn ORDER BY i) AS a FROM spread) AS s,
     (VALUES ('G'), ('J'), ('A')) AS cal(c),
     LATERAL calarith.from_jdn_array(a, c) AS f
ORDER BY c;
SELECT (calarith.from_jdn(j, c)).year = calarith.year_of(j, c) AS same
FROM (VALUES (-2147483648), (0), (2452999), (2147483647)) AS v(j),
     (VALUES ('G'), ('J'), ('A')) AS cal(c)
GROUP BY 1;
-- Empty and one element; NULL elements; two dimensions, other bounds.
SELECT * FROM calarith.from_jdn_array('{}');
SELECT * FROM calarith.from_jdn_array('{2452999}', 'J');
SELECT * FROM calarith.from_jdn_array('{2452999,NULL,0}');
SELECT * FROM calarith.from_jdn_array('[0:1][1:2]={{2452999,0},{1,NULL}}');
SELECT calarith.to_jdn_array('{}', '{}', '{}');
SELECT calarith.to_jdn_array('{2003,NULL,2003}', '{12,1,NULL}', '{25,1,1}');
SELECT calarith.to_jdn_array('{10522}', '{10}', '{31}', 'selvine');
SELECT calarith.to_jdn_array('[5:6]={2003,2004}', '[5:6]={12,1}', '[5:6]={25,1}');
SELECT * FROM calarith.from_jdn_rows('{2452999,NULL,2147483647}', 'J');
-- Errors: a date without a day number (the first one), an unknown
-- calendar, arrays of other shapes.
SELECT calarith.to_jdn_array('{2003,2003,2003}', '{12,2,2}', '{25,30,31}');
SELECT calarith.to_jdn_array('{5874898}', '{6}', '{4}');
SELECT calarith.from_jdn_array('{1}', 'x');
SELECT calarith.year_of(1, 'auto');
SELECT calarith.to_jdn_array('{2003,2003}', '{12}', '{25}');
SELECT calarith.to_jdn_array('{{2003}}', '{12}', '{25}');
DROP TABLE spread;
