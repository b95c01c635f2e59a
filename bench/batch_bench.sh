#!/usr/bin/env bash
# Times a dealer group's batch run on PostgreSQL: `xl314 batch --generate`,
# alone and with --save --upload, at each number of jobs, against the sum of
# the stations' true floors; then one small station's generation in the
# group's database against the same station alone. Prints one table.
#
# The server is this script's own: a cluster under $XL314_BENCH_DIR that is
# kept between runs with its databases (built on the first run), started on
# a free port at the start and stopped at the end.
#
# Environment:
#   XL314_BENCH_BUILD     build folder holding xl314 and bench/xl314_bench_group
#                         (default build-bench)
#   XL314_BENCH_DIR       the cluster, upload folders and logs
#                         (default /tmp/xl314-batch-bench)
#   XL314_BENCH_CPUS      cores for the server and the program, as taskset -c
#                         takes them (default: all)
#   XL314_BENCH_JOBS      the numbers of jobs (default "1 2 4 8")
#   XL314_BENCH_ROUNDS    rounds; each figure is the median (default 3)
#   XL314_BENCH_STATIONS  stations of the group (default 20)
#   XL314_BENCH_ORDERS    repair orders of each station (default 100000)
#   XL314_BENCH_SMALL     repair orders of the small station (default 10000)
set -euo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/true_floor.sh
source "$root/bench/true_floor.sh"
build=${XL314_BENCH_BUILD:-$root/build-bench}
xl314=$build/xl314
builder=$build/bench/xl314_bench_group
work=${XL314_BENCH_DIR:-/tmp/xl314-batch-bench}
cpus=${XL314_BENCH_CPUS:-}
jobs_list=${XL314_BENCH_JOBS:-1 2 4 8}
rounds=${XL314_BENCH_ROUNDS:-3}
count=${XL314_BENCH_STATIONS:-20}
orders=${XL314_BENCH_ORDERS:-100000}
small_orders=${XL314_BENCH_SMALL:-10000}
year=2003
month=05

for program in "$xl314" "$builder"; do
  [ -x "$program" ] || { echo "missing $program: build with -DXL314_BENCHMARKS=ON" >&2; exit 1; }
done
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
[ -x "$pg_bin/initdb" ] || { echo "PostgreSQL server programs not found (package postgresql)" >&2; exit 1; }

# Pinned to the chosen cores, when there are any.
pin() {
  if [ -n "$cpus" ]; then taskset -c "$cpus" "$@"; else "$@"; fi
}
# initdb refuses to run as root: the cluster then belongs to the postgres user.
as_pg=()
[ "$(id -u)" -ne 0 ] || as_pg=(runuser -u postgres --)

mkdir -p "$work"
if [ ! -d "$work/data" ]; then
  chmod 755 "$work"
  [ "$(id -u)" -ne 0 ] || chown postgres "$work"
  "${as_pg[@]}" "$pg_bin/initdb" -D "$work/data" -U postgres -A trust -E UTF8 --no-locale >"$work/initdb.log"
fi
server_pid=""
stop_server() {
  [ -z "$server_pid" ] || "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$work/data" -m fast stop >/dev/null 2>&1 || true
}
trap stop_server EXIT
for _ in 1 2 3 4 5; do
  port=$((40000 + RANDOM % 20000))
  if pin "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w -t 60 \
    -o "-p $port -k $work -c listen_addresses=127.0.0.1" start >/dev/null; then
    server_pid=$(head -n 1 "$work/data/postmaster.pid")
    break
  fi
done
[ -n "$server_pid" ] || { tail "$work/server.log" >&2; exit 1; }
server="postgresql://postgres@127.0.0.1:$port"
sql() { psql -X -q -At "$server/$1" -c "$2"; }

# The group: stations 01…N of $orders orders each, the report types
# alternating, and beside them the small station, alone in a database of
# its own as well.
codes=()
for i in $(seq 1 "$count"); do codes+=("$(printf %02d "$i")"); done
small=$(printf %02d $((count + 1)))
group_specs=()
for i in "${!codes[@]}"; do group_specs+=("${codes[$i]}:$orders:$((i % 2))"); done
small_spec="$small:$small_orders:0"
group_db="group_${count}x${orders}"
alone_db="alone_${small_orders}"
ensure_database() {
  local name=$1
  shift
  if [ "$(sql postgres "SELECT count(*) FROM pg_database WHERE datname = '$name'")" = 1 ] &&
    [ "$(sql "$name" "SELECT count(*) FROM pg_tables WHERE tablename = 'dxl013'")" = 1 ]; then
    return
  fi
  sql postgres "DROP DATABASE IF EXISTS $name"
  sql postgres "CREATE DATABASE $name"
  echo "building $name ..." >&2
  "$builder" "$server/$name" "$year" "$month" "$@"
}
ensure_database "$group_db" "${group_specs[@]}" "$small_spec"
ensure_database "$alone_db" "$small_spec"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# The sum of the stations' true floors, in seconds, on one connection: a
# count and a sum of one column over each station's rows of every table the
# generation reads. The work items, sales lines and issue lines carry no
# station code; their rows are the sum of the stations' rows, read whole
# once.
floor_sql="$work/floor.sql"
{
  echo '\timing on'
  true_floor_lines
  for code in "${codes[@]}"; do true_floor_station "$code"; done
} >"$floor_sql"
floor_seconds() {
  pin psql -X -q -At "$server/$group_db" -f "$floor_sql" |
    awk '/^Time:/ { ms += $2 } END { printf "%.3f", ms / 1000 }'
}

# One batch run; prints "wall connections max_rss_kb". The connections are
# the most that pg_stat_activity showed for the group's database, sampled
# every 50 ms from a session on another database.
station_list=$(IFS=,; echo "${codes[*]}")
batch_run() {
  local jobs=$1 mode=$2 expected=generated
  local upload="$work/upload"
  local extra=(--generate)
  rm -rf "$upload" "$work/batch-$year$month.log"
  if [ "$mode" = upload ]; then
    extra+=(--save --upload)
    expected=uploaded
  fi
  echo "SELECT count(*) FROM pg_stat_activity WHERE datname = '$group_db' AND backend_type = 'client backend' \\watch 0.05" |
    psql -X -q -At "$server/postgres" >"$work/connections.txt" 2>/dev/null &
  local sampler=$!
  sleep 0.2
  local start end
  start=$(now)
  if ! pin /usr/bin/time -v -o "$work/time.txt" "$xl314" batch --db "$server/$group_db" --year "$year" \
    --month "$month" --period "$year-$month" --upload-dir "$upload" --stations "$station_list" --jobs "$jobs" \
    --json "${extra[@]}" >"$work/summary.json" 2>"$work/batch.err"; then
    kill "$sampler"
    echo "the batch failed (jobs $jobs, $mode):" >&2
    cat "$work/batch.err" "$work/summary.json" >&2
    exit 1
  fi
  end=$(now)
  kill "$sampler"
  wait "$sampler" 2>/dev/null || true
  local states
  states=$(grep -c "\"state\": \"$expected\"" "$work/summary.json" || true)
  if [ "$states" != "$count" ]; then
    echo "only $states of $count stations $expected (jobs $jobs, $mode):" >&2
    cat "$work/summary.json" >&2
    exit 1
  fi
  if [ "$mode" = upload ] && [ "$(ls "$upload" | wc -l)" != "$count" ]; then
    echo "not $count upload files (jobs $jobs)" >&2
    exit 1
  fi
  echo "$(elapsed "$start" "$end") $(sort -n "$work/connections.txt" | tail -n 1)" \
    "$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")"
}

# One station's whole `report --generate`, in seconds.
report_run() {
  local start end
  start=$(now)
  pin "$xl314" report --db "$server/$1" --station "$small" --year "$year" --month "$month" --period "$year-$month" \
    --generate --json >/dev/null
  end=$(now)
  elapsed "$start" "$end"
}

results="$work/results.txt"
: >"$results"
for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds ..." >&2
  measured=$(floor_seconds)
  echo "floor - $measured" >>"$results"
  for jobs in $jobs_list; do
    for mode in generate upload; do
      measured=$(batch_run "$jobs" "$mode")
      echo "$mode $jobs $measured" >>"$results"
    done
  done
  measured=$(report_run "$group_db")
  echo "small group $measured" >>"$results"
  measured=$(report_run "$alone_db")
  echo "small alone $measured" >>"$results"
done

# Medians of the rounds.
field() { awk -v k="$1" -v j="$2" -v f="$3" '$1 == k && $2 == j { print $f }' "$results" | median; }
floor=$(field floor - 3)
echo
echo "$count stations x $orders orders on PostgreSQL, cores: ${cpus:-all}; medians of $rounds rounds"
echo "sum of the stations' true floors: $floor s"
printf '%-20s %5s %9s %11s %9s %12s %6s %12s %8s\n' run jobs wall_s stations/s speed-up floor/jobs_s ratio connections rss_mb
for mode in generate upload; do
  base=$(field "$mode" 1 3)
  for jobs in $jobs_list; do
    wall=$(field "$mode" "$jobs" 3)
    awk -v m="$mode" -v j="$jobs" -v w="$wall" -v b="$base" -v f="$floor" -v n="$count" \
      -v c="$(field "$mode" "$jobs" 4)" -v r="$(field "$mode" "$jobs" 5)" 'BEGIN {
        name = (m == "upload") ? "generate+save+upload" : "generate"
        printf "%-20s %5d %9.2f %11.2f %9.2f %12.2f %6.2f %12d %8.0f\n", name, j, w, n / w, b / w, f / j, w / (f / j), c, r / 1024
      }'
  done
done
group=$(field small group 3)
alone=$(field small alone 3)
awk -v g="$group" -v a="$alone" -v s="$small" -v n="$small_orders" 'BEGIN {
  printf "station %s (%d orders), report --generate: %.3f s in the group, %.3f s alone, %.2fx\n", s, n, g, a, g / a
}'
