#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu's launcher starts a program in the documents folder that
# xdg-user-dir names, and at home when that folder is missing.
#
#   launcher.sh START_IN_DOCUMENTS
set -eu

launcher=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/.config" "$home/Dokumenty" "$home/elsewhere"
echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumenty"' >"$home/.config/user-dirs.dirs"

run() {
    (cd "$home/elsewhere" && HOME=$home XDG_CONFIG_HOME=$home/.config sh "$launcher" sh -c 'pwd -P; printf "[%s]" "$@"' sh "$@")
}

status=0
expect() {
    [ "$1" = "$2" ] || { echo "FAIL: $3: expected '$2', got '$1'"; status=1; }
}

home=$(cd "$home" && pwd -P)
if command -v xdg-user-dir >/dev/null 2>&1; then
    expect "$(run a 'b c')" "$(printf '%s\n%s' "$home/Dokumenty" '[a][b c]')" "documents folder"
else
    echo "xdg-user-dir not installed: only the fall-back is checked"
fi
rmdir "$home/Dokumenty"
expect "$(run x)" "$(printf '%s\n%s' "$home" '[x]')" "no documents folder"
exit $status
