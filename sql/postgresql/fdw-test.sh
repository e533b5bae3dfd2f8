#!/bin/sh
# SPDX-License-Identifier: MIT
# calarith where PostgreSQL spans several servers, with postgres_fdw:
# three clusters on 127.0.0.1, each on a port of its own and each with the
# extension.  On the first, a table partitioned by range of day number
# whose two partitions are foreign tables on the other two.  EXPLAIN
# (VERBOSE) must show calarith's functions in the SQL sent to both remote
# servers (the server option extensions 'calarith' makes them shippable):
# a filter over the partitioned table, and aggregates computed on each
# server at once and combined on the first.  Over ten million rows both
# must give what the same rows in one table on one server give.  Connections over TCP take
# a password (scram-sha-256), made for this run; the Unix sockets sit in
# a folder only this user may enter.  Prints the time of each query both
# ways.
#   fdw-test.sh BINDIR WORK     (BINDIR: a PostgreSQL with calarith)
set -eu
bin=$1 work=$2
rows=${CALARITH_FDW_ROWS:-10000000}
half=$((rows / 2))
mkdir -p "$work"
chmod 700 "$work"
password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" >"$work/password"
# A free port for each cluster, as the kernel hands them out.
ports=$(python3 -c '
import socket
held = [socket.socket() for _ in range(3)]
for s in held:
    s.bind(("127.0.0.1", 0))
print(" ".join(str(s.getsockname()[1]) for s in held))')
started=""
stop_all() {
  for name in $started; do
    "$bin/pg_ctl" -D "$work/$name" -m fast -w stop >/dev/null 2>&1 || true
  done
}
trap stop_all EXIT
set -- $ports
for name in coordinator low high; do
  port=$1
  shift
  "$bin/initdb" -D "$work/$name" -U postgres --pwfile="$work/password" \
    --auth-local=trust --auth-host=scram-sha-256 --no-sync \
    >"$work/$name.initdb.log" 2>&1 || { cat "$work/$name.initdb.log"; exit 1; }
  "$bin/pg_ctl" -D "$work/$name" -l "$work/$name.log" -w -o \
    "-p $port -k $work -c listen_addresses=127.0.0.1 -c fsync=off" \
    start >/dev/null
  started="$started $name"
  eval "port_$name=$port"
done
# psql NAME [psql arguments]: on cluster NAME, through its socket.
sql() {
  eval "port=\$port_$1"
  shift
  "$bin/psql" -h "$work" -p "$port" -U postgres -d postgres -X -q -A -t \
    -v ON_ERROR_STOP=1 "$@"
}
for name in low high; do
  sql $name -c "CREATE EXTENSION calarith"
done
# The rows: day numbers around the present, split at their middle.
first=2451545 split=$((2451545 + half))
sql low -c "CREATE TABLE public.days (jdn int4 NOT NULL);
  INSERT INTO days SELECT $first + g FROM generate_series(0, $half - 1) AS g" \
  -c "VACUUM ANALYZE days"
sql high -c "CREATE TABLE public.days (jdn int4 NOT NULL);
  INSERT INTO days SELECT $split + g FROM generate_series(0, $rows - $half - 1) AS g" \
  -c "VACUUM ANALYZE days"
sql coordinator <<SQL
CREATE EXTENSION calarith;
CREATE EXTENSION postgres_fdw;
CREATE TABLE days (jdn int4 NOT NULL) PARTITION BY RANGE (jdn);
CREATE SERVER low FOREIGN DATA WRAPPER postgres_fdw
  OPTIONS (host '127.0.0.1', port '$port_low', dbname 'postgres',
           extensions 'calarith', async_capable 'true');
CREATE SERVER high FOREIGN DATA WRAPPER postgres_fdw
  OPTIONS (host '127.0.0.1', port '$port_high', dbname 'postgres',
           extensions 'calarith', async_capable 'true');
CREATE USER MAPPING FOR postgres SERVER low
  OPTIONS (user 'postgres', password '$password');
CREATE USER MAPPING FOR postgres SERVER high
  OPTIONS (user 'postgres', password '$password');
CREATE FOREIGN TABLE days_low PARTITION OF days
  FOR VALUES FROM (MINVALUE) TO ($split) SERVER low
  OPTIONS (schema_name 'public', table_name 'days');
CREATE FOREIGN TABLE days_high PARTITION OF days
  FOR VALUES FROM ($split) TO (MAXVALUE) SERVER high
  OPTIONS (schema_name 'public', table_name 'days');
-- The same rows on this server alone.
CREATE TABLE local_days AS SELECT jdn FROM days;
VACUUM ANALYZE local_days;
SQL
# Two queries, each checked in its plan and against one server: a filter
# by calarith's functions over the partitioned table (each remote server
# evaluates it on its rows and sends only those that pass), and the
# aggregates over them computed on each server, at once (async_capable),
# and combined here.
filtered="SELECT count(*), sum(jdn::int8) FROM %s
  WHERE calarith.weekday(jdn) = 4 AND calarith.selvine_weekday(jdn) <> 0
    AND jdn > calarith.to_jdn(2003, 12, 25, 'J')"
per_server="SELECT count(*) AS n, sum(calarith.weekday(jdn)) AS w,
    max(calarith.selvine_weekday(jdn)) AS s, max(calarith.date_of(jdn)) AS d
  FROM %s"
combined="SELECT sum(n), sum(w), max(s), max(d) FROM
  ($(printf "$per_server" days_low) UNION ALL $(printf "$per_server" days_high)) AS parts"
alone_combined=$(printf "SELECT n, w, s, d FROM ($per_server) AS one" local_days)
status=0
plan() { sql coordinator -c "EXPLAIN (VERBOSE, COSTS OFF) $1"; }
remote_sql() { # PLAN: the Remote SQL of each foreign scan, one a line
  printf '%s\n' "$1" | sed -n 's/^ *Remote SQL: //p'
}
filter_plan=$(plan "$(printf "$filtered" days)")
# (to_jdn of constants is folded here, before the query is sent.)
if [ "$(remote_sql "$filter_plan" | grep 'WHERE.*calarith\.weekday(' |
        grep -c 'calarith\.selvine_weekday(')" != 2 ]; then
  echo "the filter does not run on both remote servers:"
  printf '%s\n' "$filter_plan"
  status=1
fi
combined_plan=$(plan "$combined")
if [ "$(remote_sql "$combined_plan" | grep -c '^SELECT count(\*), sum(calarith\.weekday(jdn)), max(calarith\.selvine_weekday(jdn)), max(calarith\.date_of(jdn)) FROM public\.days$')" != 2 ] ||
   ! printf '%s\n' "$combined_plan" | grep -q 'Async Foreign Scan'; then
  echo "the aggregates are not computed on both remote servers at once:"
  printf '%s\n' "$combined_plan"
  status=1
fi
# QUERY: its result and its time in milliseconds.
timed() {
  start=$(date +%s%N)
  result=$(sql coordinator -c "SET max_parallel_workers_per_gather = 0" -c "$1")
  end=$(date +%s%N)
  echo "$result $(( (end - start) / 1000000 ))"
}
for query in filter aggregate; do
  if [ $query = filter ]; then
    spread=$(timed "$(printf "$filtered" days)")
    alone=$(timed "$(printf "$filtered" local_days)")
  else
    spread=$(timed "$combined") alone=$(timed "$alone_combined")
  fi
  if [ "${spread% *}" != "${alone% *}" ]; then
    echo "$query: three servers give ${spread% *}, one server ${alone% *}"
    status=1
  fi
  echo "$query over $rows rows: two remote servers ${spread##* } ms," \
    "one server ${alone##* } ms (${spread% *})"
done
for name in coordinator low high; do
  if grep -E 'ERROR|FATAL|PANIC' "$work/$name.log"; then status=1; fi
done
exit $status
