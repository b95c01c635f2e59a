#!/usr/bin/env bash
# Builds xl314 and starts it. Without --db it opens the embedded demo
# database, which it creates with demo data on first run. Every argument
# goes to the program (see README for the options).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/xl314 "$@"
