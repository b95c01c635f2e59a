#!/usr/bin/env bash
# The program as a script or a user at a terminal meets it: without a
# display, help and version on standard output, Chinese usage errors, no
# run on a database nobody named, and a notice that prints no report.
# Usage: command_line_test.sh PATH/TO/xl314
set -uo pipefail
xl314=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/system
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
failures=0

# expect CODE STDOUT-PATTERN STDERR-PATTERN -- ARGS: the exit code, and
# grep -E patterns that standard output and standard error must match
# ("" for must be empty).
expect() {
  local code=$1 out=$2 err=$3
  shift 4
  "$xl314" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  local ok=1
  [ "$got" -eq "$code" ] || ok=0
  if [ -z "$out" ]; then [ ! -s "$work/out" ] || ok=0; else grep -qE -- "$out" "$work/out" || ok=0; fi
  if [ -z "$err" ]; then [ ! -s "$work/err" ] || ok=0; else grep -qE -- "$err" "$work/err" || ok=0; fi
  if [ "$ok" -eq 0 ]; then
    echo "FAILED: xl314 $* (exit $got, expected $code)"
    sed 's/^/  stdout: /' "$work/out" | head -5
    sed 's/^/  stderr: /' "$work/err" | head -5
    failures=$((failures + 1))
  fi
}

expect 0 '^用法：xl314 \[命令\]' '' -- help
expect 0 '^用法：xl314 \[命令\]' '' -- --help
expect 0 '^xl314 [0-9]+\.[0-9]+\.[0-9]+$' '' -- --version
expect 0 '^用法：xl314 \[选项\]' '' -- gui --help
expect 0 '^用法：xl314 screenshot \[选项\]' '' -- screenshot --help
expect 0 '--period <YYYY-MM>' '' -- report --help
expect 0 '^用法：xl314 export \[选项\]' '' -- export --help
expect 2 '' '^xl314 report: 未知选项：--perod$' -- report --perod 2026-12 --text
expect 2 '' '^xl314 report: 选项缺少值：--period$' -- report --period
expect 2 '' '未知命令：reprot' -- reprot
for command in "generate --json" "report --period 2026-11 --text" "screenshot --period 2026-11 --page 2 --out $work/x.png" \
  "upload --period 2026-11" "export --period 2026-11 --format csv --out $work/x.csv"; do
  # shellcheck disable=SC2086
  expect 2 '' '未指定数据库：--db 或设置 database=$' -- $command
done
[ ! -e "$work/data" ] || { echo "FAILED: a run without a database created $work/data"; failures=$((failures + 1)); }
expect 1 '' '没有图形显示' -- gui

db=$work/station.sqlite
expect 0 '演示数据已写入' '' -- demo-data --db "$db" --year 2026 --month 12 --orders 200
expect 1 '' '尚未生成月报！' -- report --db "$db" --year 2026 --month 12 --period 2020-01 --text
expect 0 '^服务站 01　2026年11月　月报类型 Kestra　已存月报' '只能生成当前月份 \(2026年12月\)' -- \
  report --db "$db" --year 2026 --month 12 --period 2026-11 --generate --text
# The window's questions are answered silently; --verbose tells them, --quiet
# also keeps the notes back.
expect 0 '"contents": "generated-unsaved"' '' -- \
  report --db "$db" --year 2026 --month 12 --period 2026-12 --generate --json
expect 0 '"contents": "generated-unsaved"' '^提示: 重新生成月报吗\? \[是/否\] 是$' -- \
  report --db "$db" --year 2026 --month 12 --period 2026-12 --generate --json --verbose
expect 0 '^服务站 01　2026年11月' '' -- report --db "$db" --year 2026 --month 12 --period 2026-11 --generate --text --quiet
expect 2 '' '--quiet 与 --verbose 只能给出其一' -- report --db "$db" --period 2026-11 --text --quiet --verbose
expect 2 '' '未知的录入字段：--set "nzz"' -- report --db "$db" --period 2026-12 --generate --set nzz=1 --text
expect 2 '' '未知的录入字段：--set "nscxgsc"' -- report --db "$db" --period 2026-12 --generate --set nscxgsc=1 --text
expect 1 '' '字段 nscxcby 不接受录入值 "abc"' -- \
  report --db "$db" --year 2026 --month 12 --period 2026-12 --generate --set nscxcby=abc --text
expect 0 '01_202611\.txt$' '' -- upload --db "$db" --year 2026 --month 12 --period 2026-11 --upload-dir "$work/quiet-up"
expect 0 '01_202611\.txt$' '^已生成上载文件：' -- upload --db "$db" --year 2026 --month 12 --period 2026-11 \
  --upload-dir "$work/quiet-up" --verbose
expect 0 '"name": "ii_jd"' '' -- explain --db "$db" --year 2026 --month 12 --list --json
expect 0 '^没有待核对的数字。$' '' -- review --db "$db" --year 2026 --month 12 --period 2026-11 --text
expect 3 '"column": "nscxcby"' '重新生成月报吗' -- \
  review --db "$db" --year 2026 --month 12 --period 2026-12 --generate --set nscxcby=9999 --json --verbose
expect 2 '' '--json 和 --text 只能给出一个' -- review --db "$db" --period 2026-11 --json --text
expect 0 '' '' -- screenshot --db "$db" --year 2026 --month 12 --period 2026-11 --page 7 --out "$work/p7.png"
[ -s "$work/p7.png" ] || { echo "FAILED: no picture of page 7"; failures=$((failures + 1)); }
expect 0 '' '' -- export --db "$db" --year 2026 --month 12 --period 2026-11 --format pdf --out "$work/report.pdf"
[ -s "$work/report.pdf" ] || { echo "FAILED: no PDF"; failures=$((failures + 1)); }
expect 0 '' '' -- export --db "$db" --year 2026 --month 12 --period 2026-11 --format pdf --pdfa --out "$work/archive.pdf"
grep -q '<pdfaid:part>1</pdfaid:part>' "$work/archive.pdf" || { echo "FAILED: no PDF/A"; failures=$((failures + 1)); }
expect 2 '' '--pdfa 只用于 --format pdf' -- export --db "$db" --period 2026-11 --format csv --pdfa --out "$work/x.csv"
expect 0 '^ii_jd	10 月维修台次 机电$' '' -- explain --db "$db" --list
expect 0 '^合计	[0-9]+$' '' -- explain --db "$db" --year 2026 --month 12 --period 2026-12 --figure ii_jd
expect 0 '^合计,,,,,,,,[0-9.]+' '' -- explain --db "$db" --year 2026 --month 12 --period 2026-12 --figure id_gssrc --csv
expect 0 '^id_dhcs	50 备件订货次数$' '' -- explain --db "$db" --list
expect 0 '^销售单号	付款日期	' '' -- explain --db "$db" --year 2026 --month 12 --period 2026-12 --figure id_bjlse
expect 0 '^合计,[0-9]+' '' -- explain --db "$db" --year 2026 --month 12 --period 2026-12 --figure id_kcpz --csv
expect 2 '' '未知的数字：--figure "ii_zz"' -- explain --db "$db" --year 2026 --month 12 --period 2026-12 --figure ii_zz
expect 1 '' '2026-11 是存储的月报' -- explain --db "$db" --year 2026 --month 12 --period 2026-11 --figure ii_jd
expect 1 '' '没有 2020-01 的月报' -- explain --db "$db" --year 2026 --month 12 --period 2020-01 --figure ii_jd
expect 0 '"month": "2026-11"' '' -- trend --db "$db" --year 2026 --figure labour_income --json
expect 2 '' '未知的指标：--figure "income"' -- trend --db "$db" --year 2026 --figure income --json
expect 1 '' '2019 年和 2020 年没有存储的月报' -- trend --db "$db" --year 2020 --figure labour_income --png "$work/t.png"
[ ! -e "$work/t.png" ] || { echo "FAILED: a trend without records wrote a picture"; failures=$((failures + 1)); }
expect 0 '' '' -- trend --db "$db" --year 2026 --figure profit_1 --png "$work/trend.png"
[ -s "$work/trend.png" ] || { echo "FAILED: no trend picture"; failures=$((failures + 1)); }

# Options and values are taken whole: a final line feed, a blank or another
# digit does not pass, and the message shows the control character escaped.
while IFS='|' read -r code pattern value; do
  value=$(printf '%bx' "$value") && value=${value%x}
  expect "$code" '' "$pattern" -- report --db "$db" --year 2026 --month 12 --period "$value" --text
done <<'CASES'
2|--period "2026-12\\x0a"|2026-12\n
2|--period " 2026-12"| 2026-12
2|--period "2026-12x"|2026-12x
2|--period "٢٠٢٦-12"|٢٠٢٦-12
2|--period "2026-12\\x1b\[2J"|2026-12\033[2J
CASES
while IFS='|' read -r code pattern option value; do
  value=$(printf '%bx' "$value") && value=${value%x}
  expect "$code" '' "$pattern" -- screenshot --db "$db" --year 2026 --month 12 --period 2026-11 "$option" "$value" --out "$work/s.png"
done <<'CASES'
2|--page "2\\x0a"|--page|2\n
2|--page " 2"|--page| 2
2|--page "\+2"|--page|+2
CASES
expect 2 '' '^xl314 demo-data: --orders 的值无效："5\\x0a"$' -- demo-data --db "$work/other.sqlite" --orders $'5\n'
[ ! -e "$work/other.sqlite" ] || { echo "FAILED: a refused demo-data created its file"; failures=$((failures + 1)); }
# A malformed value of an option is a usage error naming the option.
expect 2 '' '^xl314 report: 选项值无效：--station "01\\x0a"$' -- report --db "$db" --station $'01\n' --year 2026 --month 12 --period 2026-12 --text
expect 2 '' '^xl314 report: 选项值无效：--tax-rate "abc"$' -- report --db "$db" --tax-rate abc --period 2026-12 --text
expect 2 '' '^xl314 export: 选项值无效：--year "20x6"$' -- export --db "$db" --year 20x6 --period 2026-12 --format csv --out "$work/x.csv"
expect 1 '' '^xl314 report: 数据库地址中不能含有密码' -- report --db 'postgresql://u:secret@[bad/db' --period 2026-12 --text
expect 1 '' '^xl314 report: 数据库地址无效：.*"postgresql://u@\[bad/db"' -- \
  report --db 'postgresql://u@[bad/db' --period 2026-12 --text
grep -q secret "$work/err" && { echo "FAILED: the malformed address showed its password"; failures=$((failures + 1)); }
# A generation and save of another month than the current one is refused
# before anything is read or written.
expect 1 '' '^xl314 report: 只能生成当前月份的月报，未保存$' -- \
  report --db "$db" --year 2026 --month 12 --period 2026-1 --generate --save --text

# A damaged file: the index of the settled orders misses an order whose
# settlement date changed while SQLite did not know of the index, so that a
# lookup by it misses the order. No command reports from the file.
damaged=$work/damaged.sqlite
"$xl314" demo-data --db "$damaged" --year 2026 --month 12 --orders 200 >/dev/null
# Runs the update `change` of `table`'s first row while SQLite does not know
# of the table's `index`, which then misses the row's new values.
damage_index() {
  local index=$1 table=$2 change=$3 root definition
  root=$(sqlite3 "$damaged" "SELECT rootpage FROM sqlite_schema WHERE name = '$index'")
  definition=$(sqlite3 "$damaged" "SELECT sql FROM sqlite_schema WHERE name = '$index'")
  sqlite3 "$damaged" "PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE name = '$index';"
  sqlite3 "$damaged" "UPDATE $table SET $change WHERE rowid = (SELECT min(rowid) FROM $table)"
  sqlite3 "$damaged" "PRAGMA writable_schema = ON;
    INSERT INTO sqlite_schema VALUES ('index', '$index', '$table', $root, '$definition');"
}
index=dxl013_station_settled
damage_index "$index" dxl013 "djsrq = '2026-12-30 10:00:00'"
found="数据库文件已损坏：row [0-9]+ missing from index $index"
expect 0 '^未发现损坏' '' -- check-db --db "$db"
expect 1 '' "表 dxl013：row [0-9]+ missing from index $index" -- check-db --db "$damaged"
expect 1 '' "$found" -- generate --db "$damaged" --year 2026 --month 12 --json
expect 1 '' "$found" -- report --db "$damaged" --year 2026 --month 12 --period 2026-12 --generate --save --text
# A stored report's save and upload read and write its own tables only:
# the orders' damage leaves them as they are, theirs stops both.
expect 0 '_202611.txt$' '' -- upload --db "$damaged" --year 2026 --month 12 --period 2026-11 --upload-dir "$work/up"
index=dxl024_station_group
damage_index "$index" dxl024 "cybcx = 'Z'"
found="数据库文件已损坏：row [0-9]+ missing from index $index"
expect 1 '' "$found" -- report --db "$damaged" --year 2026 --month 12 --period 2026-11 --save --text
rm -rf "$work/up"
expect 1 '' "$found" -- upload --db "$damaged" --year 2026 --month 12 --period 2026-11 --upload-dir "$work/up"
[ ! -e "$work/up" ] || { echo "FAILED: a damaged report was uploaded"; failures=$((failures + 1)); }
# A station code the database knows nothing of is refused, unless allowed.
expect 1 '' '^xl314 generate: 服务站 99 在数据库中没有站点档案$' -- generate --db "$db" --station 99 --json
expect 0 '"ii_bs"' '服务站 99 没有 2026 年 12 月的月报记录' -- \
  generate --db "$db" --year 2026 --month 12 --station 99 --allow-empty-station --json

# Settings in layers, each over the one before: the system's file, the
# user's, --settings, the command line; 'settings' says what set each value.
mkdir -p "$work/system/xl314" "$work/config/xl314"
printf '[host]\nstation=05\ntitle=系统的标题\n' >"$work/system/xl314/xl314.ini"
printf '[host]\nstation=06\n' >"$work/config/xl314/xl314.ini"
printf '[host]\narea=华东区\n' >"$work/named.ini"
expect 0 "^  station +\= 06　（用户设置文件 $work/config/xl314/xl314.ini）$" '' -- settings
expect 0 "^  title +\= 系统的标题　（系统设置文件 $work/system/xl314/xl314.ini）$" '' -- settings
expect 0 '^  tax_rate +\= 13　（默认值）$' '' -- settings
expect 0 "^  area +\= 华东区　（--settings 文件 $work/named.ini）$" '' -- settings --settings "$work/named.ini"
expect 0 '^  station +\= 09　（命令行 --station）$' '' -- settings --station 09
printf '[host]\nstation=05\nstation=06\n' >"$work/config/xl314/xl314.ini"
expect 1 '' "第 3 行：设置项 station 重复" -- settings
printf '[host]\nti\atle=x\n' >"$work/config/xl314/xl314.ini"
expect 1 '' '未知的设置项 ti\\x07tle' -- settings
grep -q $'\a' "$work/err" && { echo "FAILED: a control character reached the terminal"; failures=$((failures + 1)); }
rm -r "$work/system" "$work/config" "$work/named.ini"

# Without HOME (cron, systemd, env -i) nothing falls back to a folder under
# the root: a run that names its database works, the upload says it has no
# folder to write into.
env -i "$xl314" report --db "$db" --year 2026 --month 12 --period 2026-11 --text >"$work/out" 2>"$work/err" ||
  { echo "FAILED: report without HOME"; sed 's/^/  stderr: /' "$work/err" | head -5; failures=$((failures + 1)); }
env -i "$xl314" upload --db "$db" --year 2026 --month 12 --period 2026-11 >"$work/out" 2>"$work/err"
[ $? -eq 1 ] && grep -q '没有用户目录' "$work/err" ||
  { echo "FAILED: upload without HOME"; sed 's/^/  stderr: /' "$work/err" | head -5; failures=$((failures + 1)); }
env -i "$xl314" upload --db "$db" --year 2026 --month 12 --period 2026-11 --upload-dir "$work/up" >"$work/out" 2>"$work/err" &&
  [ -s "$(cat "$work/out")" ] || { echo "FAILED: upload without HOME into --upload-dir"; failures=$((failures + 1)); }

# The data dictionary in docs/ is what the program's declarations print.
dictionary=$(dirname "$0")/../../docs/data-dictionary.md
"$xl314" data-dictionary >"$work/dictionary.md" && cmp -s "$work/dictionary.md" "$dictionary" ||
  { echo "FAILED: $dictionary differs from 'xl314 data-dictionary' (write it anew from that)"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all command line checks passed"
exit $((failures > 0))
