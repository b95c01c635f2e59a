#!/usr/bin/env bash
# Builds xl314 and runs every test. Database tests run on SQLite and on a
# throwaway PostgreSQL cluster on 127.0.0.1 that this script starts and
# stops (also on failure). With CI=true a PostgreSQL that cannot start is a
# failure; elsewhere its half of the tests is skipped with a notice.
# With CI=true the test suite also runs from a second build, build-sanitize,
# under AddressSanitizer and UndefinedBehaviorSanitizer, so that an overflow
# or a use after free fails the run. That build is Clang's, with
# -Wpedantic and warnings as errors, so that the code also builds cleanly
# with a second compiler without the cost of a third build.
set -euo pipefail
cd "$(dirname "$0")/.."
# CI's builds keep line tables only, not full debug information: a quarter
# less compile time, and a failure's stack still names file and line.
if [ "${CI:-}" = "true" ]; then
  bash scripts/build.sh -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
else
  bash scripts/build.sh
fi

sanitize=false
if [ "${CI:-}" = "true" ]; then
  sanitize=true
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wpedantic -Werror"
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DXL314_HARDENING=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  # Qt's and the font libraries' allocations that live until exit are no
  # fault of the program: leaks are not reported.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cmake --build build-sanitize --parallel "${JOBS:-$(nproc)}"
fi

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
pg_dir=""
pg_port=""
standby_port=""

stop_postgres() {
  if [ -n "$pg_dir" ] && [ -d "$pg_dir" ]; then
    [ -z "$standby_port" ] || as_pg "$pg_bin/pg_ctl" -D "$pg_dir/standby" -m immediate stop >/dev/null 2>&1 || true
    as_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$pg_dir"
  fi
}
trap stop_postgres EXIT

# initdb refuses to run as root: the cluster then belongs to the postgres user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start_postgres() {
  [ -n "$pg_bin" ] && [ -x "$pg_bin/initdb" ] || { echo "PostgreSQL server programs not found (package postgresql)" >&2; return 1; }
  pg_dir=$(mktemp -d /tmp/xl314-pg.XXXXXX)
  chmod 755 "$pg_dir"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$pg_dir"; fi
  as_pg "$pg_bin/initdb" -D "$pg_dir/data" -U postgres -A trust -E UTF8 --no-locale >"$pg_dir/initdb.log" 2>&1 || { cat "$pg_dir/initdb.log" >&2; return 1; }
  for attempt in 1 2 3 4 5; do
    pg_port=$(( 40000 + RANDOM % 20000 ))
    if as_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 30 \
         -o "-p $pg_port -k $pg_dir -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" start >/dev/null; then
      return 0
    fi
  done
  cat "$pg_dir/server.log" >&2 || true
  return 1
}

# A streaming standby of the test server, for the tests of reading from a
# standby; without it those tests are skipped.
start_standby() {
  as_pg "$pg_bin/pg_basebackup" -D "$pg_dir/standby" -R -X stream -h 127.0.0.1 -p "$pg_port" -U postgres \
    >"$pg_dir/basebackup.log" 2>&1 || return 1
  for attempt in 1 2 3 4 5; do
    standby_port=$(( 40000 + RANDOM % 20000 ))
    if as_pg "$pg_bin/pg_ctl" -D "$pg_dir/standby" -l "$pg_dir/standby.log" -w -t 30 \
         -o "-p $standby_port -k $pg_dir -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null; then
      return 0
    fi
  done
  standby_port=""
  return 1
}

if start_postgres; then
  export XL314_TEST_PG="postgresql://postgres@127.0.0.1:$pg_port/postgres"
  # The damage check of PostgreSQL uses amcheck where a database has it.
  psql -q "$XL314_TEST_PG" -c "CREATE EXTENSION IF NOT EXISTS amcheck" >/dev/null
  export XL314_TEST_PG_PORT="$pg_port" XL314_TEST_PG_SOCKET="$pg_dir"
  echo "PostgreSQL test server on 127.0.0.1:$pg_port and in $pg_dir"
  if start_standby; then
    export XL314_TEST_PG_STANDBY_PORT="$standby_port"
    echo "PostgreSQL standby on 127.0.0.1:$standby_port"
  else
    unset XL314_TEST_PG_STANDBY_PORT
    echo "NOTICE: the standby could not be started; the tests of a standby are skipped." >&2
  fi
else
  if [ "${CI:-}" = "true" ]; then
    echo "PostgreSQL could not be started; CI requires it." >&2
    exit 1
  fi
  unset XL314_TEST_PG XL314_TEST_PG_PORT XL314_TEST_PG_SOCKET XL314_TEST_PG_STANDBY_PORT
  echo "NOTICE: PostgreSQL could not be started; the PostgreSQL half of the database tests is skipped." >&2
fi

ctest --test-dir build --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
if [ "$sanitize" = true ]; then
  echo "The test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize):"
  ctest --test-dir build-sanitize --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
fi
