#!/usr/bin/env bash
# cmake --install into a temporary prefix: the program, its desktop entry
# and its icon land where a desktop looks for them, and the installed
# program runs.
# Usage: install_test.sh BUILD-FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
unset DISPLAY WAYLAND_DISPLAY
version=$("$prefix/bin/xl314" --version)
[[ $version =~ ^xl314\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAILED: --version said '$version'"; exit 1; }
desktop=$prefix/share/applications/xl314.desktop
grep -qx 'Name=售后服务月报' "$desktop" || { echo "FAILED: $desktop lacks Name=售后服务月报"; exit 1; }
grep -qx 'Exec=xl314' "$desktop" || { echo "FAILED: $desktop does not start xl314"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || { echo "FAILED: no icon $icon"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
echo "installed and ran: $version"
