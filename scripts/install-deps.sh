#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing xl314 needs.
# Quick when everything is already there: it only calls apt-get for what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config dpkg-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev
  libboost-dev libdouble-conversion-dev
  libgtest-dev libgmock-dev libbenchmark-dev time
  postgresql
  fonts-wqy-zenhei
  libxlsxwriter-dev poppler-utils unzip sqlite3
  xvfb xauth
  libqt6svg6 qt6-translations-l10n
  lintian appstream man-db desktop-file-utils
  clang clang-tidy clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "xl314 needs these Debian packages, which are not installed:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them as root:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
