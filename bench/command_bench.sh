#!/usr/bin/env bash
# Times what a user runs, each command as a whole process, on SQLite and on
# PostgreSQL, on two cores and on all cores, and prints one markdown table:
#
# - `xl314 generate --json` against the true floor (a count and a sum of one
#   column over the station's rows of every table the generation reads, on
#   one connection): wall time and processor time (on PostgreSQL the
#   server's processes included), and the generation alone beside it
#   (xl314_bench's ratio); on stations of 10 000, 100 000 and 1 000 000
#   orders, 1 000 000 over eight years of history, the 1 000 000-order SQLite
#   file without its statistics, and a 100 000-order station in a database of
#   ten such stations against the same station alone; beside them `check-db`,
#   SQLite's whole integrity check, which a generation replaces by comparing
#   each index with its rows;
# - the commands that read no operational data (a stored month shown, its
#   upload, a trend): their statement time and wall time;
# - `explain --figure ii_jd --csv`: wall time against the true floor of the
#   orders it lists (a count and a sum of one column), and its peak resident
#   size.
#
# Each figure is the median of the rounds; floor and command run right after
# each other in each round and a ratio is the median of the rounds' ratios.
#
#   bash bench/command_bench.sh [--quick]
#
# --quick: stations of 10 000 and 100 000 orders only (the history, unanalysed
# and no-data rows on the 100 000-order station, ten stations of 10 000).
#
# The stations are built on the first run (demo-data, xl314_bench_group) and
# kept under $XL314_BENCH_DIR with the PostgreSQL cluster; the script starts
# its own server on a free port (under taskset for two cores) and stops it.
#
# Environment:
#   XL314_BENCH_BUILD       build folder with xl314, bench/xl314_bench,
#                           bench/xl314_bench_group and the statement timer
#                           (default build-bench)
#   XL314_BENCH_DIR         stations, cluster and logs
#                           (default /tmp/xl314-command-bench)
#   XL314_BENCH_ROUNDS      rounds (default 3)
#   XL314_BENCH_TWO_CORES   the two cores, as taskset -c takes them (default 0,1)
#   XL314_BENCH_GENERATION  0: leave out the generation alone (default 1)
set -euo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/true_floor.sh
source "$root/bench/true_floor.sh"
build=${XL314_BENCH_BUILD:-$root/build-bench}
work=${XL314_BENCH_DIR:-/tmp/xl314-command-bench}
rounds=${XL314_BENCH_ROUNDS:-3}
two_cores=${XL314_BENCH_TWO_CORES:-0,1}
with_generation=${XL314_BENCH_GENERATION:-1}
xl314=$build/xl314
bench=$build/bench/xl314_bench
builder=$build/bench/xl314_bench_group
timer_library=$build/bench/libxl314_sqlite_statement_time.so

big=1000000
group_orders=100000
run_name=full
case "${1:-}" in
  "") ;;
  --quick)
    big=100000
    group_orders=10000
    run_name=quick
    ;;
  *)
    echo "usage: $0 [--quick]" >&2
    exit 2
    ;;
esac
sizes=(10000 100000)
[ "$big" = 100000 ] || sizes+=("$big")
history=${big}_h8
group_count=10
year=2003
month=05
stored=2003-04
host=(--year "$year" --month "$month")

for program in "$xl314" "$bench" "$builder" "$timer_library"; do
  [ -e "$program" ] || {
    echo "missing $program: build with -DXL314_BENCHMARKS=ON (targets xl314 xl314_bench xl314_bench_group xl314_sqlite_statement_time)" >&2
    exit 1
  }
done
for tool in sqlite3 psql taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
[ -x "$pg_bin/initdb" ] || { echo "PostgreSQL server programs not found (package postgresql)" >&2; exit 1; }

# Fails the whole run, with what the command said.
fail() {
  echo "command_bench: $*" >&2
  exit 1
}

mkdir -p "$work/sqlite" "$work/logs"
log=$work/logs
ticks=$(getconf CLK_TCK)
cpus=""
pin() {
  if [ -n "$cpus" ]; then taskset -c "$cpus" "$@"; else "$@"; fi
}
now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# --- The PostgreSQL server -------------------------------------------------

# initdb refuses to run as root: the cluster then belongs to the postgres user.
as_pg=()
[ "$(id -u)" -ne 0 ] || as_pg=(runuser -u postgres --)
if [ ! -d "$work/pgdata" ]; then
  chmod 755 "$work"
  [ "$(id -u)" -ne 0 ] || chown postgres "$work" "$log"
  "${as_pg[@]}" "$pg_bin/initdb" -D "$work/pgdata" -U postgres -A trust -E UTF8 --no-locale >"$log/initdb.log"
fi
[ "$(id -u)" -ne 0 ] || chown postgres "$log"
server_pid=""
server=""
stop_server() {
  [ -n "$server_pid" ] || return 0
  "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$work/pgdata" -m fast stop >/dev/null
  server_pid=""
}
trap 'stop_server || true' EXIT
# Starts the server on the cores of $cpus (all when empty), default settings.
start_server() {
  local port
  for _ in 1 2 3 4 5; do
    port=$((40000 + RANDOM % 20000))
    if pin "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$work/pgdata" -l "$log/server.log" -w -t 60 \
      -o "-p $port -k $work -c listen_addresses=127.0.0.1" start >/dev/null; then
      server_pid=$(head -n 1 "$work/pgdata/postmaster.pid")
      server="postgresql://postgres@127.0.0.1:$port"
      return 0
    fi
  done
  tail "$log/server.log" >&2
  fail "the PostgreSQL server did not start"
}
# The processor time of the server's processes so far, in clock ticks: the
# postmaster's own and that of its children it has reaped, and that of its
# live children (backends, parallel workers, background processes).
server_ticks() {
  local pid stat fields total=0
  for pid in "$server_pid" $(cat "/proc/$server_pid/task/$server_pid/children"); do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    read -r -a fields <<<"${stat##*) }"
    total=$((total + fields[11] + fields[12] + fields[13] + fields[14]))
  done
  echo "$total"
}
# The address of a schema in the stations' database, with more server
# settings for the session (as -c name=value) when given.
pg_address() {
  local options="-csearch_path%3D$1"
  [ -z "${2:-}" ] || options+="%20-c$2"
  echo "$server/stations?options=$options"
}

# --- The stations ----------------------------------------------------------

# A SQLite station file of demo-data, built under a temporary name.
build_sqlite_station() {
  local file=$1
  shift
  [ -e "$file" ] && return 0
  echo "building $file ..." >&2
  rm -f "$file.part"*
  local start
  start=$(now)
  "$@" >/dev/null
  [ ! -e "$file.part-wal" ] || fail "$file.part kept its write-ahead log"
  mv "$file.part" "$file"
  awk -v s="$start" -v e="$(now)" -v f="$file" 'BEGIN { printf "built %s in %.0f s\n", f, e - s }' >&2
}
sqlite_file() { echo "$work/sqlite/station-$1.sqlite"; }
group_file="$work/sqlite/group-${group_count}x${group_orders}.sqlite"
alone_file="$work/sqlite/alone-${group_orders}.sqlite"
unanalysed_file="$work/sqlite/unanalysed-$big.sqlite"
group_specs=()
for i in $(seq 1 "$group_count"); do group_specs+=("$(printf %02d "$i"):$group_orders:$(((i - 1) % 2))"); done

build_sqlite_stations() {
  local n file
  for n in "${sizes[@]}"; do
    file=$(sqlite_file "$n")
    build_sqlite_station "$file" "$xl314" demo-data --db "$file.part" "${host[@]}" --orders "$n"
  done
  file=$(sqlite_file "$history")
  build_sqlite_station "$file" "$xl314" demo-data --db "$file.part" "${host[@]}" --orders "$big" --history-years 8
  build_sqlite_station "$group_file" "$builder" "$group_file.part" "$year" "$month" "${group_specs[@]}"
  build_sqlite_station "$alone_file" "$builder" "$alone_file.part" "$year" "$month" "${group_specs[0]}"
  # The largest station as a file nobody analysed: a copy without the
  # planner's statistics.
  if [ ! -e "$unanalysed_file" ]; then
    local analysed
    analysed=$(sqlite_file "$big")
    [ "$(sqlite3 "$analysed" "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")" = 1 ] ||
      fail "$analysed has no statistics"
    cp "$analysed" "$unanalysed_file.part"
    sqlite3 "$unanalysed_file.part" "DROP TABLE sqlite_stat1; DROP TABLE IF EXISTS sqlite_stat4;"
    mv "$unanalysed_file.part" "$unanalysed_file"
  fi
}

# The PostgreSQL stations: one schema each in the database "stations",
# named as xl314_bench names its own (bench_N, bench_N_h8), so that it
# finds them.
pg_schema_ready() {
  [ "$(psql -X -q -At "$server/stations" -c \
    "SELECT count(*) FROM pg_tables WHERE schemaname = '$1' AND tablename = 'dxl013'")" = 1 ]
}
build_pg_station() {
  local schema=$1
  shift
  pg_schema_ready "$schema" && return 0
  echo "building $schema on PostgreSQL ..." >&2
  psql -X -q "$server/stations" -c "DROP SCHEMA IF EXISTS $schema CASCADE" -c "CREATE SCHEMA $schema"
  local start
  start=$(now)
  "$@" >/dev/null
  awk -v s="$start" -v e="$(now)" -v f="$schema" 'BEGIN { printf "built %s in %.0f s\n", f, e - s }' >&2
}
build_pg_stations() {
  [ "$(psql -X -q -At "$server/postgres" -c "SELECT count(*) FROM pg_database WHERE datname = 'stations'")" = 1 ] ||
    psql -X -q "$server/postgres" -c "CREATE DATABASE stations"
  local n
  for n in "${sizes[@]}" "$history"; do
    local extra=(--orders "${n%_h8}")
    [ "$n" = "${n%_h8}" ] || extra+=(--history-years 8)
    build_pg_station "bench_$n" "$xl314" demo-data --db "$(pg_address "bench_$n")" "${host[@]}" "${extra[@]}"
  done
  build_pg_station "group_${group_count}x${group_orders}" "$builder" \
    "$(pg_address "group_${group_count}x${group_orders}")" "$year" "$month" "${group_specs[@]}"
  build_pg_station "alone_${group_orders}" "$builder" "$(pg_address "alone_${group_orders}")" "$year" "$month" \
    "${group_specs[0]}"
}

# --- Floors ----------------------------------------------------------------

# statistics_bench's true floor for station 01: a count and a sum of one
# column over the station's rows of every table the generation reads; the
# line tables carry no station code and are read whole.
floor_sql=$work/floor.sql
{
  true_floor_lines
  true_floor_station 01
} >"$floor_sql"
# The true floor of the orders explain lists for ii_jd: a count and a sum
# of one column of the station's repair orders. The listed columns cost
# more to read; docs/benchmark.md gives the floor of every listed column.
orders_floor_sql=$work/orders_floor.sql
echo "SELECT count(*), sum(nhj) FROM dxl013 WHERE cgsh = '01';" >"$orders_floor_sql"

# --- Measuring -------------------------------------------------------------

# Runs a command as a whole process on the chosen cores, its output into
# $log/out, and sets wall (s), cpu (s: the process's and, on PostgreSQL, the
# server's) and rss (MB, the process's peak). Fails loudly when it fails.
wall="" cpu="" rss=""
measure() {
  local dialect=$1
  shift
  local before=0 after=0 start end
  [ "$dialect" = sqlite ] || before=$(server_ticks)
  start=$(now)
  pin /usr/bin/time -f "%U %S %M" -o "$log/time" "$@" >"$log/out" 2>"$log/err" ||
    fail "failed ($*): $(tail -n 5 "$log/err")"
  end=$(now)
  if [ "$dialect" != sqlite ]; then
    # The backends end after the client; their times reach the postmaster.
    sleep 0.2
    after=$(server_ticks)
  fi
  read -r wall cpu rss < <(awk -v s="$start" -v e="$end" -v b="$before" -v a="$after" -v t="$ticks" \
    '{ printf "%.4f %.4f %.1f\n", e - s, $1 + $2 + (a - b) / t, $3 / 1024 }' "$log/time")
}
# The floor of a station on one connection: sqlite3 or psql running the
# statements of a file.
measure_floor() {
  local dialect=$1 target=$2 sql=$3
  if [ "$dialect" = sqlite ]; then
    measure sqlite sqlite3 -batch "$target" ".read $sql"
  else
    measure postgres psql -X -q -At -v ON_ERROR_STOP=1 "$target" -f "$sql"
  fi
}
# The database argument of a station.
target() {
  local dialect=$1 station=$2
  if [ "$dialect" = sqlite ]; then
    case "$station" in
      group) echo "$group_file" ;;
      alone) echo "$alone_file" ;;
      unanalysed) echo "$unanalysed_file" ;;
      *) sqlite_file "$station" ;;
    esac
  else
    case "$station" in
      group) pg_address "group_${group_count}x${group_orders}" ;;
      alone) pg_address "alone_${group_orders}" ;;
      *) pg_address "bench_$station" ;;
    esac
  fi
}
generate() {
  local dialect=$1 station=$2
  measure "$dialect" "$xl314" generate --db "$(target "$dialect" "$station")" "${host[@]}" --json
  grep -q '"ii_fs": 1' "$log/out" || fail "generate on $station ($dialect) gave no generated report"
}

# Statement time of the last command, in seconds, and its statements: on
# PostgreSQL the durations that the server logged for it, on SQLite what the
# statement timer summed.
statements="" statement_time=""
log_offset=0
sum_statements() {
  if [ "$1" = sqlite ]; then
    read -r statement_time statements <"$log/statements"
  else
    read -r statement_time statements < <(tail -c +$((log_offset + 1)) "$log/server.log" |
      awk '/LOG:  duration: [0-9.]+ ms/ { for (i = 1; i < NF; ++i) if ($i == "duration:") ms += $(i + 1)
                                           if (/ (statement|execute [^:]*):/) ++n }
           END { printf "%.4f %d\n", ms / 1000, n }')
  fi
}
# Runs a command that reads no operational data with its statements timed.
measure_statements() {
  local dialect=$1
  shift
  if [ "$dialect" = sqlite ]; then
    rm -f "$log/statements"
    measure sqlite env XL314_STATEMENT_TIME_FILE="$log/statements" LD_PRELOAD="$timer_library" "$@"
    [ -s "$log/statements" ] || fail "the statement timer wrote nothing ($*)"
  else
    log_offset=$(stat -c %s "$log/server.log")
    measure postgres "$@"
  fi
  sum_statements "$dialect"
}

# Results: "config dialect key round value..." lines.
results=$work/results-$run_name.txt
record() { echo "$config $dialect $*" >>"$results"; }

run_dialect() {
  local round station db statement_db floor_wall floor_cpu analysed_wall alone_wall months rows
  # Each station read once before the first round, so that no round reads
  # from disk what the others find in memory (the server has just started).
  local warmed=("${sizes[@]}" "$history" alone group)
  [ "$dialect" != sqlite ] || warmed+=(unanalysed)
  for station in "${warmed[@]}"; do
    measure_floor "$dialect" "$(target "$dialect" "$station")" "$floor_sql"
  done
  local stations=("${sizes[@]}")
  [ "$dialect" != sqlite ] || stations+=(unanalysed)
  stations+=("$history")
  for round in $(seq 1 "$rounds"); do
    echo "  $config cores, $dialect, round $round of $rounds ..." >&2
    for station in "${stations[@]}"; do
      if [ "$station" = unanalysed ]; then
        # The same rows as the analysed file, whose floor is the true one:
        # without statistics the floor's own plans change too.
        generate "$dialect" "$station"
        record generate "$station" "$round" "$floor_wall" "$floor_cpu" "$wall" "$cpu" "$rss" "$analysed_wall"
        continue
      fi
      measure_floor "$dialect" "$(target "$dialect" "$station")" "$floor_sql"
      floor_wall=$wall
      floor_cpu=$cpu
      generate "$dialect" "$station"
      analysed_wall=$wall
      record generate "$station" "$round" "$floor_wall" "$floor_cpu" "$wall" "$cpu" "$rss"
    done
    if [ "$dialect" = sqlite ]; then
      # The damage check that a generation runs on a SQLite file once per
      # process, alone.
      measure sqlite "$xl314" check-db --db "$(target sqlite "$big")"
      record check - "$round" "$wall"
    fi
    generate "$dialect" alone
    alone_wall=$wall
    generate "$dialect" group
    record group - "$round" "$alone_wall" "$wall"

    # The commands that read no operational data, on the 8-year station,
    # which has every month before the report month stored.
    db=$(target "$dialect" "$history")
    statement_db=$db
    [ "$dialect" = sqlite ] || statement_db=$(pg_address "bench_$history" "log_min_duration_statement%3D0")
    measure_statements "$dialect" "$xl314" report --db "$statement_db" "${host[@]}" --period "$stored" --json
    grep -q '"contents": "stored"' "$log/out" || fail "report --period $stored showed no stored month"
    record show - "$round" "$statement_time" "$statements" "$wall"
    rm -rf "$work/upload"
    measure_statements "$dialect" "$xl314" upload --db "$statement_db" "${host[@]}" --period "$stored" \
      --upload-dir "$work/upload"
    [ -s "$(cat "$log/out")" ] || fail "upload wrote no file"
    record upload - "$round" "$statement_time" "$statements" "$wall"
    measure_statements "$dialect" "$xl314" trend --db "$statement_db" "${host[@]}" --figure labour_income --json
    months=$(grep -c '"stored": true' "$log/out" || true)
    [ "$months" -gt 0 ] || fail "trend found no stored month"
    record trend - "$round" "$statement_time" "$statements" "$wall" "$months"

    db=$(target "$dialect" "$big")
    measure_floor "$dialect" "$db" "$orders_floor_sql"
    floor_wall=$wall
    measure "$dialect" "$xl314" explain --db "$db" "${host[@]}" --period "$year-$month" --figure ii_jd --csv
    rows=$(($(wc -l <"$log/out") - 1))
    [ "$rows" -gt 0 ] || fail "explain listed no rows"
    record explain - "$round" "$floor_wall" "$wall" "$rss" "$rows"
  done
}

# The generation alone: xl314_bench's ratio of wf_get11 to the true floor,
# the median of three repetitions, each station in a process of its own.
run_generation() {
  [ "$with_generation" = 1 ] || return 0
  local n dialect_name
  for dialect_name in sqlite postgres; do
    for n in "${sizes[@]}" "$history"; do
      local size=${n/_h8/:8}
      pin env XL314_BENCH_DIR="$work/sqlite" XL314_BENCH_PG="$server/stations" XL314_BENCH_SIZES="$size" "$bench" \
        --benchmark_filter="^wf_get11/$dialect_name/$n/" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv >"$log/generation.csv" 2>"$log/err" ||
        fail "xl314_bench failed: $(tail -n 5 "$log/err")"
      local ratio
      ratio=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "\"ratio\"" || $i == "ratio") c = i }
                        /_median"/ && c { print $c }' "$log/generation.csv")
      [ -n "$ratio" ] || fail "xl314_bench gave no ratio for $dialect_name $n: $(cat "$log/generation.csv")"
      echo "$config $dialect_name generation $n - $ratio" >>"$results"
    done
  done
}

# --- The run ---------------------------------------------------------------

started=$(now)
build_sqlite_stations
: >"$results"
loads=()
start_server
build_pg_stations
stop_server
for config in 2 all; do
  cpus=""
  [ "$config" = all ] || cpus=$two_cores
  start_server
  load_before=$(cut -d' ' -f1 /proc/loadavg)
  for dialect in sqlite postgres; do run_dialect; done
  run_generation
  loads+=("$config cores: load $load_before to $(cut -d' ' -f1 /proc/loadavg)")
  stop_server
done

# --- The table -------------------------------------------------------------

# The median of field $5 of the matching results; the ratio fields are
# computed per round first.
values() { awk -v c="$1" -v d="$2" -v k="$3" -v s="$4" '$1 == c && $2 == d && $3 == k && $4 == s' "$results"; }
med() { values "$1" "$2" "$3" "$4" | awk "{ print $5 }" | median; }
# A ratio with its two times; a negative ratio stands for a floor below
# the clock's resolution.
ratio_cell() {
  awk -v r="$1" -v a="$2" -v b="$3" 'BEGIN {
    if (r < 0) printf "– (%.3f / %.3f s)", a, b; else printf "%.2f× (%.3f / %.3f s)", r, a, b
  }'
}
configs=(2 all)
dialects=(sqlite postgres)
header="| Measured (medians of $rounds) |"
rule="|---|"
for dialect in "${dialects[@]}"; do
  for config in "${configs[@]}"; do
    name=SQLite
    [ "$dialect" = sqlite ] || name=PostgreSQL
    [ "$config" = all ] && header+=" $name, all cores |" || header+=" $name, 2 cores |"
    rule+="---:|"
  done
done
row() {
  local producer=$2 line="| $1 |" config dialect
  shift 2
  for dialect in "${dialects[@]}"; do
    for config in "${configs[@]}"; do
      line+=" $("$producer" "$@") |"
    done
  done
  echo "$line"
}
# 1000000 as "1 000 000".
grouped() { sed ':a; s/\B[0-9]\{3\}\>/ &/; ta' <<<"$1"; }
label_of() {
  case "$1" in
    *_h8) echo "$(grouped "${1%_h8}") orders, 8 years" ;;
    unanalysed) echo "$(grouped "$big") orders, unanalysed file" ;;
    *) echo "$(grouped "$1") orders" ;;
  esac
}
have() { [ -n "$(values "$config" "$dialect" "$1" "$2")" ]; }
wall_ratio() {
  have generate "$1" || { echo –; return; }
  ratio_cell "$(med "$config" "$dialect" generate "$1" '$8 / $6')" \
    "$(med "$config" "$dialect" generate "$1" '$8')" "$(med "$config" "$dialect" generate "$1" '$6')"
}
cpu_ratio() {
  have generate "$1" || { echo –; return; }
  ratio_cell "$(med "$config" "$dialect" generate "$1" '($7 > 0) ? $9 / $7 : -1')" \
    "$(med "$config" "$dialect" generate "$1" '$9')" "$(med "$config" "$dialect" generate "$1" '$7')"
}
generation_ratio() {
  have generation "$1" || { echo –; return; }
  printf '%.2f×' "$(med "$config" "$dialect" generation "$1" '$6')"
}
unanalysed_change() {
  have generate unanalysed || { echo –; return; }
  printf '%+.0f %%' "$(med "$config" "$dialect" generate unanalysed '($8 / $11 - 1) * 100')"
}
group_ratio() {
  ratio_cell "$(med "$config" "$dialect" group - '$7 / $6')" "$(med "$config" "$dialect" group - '$7')" \
    "$(med "$config" "$dialect" group - '$6')"
}
statement_cell() {
  printf '%.1f ms (%d statements)' "$(med "$config" "$dialect" "$1" - '$6 * 1000')" \
    "$(med "$config" "$dialect" "$1" - '$7')"
}
wall_cell() { printf '%.3f s' "$(med "$config" "$dialect" "$1" - "\$$2")"; }
explain_ratio() {
  ratio_cell "$(med "$config" "$dialect" explain - '$7 / $6')" "$(med "$config" "$dialect" explain - '$7')" \
    "$(med "$config" "$dialect" explain - '$6')"
}
check_cell() {
  have check - || { echo –; return; }
  wall_cell check 6
}
explain_rss() { printf '%.0f MB' "$(med "$config" "$dialect" explain - '$8')"; }

print_table() {
echo "$header"
echo "$rule"
for station in "${sizes[@]}" unanalysed "$history"; do
  label=$(label_of "$station")
  row "$label: \`generate --json\` wall / floor's" wall_ratio "$station"
  row "$label: processor time / floor's" cpu_ratio "$station"
  [ "$station" = unanalysed ] || row "$label: the generation alone / floor (wf_get11)" generation_ratio "$station"
done
row "$(label_of unanalysed): \`generate\` against the analysed file's" unanalysed_change
row "\`check-db\`, $(label_of "$big") (SQLite's whole integrity check): wall" check_cell
row "$(grouped "$group_orders")-order station in a database of $group_count: \`generate\` / alone" group_ratio
stored_label="$(label_of "$history")"
row "showing a stored month (\`report --period $stored --json\`), $stored_label: statement time" statement_cell show
row "… wall" wall_cell show 8
row "\`upload --period $stored\`: statement time" statement_cell upload
row "… wall" wall_cell upload 8
stored_months=$(values 2 sqlite trend - | awk '{ print $9; exit }')
row "\`trend --figure labour_income --json\` ($stored_months stored months): statement time" statement_cell trend
row "… wall" wall_cell trend 8
rows_listed=$(values 2 sqlite explain - | awk '{ print $9; exit }')
row "\`explain --figure ii_jd --csv\`, $(label_of "$big") ($rows_listed rows): wall / the orders' true floor" explain_ratio
row "… peak resident size" explain_rss
echo
echo "2 cores: taskset -c $two_cores for the program, the floor and the server; all: $(nproc) cores."
for line in "${loads[@]}"; do echo "$line"; done
awk -v s="$started" -v e="$(now)" 'BEGIN { printf "run took %.0f s\n", e - s }'
}
echo
print_table | tee "$work/table-$run_name.md"
