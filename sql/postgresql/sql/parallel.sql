-- SPDX-License-Identifier: MIT
-- The functions in a parallel query over ten million rows: the plan runs
-- them in parallel workers, and the result is the serial one.
CREATE UNLOGGED TABLE days AS SELECT g AS jdn FROM generate_series(-5000000, 4999999) AS g;
ANALYZE days;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 2;
EXPLAIN (COSTS OFF)
SELECT sum(calarith.weekday(jdn)), sum(calarith.selvine_weekday(jdn)),
       sum((calarith.from_jdn(jdn, 'J')).day)
FROM days;
-- Workers were launched, not only planned.
CREATE FUNCTION pg_temp.workers_launched() RETURNS int4 LANGUAGE plpgsql AS $$
DECLARE plan json;
BEGIN
  EXECUTE 'EXPLAIN (ANALYZE, FORMAT JSON) SELECT sum(calarith.weekday(jdn)) FROM days' INTO plan;
  RETURN (plan -> 0 -> 'Plan' -> 'Plans' -> 0 ->> 'Workers Launched')::int4;
END $$;
SELECT pg_temp.workers_launched() > 0 AS workers_launched;
-- The parallel plan's result, kept in psql variables, against the serial one.
SELECT sum(calarith.weekday(jdn)) AS w, sum(calarith.selvine_weekday(jdn)) AS s,
       sum((calarith.from_jdn(jdn, 'J')).day) AS d
FROM days \gset parallel_
SET max_parallel_workers_per_gather = 0;
SELECT (:parallel_w, :parallel_s, :parallel_d) =
       (sum(calarith.weekday(jdn)), sum(calarith.selvine_weekday(jdn)),
        sum((calarith.from_jdn(jdn, 'J')).day)) AS same_as_serial,
       :parallel_w AS w, :parallel_s AS s, :parallel_d AS d
FROM days;
DROP TABLE days;
