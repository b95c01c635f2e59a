#!/usr/bin/env bash
# A dealer database with only the tables and columns the report requires,
# against the demo schema with its optional columns: the same station (the
# same seed) on SQLite and, where XL314_TEST_PG names a server, PostgreSQL.
# Every command runs on both and gives the same figures.
# Usage: required_columns_test.sh PATH/TO/xl314
set -uo pipefail
xl314=$1
work=$(mktemp -d)
pg_databases=()
cleanup() {
  for name in "${pg_databases[@]}"; do psql -q "$XL314_TEST_PG" -c "DROP DATABASE IF EXISTS $name" >/dev/null 2>&1; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

host=(--year 2026 --month 12 --station 01)
# One figure of each kind of rows the lists read.
figures=("ii_jdjd[1]" id_c id_nxgs id_gssrc id_bjlse id_bjcgcb id_wxcgcb id_bjkcje id_kcpz id_dhcs)

# run NAME DB ARGS...: the command's standard output in $work/NAME, the
# database's own name replaced; a non-zero exit is a failure.
run() {
  local name=$1 db=$2
  shift 2
  "$xl314" "$@" --db "$db" "${host[@]}" >"$work/$name" 2>"$work/$name.err"
  local code=$?
  [ "$code" -eq 0 ] || fail "xl314 $* --db $db (exit $code): $(head -3 "$work/$name.err")"
  sed -i "s#$db#DB#g" "$work/$name"
}

# every FORM DB: each command on DB, its outputs kept under FORM.
every() {
  local form=$1 db=$2
  shift 2
  run "$form.stored" "$db" report --period 2026-11 --json
  run "$form.generated" "$db" generate --json
  for figure in "${figures[@]}"; do
    run "$form.explain" "$db" explain --period 2026-12 --figure "$figure" --csv
    # The list's columns follow the database; its row count and total do
    # not, but for the stock, which the bare demo keeps in one row a part.
    local total rows
    total=$(tail -n 1 "$work/$form.explain")
    rows=$(wc -l <"$work/$form.explain")
    [ "$figure" != id_bjkcje ] || rows=-
    echo "$figure $rows ${total##*,}" >>"$work/$form.lists"
  done
  run "$form.saved" "$db" report --period 2026-12 --generate --set nscxcby=11 --save --json
  run "$form.reopened" "$db" report --period 2026-12 --json
  run "$form.upload-log" "$db" upload --period 2026-12 --upload-dir "$work/$form-up"
  cat "$work/$form-up"/* >"$work/$form.upload" 2>/dev/null || fail "$form: no upload file"
  run "$form.export-log" "$db" export --period 2026-12 --format csv --out "$work/$form.csv"
  for format in pdf xlsx; do
    run "$form.export-log" "$db" export --period 2026-12 --format "$format" --out "$work/$form.$format"
    [ -s "$work/$form.$format" ] || fail "$form: no $format export"
  done
  run "$form.trend" "$db" trend --figure productive_hours --json
  run "$form.shot-log" "$db" screenshot --period 2026-12 --page 8 --out "$work/$form.png"
  [ -s "$work/$form.png" ] || fail "$form: no screenshot"
}

# compare DIALECT FULL-DB BARE-DB
compare() {
  local dialect=$1 full=$2 bare=$3
  "$xl314" demo-data --db "$full" "${host[@]}" --orders 300 >/dev/null || fail "$dialect: demo-data"
  "$xl314" demo-data --db "$bare" "${host[@]}" --orders 300 --required-columns-only >/dev/null ||
    fail "$dialect: demo-data --required-columns-only"
  every "$dialect-full" "$full"
  every "$dialect-bare" "$bare"
  for output in stored generated lists saved reopened upload csv trend; do
    cmp -s "$work/$dialect-full.$output" "$work/$dialect-bare.$output" ||
      fail "$dialect: $output differs: $(diff "$work/$dialect-full.$output" "$work/$dialect-bare.$output" | head -6)"
  done
  grep -q '"nscxcby"' "$work/$dialect-bare.reopened" || fail "$dialect: the saved report has no nscxcby"
}

compare sqlite "$work/full.sqlite" "$work/bare.sqlite"

if [ -n "${XL314_TEST_PG:-}" ]; then
  base=${XL314_TEST_PG%/*}
  for name in xl314_full_$$ xl314_bare_$$; do
    psql -q "$XL314_TEST_PG" -c "CREATE DATABASE $name" >/dev/null || fail "CREATE DATABASE $name"
    pg_databases+=("$name")
  done
  compare postgres "$base/xl314_full_$$" "$base/xl314_bare_$$"
elif [ "${CI:-}" = "true" ]; then
  fail "CI=true but XL314_TEST_PG is not set"
fi

echo "required-columns databases: $failures failed"
[ "$failures" -eq 0 ]
