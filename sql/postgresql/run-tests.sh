#!/bin/sh
# SPDX-License-Identifier: MIT
# The PostgreSQL extension on a real server of its own: a private copy of
# the installed PostgreSQL (relocatable, so the extension installs into the
# copy and nothing on the machine changes), the extension built there with
# PGXS, a cluster made by initdb in a temporary folder and run by pg_ctl as
# a user who is not root, listening only on a Unix socket in that folder;
# pg_regress runs the suite, then the README's samples are run, and the
# server is stopped whatever the outcome.
# The server's log may hold no error that the expected output does not.
#   run-tests.sh CALARITH_BUILD [PG_BINDIR [SQL_FILE]]
# With SQL_FILE, psql runs that file on the server (with \timing: the
# benchmark) instead of pg_regress.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/common.sh"
build=$(cd "$1" && pwd)
pgbin=${2:-/usr/lib/postgresql/15/bin}
if [ "$(id -u)" = 0 ] && [ -z "${CALARITH_PG_SCRATCH:-}" ]; then
  scratch=$(mktemp -d /tmp/calarith-pg.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  give_to_other_user "$scratch"
  CALARITH_PG_SCRATCH=$scratch $(other_user) \
    env HOME="$scratch" CALARITH_PG_SCRATCH="$scratch" sh "$0" "$build" "$pgbin" ${3:+"$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"}
  exit $?
fi
scratch=${CALARITH_PG_SCRATCH:-$(mktemp -d /tmp/calarith-pg.XXXXXX)}
[ -n "${CALARITH_PG_SCRATCH:-}" ] || trap 'rm -rf "$scratch"' EXIT
pg=$scratch/pg
version=$(basename "$(dirname "$pgbin")")
mkdir -p "$pg/usr/lib/postgresql" "$pg/usr/share/postgresql"
cp -a "$(dirname "$pgbin")" "$pg/usr/lib/postgresql/"
cp -a "/usr/share/postgresql/$version" "$pg/usr/share/postgresql/"
bin=$pg/usr/lib/postgresql/$version/bin
copy_tree "$here" "$scratch/src"
# The host case table, where the server (run as this user) can read it.
cp "$here/../../tests/hosts/cases.tsv" "$scratch/src/cases.tsv"
export CALARITH_CASES="$scratch/src/cases.tsv"
# Built against the installed server's headers, installed into the copy,
# whose paths are the installed ones under DESTDIR.
make -s -C "$scratch/src" PG_CONFIG="$pgbin/pg_config" CALARITH_BUILD="$build" \
  CALARITH_INCLUDE="$here/../../include" DESTDIR="$pg" install \
  >"$scratch/make.log" 2>&1 ||
  { cat "$scratch/make.log"; exit 1; }

data=$scratch/data socket=$scratch/socket
mkdir "$socket"
"$bin/initdb" -D "$data" -U calarith -A trust --no-sync >"$scratch/initdb.log" 2>&1 ||
  { cat "$scratch/initdb.log"; exit 1; }
"$bin/pg_ctl" -D "$data" -l "$scratch/server.log" -w -o \
  "-k $socket -c listen_addresses= -c max_parallel_workers=4 -c fsync=off" \
  start >/dev/null
stop() { "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true; }
trap 'stop; [ -n "${CALARITH_PG_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
status=0
if [ -n "${3:-}" ]; then
  "$bin/createdb" -h "$socket" -U calarith calarith_bench
  "$bin/psql" -h "$socket" -U calarith -X -q -v ON_ERROR_STOP=1 -d calarith_bench \
    -f "$3" || status=1
  exit $status
fi
"$pg/usr/lib/postgresql/$version/lib/pgxs/src/test/regress/pg_regress" \
  --bindir="$bin" --host="$socket" --user=calarith --dbname=calarith_regress \
  --inputdir="$scratch/src" --outputdir="$scratch/regress" \
  calarith cases types upgrade trusted parallel || status=1
[ -f "$scratch/regress/regression.diffs" ] && [ $status != 0 ] &&
  cat "$scratch/regress/regression.diffs"
# The samples of the README, each run as printed.
"$bin/createdb" -h "$socket" -U calarith calarith_readme
python3 "$here/../../tests/docs/check_readme.py" "$here/README.md" \
  --sql "'$bin/psql' -h '$socket' -U calarith -d calarith_readme -X -q -v ON_ERROR_STOP=1" ||
  status=1
stop
# Every error the server logged is one that the expected output shows.
grep -o 'ERROR:  .*' "$scratch/server.log" | sed 's/^ERROR:  //' | sort -u |
  while read -r message; do
    grep -qF -- "$message" "$here"/expected/*.out ||
      { echo "the server logged an unexpected error: $message"; exit 1; }
  done || status=1
if grep -E 'FATAL|PANIC|terminated by signal' "$scratch/server.log"; then
  status=1
fi
[ "${CALARITH_PG_KEEP:-}" ] && cp -r "$scratch/regress" "$CALARITH_PG_KEEP"
exit $status
