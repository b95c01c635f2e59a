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

# The operational tables of a SQLite DB rebuilt as a dealer system may have
# declared them: numbers as texts, flags as text columns, dates as ISO texts
# with a T, codes as CHAR, a column and a table more, the view with
# another column.
retype_sqlite() {
  local db=$1 table script="DROP VIEW v_xl314;"
  for table in dxl013 dxl014 dxl002 dxl018 dbj013 dbj033 dbj034 dbj028 dbj029 dbj030 dbj022; do
    script+=$(sqlite3 "$db" "SELECT 'ALTER TABLE $table RENAME TO old_$table; CREATE TABLE $table (' ||
      group_concat(name || CASE substr(name, 1, 1) WHEN 'n' THEN ' TEXT' WHEN 'l' THEN ' VARCHAR(2)'
        WHEN 'd' THEN ' TIMESTAMP' ELSE ' CHAR(24)' END, ', ') || ', note TEXT); INSERT INTO $table (' ||
      group_concat(name, ', ') || ') SELECT ' ||
      group_concat(CASE substr(name, 1, 1) WHEN 'n' THEN 'CAST(' || name || ' AS TEXT)'
        WHEN 'd' THEN 'replace(' || name || ', '' '', ''T'')' ELSE name END, ', ') ||
      ' FROM old_$table; DROP TABLE old_$table;' FROM pragma_table_info('$table')")
  done
  sqlite3 "$db" "BEGIN; $script CREATE VIEW v_xl314 AS SELECT cgsh, 'x' AS kind FROM dbj030;
    CREATE TABLE dealer_notes (note TEXT); COMMIT;" || fail "retyping $db"
}

# The same on PostgreSQL: codes as char(n) with trailing blanks, varchar
# and text, serial numbers as numeric, dates without their time.
retype_postgres() {
  psql -q -v ON_ERROR_STOP=1 "$1" >/dev/null <<'SQL' || fail "retyping $1"
BEGIN;
DROP VIEW v_xl314;
ALTER TABLE dxl013 ALTER cgsh TYPE char(4), ALTER cwtdh TYPE char(24), ALTER cxlzt TYPE varchar(3),
  ALTER ccxh TYPE char(30), ALTER cfph TYPE text, ALTER lflbs TYPE numeric, ADD note text;
ALTER TABLE dxl014 ALTER nsxh TYPE numeric(12), ALTER cxz TYPE char(2), ALTER dpgrq TYPE date;
ALTER TABLE dxl002 ALTER ccxh TYPE varchar(30), ALTER cybcx TYPE char(2);
ALTER TABLE dbj033 ALTER cxsdh TYPE char(30), ALTER cjsfs TYPE varchar(2), ALTER dfkrq TYPE date;
ALTER TABLE dbj034 ALTER cxsdh TYPE varchar(30);
ALTER TABLE dbj028 ALTER crcdh TYPE char(30), ALTER cdydh TYPE text, ALTER cgsh TYPE varchar(4);
ALTER TABLE dbj029 ALTER crcdh TYPE text;
ALTER TABLE dbj030 ALTER cgsh TYPE char(3);
ALTER TABLE dbj022 ALTER dddrq TYPE date;
CREATE VIEW v_xl314 AS SELECT cgsh, 'x'::text AS kind FROM dbj030;
CREATE TABLE dealer_notes (note text);
COMMIT;
SQL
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

# retyped DIALECT BARE-DB RETYPED-DB: the figures of the bare database, its
# tables declared otherwise.
retyped() {
  local dialect=$1 bare=$2 retyped=$3
  run "$dialect-bare.generated" "$bare" generate --json
  "retype_$dialect" "$retyped"
  run "$dialect-retyped.generated" "$retyped" generate --json
  run "$dialect-retyped.stored" "$retyped" report --period 2026-11 --json
  cmp -s "$work/$dialect-bare.generated" "$work/$dialect-retyped.generated" ||
    fail "$dialect: retyped tables give other figures: $(diff "$work/$dialect-bare.generated" "$work/$dialect-retyped.generated" | head -6)"
  cmp -s "$work/$dialect-bare.stored" "$work/$dialect-retyped.stored" || fail "$dialect: retyped: stored month differs"
}

compare sqlite "$work/full.sqlite" "$work/bare.sqlite"
cp "$work/bare.sqlite" "$work/retyped.sqlite"
retyped sqlite "$work/bare.sqlite" "$work/retyped.sqlite"

if [ -n "${XL314_TEST_PG:-}" ]; then
  base=${XL314_TEST_PG%/*}
  for name in xl314_full_$$ xl314_bare_$$ xl314_retyped_$$; do
    psql -q "$XL314_TEST_PG" -c "CREATE DATABASE $name" >/dev/null || fail "CREATE DATABASE $name"
    pg_databases+=("$name")
  done
  compare postgres "$base/xl314_full_$$" "$base/xl314_bare_$$"
  psql -q "$XL314_TEST_PG" -c "DROP DATABASE xl314_retyped_$$" -c "CREATE DATABASE xl314_retyped_$$ TEMPLATE xl314_bare_$$" \
    >/dev/null || fail "copying the bare PostgreSQL database"
  retyped postgres "$base/xl314_bare_$$" "$base/xl314_retyped_$$"
elif [ "${CI:-}" = "true" ]; then
  fail "CI=true but XL314_TEST_PG is not set"
fi

echo "required-columns databases: $failures failed"
[ "$failures" -eq 0 ]
