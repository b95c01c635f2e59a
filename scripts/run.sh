#!/usr/bin/env bash
# Builds the program xl314 (not its tests) and starts it. Without --db it
# opens the embedded demo database, which it creates with demo data on first
# run. Every argument goes to the program (see README for the options). The
# build's output goes to build/run-build.log; only a failed build shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/run-build.log
echo "正在构建 xl314 (首次构建需要几分钟)..."
if ! TARGET=xl314 bash scripts/build.sh >"$log" 2>&1; then
  echo "构建失败，日志 $log 的末尾：" >&2
  tail -n 30 "$log" >&2
  exit 1
fi
exec build/xl314 "$@"
