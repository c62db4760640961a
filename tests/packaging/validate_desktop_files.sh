#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the desktop component of a build into a scratch root and validates
# what lands there: each desktop entry with desktop-file-validate (without
# even a hint), each metainfo file with appstreamcli and for its licence, and
# the tree as a whole (appstreamcli validate-tree also finds each component's
# desktop entry and icon). The entry's launcher must be installed where its
# Exec line says.
#
#   validate_desktop_files.sh BUILD_DIR PREFIX APP_ID...
# Exits 77 (skipped) when desktop-file-validate or appstreamcli is missing.
set -eu

build=$1
prefix=$2
shift 2

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT INT TERM
DESTDIR=$root cmake --install "$build" --component desktop >/dev/null
tree=$root$prefix

status=0
fail() { echo "FAIL: $*"; status=1; }

for id in "$@"; do
    entry=$tree/share/applications/$id.desktop
    metainfo=$tree/share/metainfo/$id.metainfo.xml
    icon=$tree/share/icons/hicolor/scalable/apps/$id.svg
    for f in "$entry" "$metainfo" "$icon"; do
        [ -f "$f" ] || fail "not installed: ${f#$root}"
    done
    [ -f "$entry" ] || continue

    # Hints too: two main categories put a program twice into some menus.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $id.desktop"
    [ -z "$report" ] || fail "desktop-file-validate: $report"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
        || fail "$id.metainfo.xml names no project licence GPL-3.0-or-later"
    appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate: $id.metainfo.xml"

    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    try_exec=$(sed -n 's/^TryExec=//p' "$entry")
    launcher=${exec_line%% *}
    program=${exec_line#* }
    [ -x "$root$launcher" ] || fail "$id: the launcher $launcher is not installed"
    [ "$program" = "$try_exec" ] || fail "$id: Exec starts $program, TryExec names $try_exec"
    [ "$program" = "$prefix/bin/${program##*/}" ] || fail "$id: $program is not in $prefix/bin"
done

appstreamcli validate-tree --no-net --strict "$tree" || fail "appstreamcli validate-tree"
exit $status
