#!/usr/bin/env bash
# Builds xl314 and runs every test. Database tests run on SQLite and on a
# throwaway PostgreSQL cluster on 127.0.0.1 that this script starts and
# stops (also on failure). With CI=true a PostgreSQL that cannot start is a
# failure; elsewhere its half of the tests is skipped with a notice.
# With CI=true four builds are checked, each into its own folder:
#   build           GCC, the whole suite;
#   build-sanitize  Clang with AddressSanitizer and UndefinedBehaviorSanitizer,
#                   the whole suite, so that an overflow or a use after free
#                   fails the run;
#   build-tsan      Clang with ThreadSanitizer, only the test programs whose
#                   code runs on threads: the read workers (test_engine), the
#                   generation that uses them (test_generation) and the
#                   group's batch, whose jobs run on threads (test_app's
#                   batch tests), and the damage check beside a generation
#                   (test_model's);
#   build-clang     Clang, the program and one test program per layer, run.
# Every build has warnings as errors, so GCC and Clang both check all of
# src/ and tests/. GCC builds once, since it takes about twice Clang's
# compile time on this code and CI may have two cores: the sanitizers are
# Clang's.
# Then clang-format checks every source and clang-tidy (.clang-tidy, with the
# Clang build's compile commands) the sources of src/ that the last commit
# changed: all of src/ takes some twenty minutes of two cores, more than CI's
# budget; TIDY=all checks every one. Each step prints
# its minutes, and all of them are listed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
# CI's builds keep line tables only, not full debug information: a quarter
# less compile time, and a failure's stack still names file and line.
# The sanitizers' builds are optimised less (-O1, as their manuals advise),
# for less compile time and whole stacks; Clang's warnings come from its
# front end, so its build is not optimised at all (and so not hardened:
# the checked buffer functions need optimisation).
release="-O2 -g1"
sanitized="-O1 -g1"
# Warnings that stay quiet on this code, as errors in CI.
ci_warnings="-Wshadow -Wnon-virtual-dtor -Wpedantic -Werror"
jobs="${JOBS:-$(nproc)}"
timings=()
timed() {
  local what=$1 started=$SECONDS status=0
  shift
  "$@" || status=$?
  local took=$((SECONDS - started))
  echo "$what took $((took / 60)) min $((took % 60)) s" >&2
  timings+=("$(printf '%-36s %3d min %02d s' "$what" $((took / 60)) $((took % 60)))")
  return $status
}
# The checks after the builds all run; any that fails fails the script
# at the end, so that one run shows every failing check.
failed=0
check() {
  timed "$@" || { failed=1; timings[-1]+="  FAILED"; }
}
show_timings() {
  [ ${#timings[@]} -eq 0 ] || printf '%s\n' "Minutes of each step:" "${timings[@]}"
}
trap show_timings EXIT

# A CI build into `dir` with `compiler`, the optimisation and debug flags
# `optimise` and the extra compile `flags`.
configure_ci() {
  local dir=$1 compiler=$2 optimise=$3 flags=$4
  shift 4
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimise -DNDEBUG" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" "$@" >/dev/null
}

# Builds `targets` (all without) of the configured `dir`; -k 0 goes on past a
# failing source, so that the log shows every one.
build_ci() {
  local dir=$1
  shift
  [ $# -eq 0 ] || set -- --target "$@"
  cmake --build "$dir" --parallel "$jobs" "$@" -- -k 0
}

ci=false
if [ "${CI:-}" = "true" ]; then
  ci=true
  bash scripts/install-deps.sh
  configure_ci build g++ "$release" "$ci_warnings"
  check "build (GCC)" build_ci build

  asan="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # Also for the test programs' listing of their tests during the build.
  # Qt's and the font libraries' allocations that live until exit are no
  # fault of the program: leaks are not reported.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  configure_ci build-sanitize clang++ "$sanitized" "$asan $ci_warnings" -DXL314_HARDENING=OFF -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  check "build-sanitize (Clang, ASan/UBSan)" build_ci build-sanitize

  configure_ci build-tsan clang++ "$sanitized" "-fsanitize=thread $ci_warnings" -DXL314_HARDENING=OFF \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
  check "build-tsan (Clang, TSan)" build_ci build-tsan test_engine test_generation test_model test_app

  # One test program per layer; the widgets parts are in the program.
  clang_tests=(test_platform test_engine test_forms test_host test_model test_demo test_window test_generation
               test_maintenance test_upload test_export test_insight test_review test_app)
  configure_ci build-clang clang++ "-O0" "$ci_warnings" -DXL314_HARDENING=OFF
  check "build-clang (Clang)" build_ci build-clang xl314 "${clang_tests[@]}"
else
  bash scripts/build.sh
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
trap 'stop_postgres; show_timings' EXIT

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

if [ "$ci" = false ]; then
  ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
  exit 0
fi
check "tests of build" ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"

echo "The test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize):"
check "tests of build-sanitize" ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" "$@"

echo "The tests whose code runs on threads under ThreadSanitizer (build-tsan):"
# The suppressions name only code outside the project (scripts/tsan.supp).
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp" \
  check "tests of build-tsan" ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" \
  -L '^test_(engine|generation)$' "$@"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp" \
  check "tests of build-tsan (batch, damage check)" ctest --test-dir build-tsan --output-on-failure \
  --parallel "$jobs" -L '^test_(app|model)$' -R 'BatchCommand|GenerationDamage' "$@"

echo "The program's tests and one test program per layer built by Clang (build-clang):"
check "tests of build-clang" ctest --test-dir build-clang --output-on-failure --parallel "$jobs" \
  -L "^(program|$(IFS='|'; echo "${clang_tests[*]}"))\$" "$@"

check "clang-format" bash -c 'git ls-files -z "*.cpp" "*.h" | xargs -0 clang-format --dry-run -Werror'
# With the Clang build's compile commands the sources reuse its precompiled
# headers; the log keeps the findings, shown when there are any.
tidy() {
  local files=()
  if [ "${TIDY:-}" = all ] || ! git rev-parse -q --verify HEAD~1 >/dev/null; then
    mapfile -t files < <(git ls-files 'src/*.cpp')
  else
    mapfile -t files < <(git diff --name-only --diff-filter=d HEAD~1 HEAD -- 'src/*.cpp')
  fi
  [ ${#files[@]} -gt 0 ] || return 0
  echo "clang-tidy on ${#files[@]} sources of src/"
  run-clang-tidy -quiet -j "$jobs" -p build-clang "${files[@]/#/$PWD/}" >build-clang/clang-tidy.log 2>&1 ||
    { grep -E "(warning|error):" -A3 build-clang/clang-tidy.log >&2; return 1; }
}
check "clang-tidy (src/)" tidy
exit $failed
