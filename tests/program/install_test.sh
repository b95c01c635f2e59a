#!/usr/bin/env bash
# cmake --install into a temporary prefix: the program, its desktop entry,
# icon, manual page and AppStream metadata land where a desktop looks for
# them, and the installed program runs. The Debian package built by cpack
# passes lintian, and the program names the driver's package when the
# PostgreSQL driver is missing.
# Usage: install_test.sh BUILD-FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
unset DISPLAY WAYLAND_DISPLAY
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/system
xl314=$prefix/bin/xl314
fail() { echo "FAILED: $*"; exit 1; }

version=$("$xl314" --version)
[[ $version =~ ^xl314\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version said '$version'"
desktop=$prefix/share/applications/xl314.desktop
grep -qx 'Name=售后服务月报' "$desktop" || fail "$desktop lacks Name=售后服务月报"
grep -qx 'Exec=xl314' "$desktop" || fail "$desktop does not start xl314"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon"
desktop-file-validate "$desktop"

# The manual page has a section for every command of `xl314 help` and names
# every option of each command's --help there or among the options all
# commands share; man renders it without a warning.
page=$prefix/share/man/man1/xl314.1.gz
[ -s "$page" ] || fail "no manual page $page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$work/man.txt") || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man warns: $warnings"
commands=$("$xl314" help | sed -n '/^命令：$/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "xl314 help lists no commands"
shared=$(sed -n '/^共有的选项$/,/^[^ 共]/p' "$work/man.txt")
for command in $commands; do
  section=$(sed -n "/^   xl314 $command\$/,/^   xl314 [a-z-]*\$\|^[^ ]/p" "$work/man.txt")
  [ -n "$section" ] || fail "the manual page has no section for xl314 $command"
  for option in $("$xl314" "$command" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
    grep -qE -- "^       (-[a-z], )?$option( |\$)" <<<"$section$shared" || fail "the manual page's xl314 $command lacks $option"
  done
done
for part in 设置文件 环境变量 退出状态; do
  grep -q "^$part" "$work/man.txt" || fail "the manual page has no section $part"
done

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.txt" ||
  fail "appstreamcli: $(cat "$work/appstream.txt")"
! grep -E '^[EW]:' "$work/appstream.txt" || fail "appstreamcli validate --pedantic warns"

# The package: nothing above an informational note from lintian, the
# program stripped with its symbols in the -dbgsym package, the PostgreSQL
# driver recommended only.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/xl314_*.deb)
ls "$work"/package/xl314-dbgsym_*.d*deb >/dev/null || fail "no xl314-dbgsym package"
lintian --pedantic --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
  fail "lintian --pedantic: $(cat "$work/lintian.txt")"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "the package does not depend on Qt's translations"
! dpkg-deb -f "$deb" Depends | grep -q 'libqt6sql6-psql' || fail "the package requires the PostgreSQL driver"
dpkg-deb -f "$deb" Recommends | grep -q 'libqt6sql6-psql' || fail "the package does not recommend the PostgreSQL driver"

# Without Qt's plugins the PostgreSQL driver is missing: a PostgreSQL
# address names the package to install.
printf '[Paths]\nPlugins=%s\n' "$work/no-plugins" >"$prefix/bin/qt.conf"
if "$xl314" report --text --db 'postgresql://nobody@127.0.0.1:1/none' --period 2026-01 >"$work/out" 2>"$work/err"; then
  fail "a report without the PostgreSQL driver succeeded"
fi
grep -q '请安装软件包 libqt6sql6-psql' "$work/err" || fail "without the driver xl314 said: $(cat "$work/err")"
echo "installed and ran: $version"
