#!/bin/sh
# SPDX-License-Identifier: MIT
# The PostgreSQL extension on real servers of its own: a private copy of
# the installed PostgreSQL (relocatable, so the extension installs into the
# copy and nothing on the machine changes), the extension built out of the
# source tree with PGXS and installed there, run as a user who is not
# root.  pg_regress runs the suite on a temporary instance of its own
# (--temp-instance, regress.conf); then a cluster made by initdb in a
# temporary folder, listening only on a Unix socket there, runs the
# README's samples and the site's SQL examples, and is stopped whatever
# the outcome; last, three
# clusters joined by postgres_fdw (fdw-test.sh).  No server's log
# may hold an error that the expected output does not.
#   run-tests.sh CALARITH_BUILD [PG_BINDIR [SQL_FILE]]
# With SQL_FILE, psql runs that file on the server (with \timing: the
# benchmark) instead of pg_regress.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/common.sh"
build=$(cd "$1" && pwd)
pgbin=${2:-/usr/lib/postgresql/15/bin}
if [ "$(id -u)" = 0 ] && [ -z "${CALARITH_PG_SCRATCH:-}" ]; then
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/calarith-pg.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  give_to_other_user "$scratch"
  CALARITH_PG_SCRATCH=$scratch $(other_user) \
    env HOME="$scratch" CALARITH_PG_SCRATCH="$scratch" sh "$0" "$build" "$pgbin" ${3:+"$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"}
  exit $?
fi
scratch=${CALARITH_PG_SCRATCH:-$(mktemp -d "${TMPDIR:-/tmp}/calarith-pg.XXXXXX")}
[ -n "${CALARITH_PG_SCRATCH:-}" ] || trap 'rm -rf "$scratch"' EXIT
pg=$scratch/pg
version=$(basename "$(dirname "$pgbin")")
mkdir -p "$pg/usr/lib/postgresql" "$pg/usr/share/postgresql" "$scratch/build"
cp -a "$(dirname "$pgbin")" "$pg/usr/lib/postgresql/"
cp -a "/usr/share/postgresql/$version" "$pg/usr/share/postgresql/"
bin=$pg/usr/lib/postgresql/$version/bin
# The host case table, which the server (run as this user) reads.
export CALARITH_CASES="$here/../../tests/hosts/cases.tsv"
# Built out of the tree (PGXS takes the source folder from the Makefile's
# place) against the installed server's headers, installed into the
# copy, whose paths are the installed ones under DESTDIR.
make -s -C "$scratch/build" -f "$here/Makefile" PG_CONFIG="$pgbin/pg_config" \
  CALARITH_BUILD="$build" DESTDIR="$pg" install >"$scratch/make.log" 2>&1 ||
  { cat "$scratch/make.log"; exit 1; }
# The versions that development builds made, which the release does not
# ship, for the upgrade test to make: in the copy only.  0.2.0's objects
# were 1.0's (only its version's name differed).
extensions=$pg/usr/share/postgresql/$version/extension
cp "$here"/old/calarith--1.0.sql "$extensions/"
cp "$here"/old/calarith--1.0.sql "$extensions/calarith--0.2.0.sql"
cp "$here"/old/calarith--1.1.sql "$extensions/"

# Every error a server logged is one that the expected output shows; it
# logged no crash.
check_log() {
  grep -o 'ERROR:  .*' "$1" | sed 's/^ERROR:  //' | sort -u |
    while read -r message; do
      grep -qF -- "$message" "$here"/expected/*.out ||
        { echo "the server logged an unexpected error: $message"; exit 1; }
    done || return 1
  ! grep -E 'FATAL|PANIC|terminated by signal' "$1"
}

status=0
if [ -z "${3:-}" ]; then
  # The suite, on a temporary server that pg_regress makes, listening on
  # a Unix socket in a folder of its own, and stops.
  regress=$scratch/regress
  "$pg/usr/lib/postgresql/$version/lib/pgxs/src/test/regress/pg_regress" \
    --temp-instance="$scratch/instance" --temp-config="$here/regress.conf" \
    --bindir="$bin" --inputdir="$here" --outputdir="$regress" \
    --dbname=calarith_regress \
    $(sed -n 's/^REGRESS = //p' "$here/Makefile") || status=1
  [ -f "$regress/regression.diffs" ] && [ $status != 0 ] &&
    cat "$regress/regression.diffs"
  check_log "$regress/log/postmaster.log" || status=1
  [ "${CALARITH_PG_KEEP:-}" ] && cp -r "$regress" "$CALARITH_PG_KEEP"
fi

# The README's samples (or, with SQL_FILE, that file) on a server of
# their own, as a user's database has it.
data=$scratch/data socket=$scratch/socket
mkdir "$socket"
"$bin/initdb" -D "$data" -U calarith -A trust --no-sync >"$scratch/initdb.log" 2>&1 ||
  { cat "$scratch/initdb.log"; exit 1; }
"$bin/pg_ctl" -D "$data" -l "$scratch/server.log" -w -o \
  "-k $socket -c listen_addresses= -c max_parallel_workers=4 -c fsync=off" \
  start >/dev/null
stop() { "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true; }
trap 'stop; [ -n "${CALARITH_PG_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
if [ -n "${3:-}" ]; then
  "$bin/createdb" -h "$socket" -U calarith calarith_bench
  "$bin/psql" -h "$socket" -U calarith -X -q -v ON_ERROR_STOP=1 -d calarith_bench \
    -f "$3" || status=1
  exit $status
fi
"$bin/createdb" -h "$socket" -U calarith calarith_readme
python3 "$here/../../tests/docs/check_readme.py" "$here/README.md" \
  --sql "'$bin/psql' -h '$socket' -U calarith -d calarith_readme -X -q -v ON_ERROR_STOP=1" ||
  status=1
# The site's SQL examples, on the same database.
python3 "$here/check-examples.py" "$here/../../docs/site/examples.md" \
  "$bin/psql" -h "$socket" -U calarith -d calarith_readme -X -q -v ON_ERROR_STOP=1 ||
  status=1
stop
check_log "$scratch/server.log" || status=1
# Across servers: three clusters joined by postgres_fdw.
sh "$here/fdw-test.sh" "$bin" "$scratch/fdw" || status=1
exit $status
