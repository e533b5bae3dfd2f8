-- SPDX-License-Identifier: MIT
-- The row types of from_jdn and parse: views and tables hold them, a
-- date_parts converts to a day number and a date, and a row function
-- called for many rows gives each row its own values.  The extension is
-- the one the first test created.
CREATE TABLE events (id int4, jdn int4);
INSERT INTO events VALUES (1, 2452999), (2, 0), (3, 2147483647), (4, NULL),
                          (5, 1721426);
CREATE VIEW julian_events AS
  SELECT id, calarith.from_jdn(jdn, 'J') AS jul,
         calarith.parse(to_char(calarith.date_of(jdn), 'YYYY-MM-DD'), 'ymd') AS parsed
  FROM events WHERE jdn BETWEEN 1721426 AND 5373484;  -- years 1 to 9999
SELECT id, jul, (jul).year, (jul).calendar, parsed, (parsed).jdn
FROM julian_events ORDER BY id;
SELECT pg_typeof(calarith.from_jdn(1)), pg_typeof(calarith.parse('1/1/2000'));
CREATE TABLE kept (parts calarith.date_parts);
INSERT INTO kept SELECT calarith.from_jdn(jdn, c)
FROM events, (VALUES ('G'), ('J'), ('A')) AS cal(c) WHERE jdn IS NOT NULL;
-- Back from the fields: the same day, and the date it is.
SELECT parts, calarith.to_jdn(parts), calarith.date_of(parts),
       parts::date AS cast
FROM kept WHERE (parts).year BETWEEN 1 AND 9999 ORDER BY 2, 1;
SELECT calarith.to_jdn(ROW(2003, 2, 30, 'G')::calarith.date_parts);
SELECT calarith.to_jdn(ROW(2003, 2, 28, NULL)::calarith.date_parts) IS NULL
       AS null_calendar;
-- One descriptor for a whole query: every row its own fields.
SELECT count(*) FILTER (WHERE (f).day <> extract(day FROM d)) AS wrong_days,
       count(*) FILTER (WHERE (p).jdn <> j) AS wrong_jdns
FROM generate_series(2400000, 2500000) AS j,
     LATERAL (SELECT calarith.from_jdn(j) AS f, calarith.date_of(j) AS d,
                     calarith.parse(to_char(calarith.date_of(j), 'MM/DD/YYYY')) AS p) AS x;
DROP TABLE kept;
DROP VIEW julian_events;
DROP TABLE events;
