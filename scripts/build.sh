#!/usr/bin/env bash
# Configures and builds xl314 (and its tests) into build/; TARGET=xl314
# builds the program only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build build --parallel "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
