#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the manual pages and the package's documents of a build into a
# scratch root and checks them as a Debian reviewer would: every page
# compressed with gzip -9n, formatted by man without a warning, in Polish,
# naming the project's release; the CLIs' pages describe every option their
# --help lists; the copyright file in machine-readable form under the GPL;
# the changelog's newest entry is the project's release.
#
#   documents.sh SOURCE_DIR BUILD_DIR PREFIX VERSION PROGRAM... -- CLI_PATH...
# Exits 77 (skipped) when man or dpkg-parsechangelog is missing.
set -eu

source_dir=$1
build=$2
prefix=$3
version=$4
shift 4
programs=""
while [ "$1" != "--" ]; do programs="$programs $1"; shift; done
shift

for tool in man dpkg-parsechangelog; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT INT TERM
for component in man docs; do
    DESTDIR=$root cmake --install "$build" --component $component >/dev/null
done
tree=$root$prefix

status=0
fail() { echo "FAIL: $*"; status=1; }

# gzip -9n: no file name (flag bit 3) and no time stamp in the header, the
# "maximum compression" mark in the extra flags.
check_gzip() {
    header=$(od -An -tu1 -N10 "$1" | tr -s ' ' | sed 's/^ //')
    set -- $header
    [ "$1 $2" = "31 139" ] || { fail "$file: not gzip"; return; }
    [ $(($4 & 8)) -eq 0 ] || fail "$file: the original name is stored (gzip without -n)"
    [ "$5 $6 $7 $8" = "0 0 0 0" ] || fail "$file: a time stamp is stored (gzip without -n)"
    [ "$9" = "2" ] || fail "$file: not compressed with gzip -9"
}

for program in $programs; do
    file=$tree/share/man/man1/$program.1.gz
    [ -f "$file" ] || { fail "not installed: share/man/man1/$program.1.gz"; continue; }
    check_gzip "$file"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$program.1: man warns: $warnings"
    source=$(gzip -dc "$file")
    echo "$source" | grep -q '^\.SH NAZWA$' || fail "$program.1: no section NAZWA"
    echo "$source" | grep -q '^\.SH OPIS$' || fail "$program.1: no section OPIS"
    echo "$source" | grep '^\.TH' | grep -q " $version\"" || fail "$program.1: the header names no release $version"
done

for cli in "$@"; do
    program=${cli##*/}
    file=$tree/share/man/man1/$program.1.gz
    [ -f "$file" ] || continue
    page=$(gzip -dc "$file" | sed 's/\\-/-/g')
    for option in $("$cli" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
        echo "$page" | grep -q -- "$option" || fail "$program.1 does not describe $option"
    done
done

docs=$tree/share/doc/velmora-dravik
copyright=$docs/copyright
if [ -f "$copyright" ]; then
    head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "copyright: not in the machine-readable format"
    grep -qx 'Files: \*' "$copyright" || fail "copyright: no paragraph for all files"
    grep -qx 'License: GPL-3+' "$copyright" || fail "copyright: the files are not under GPL-3+"
    grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright: no pointer to the licence's text"
else
    fail "not installed: share/doc/velmora-dravik/copyright"
fi
grep -q 'Version 3, 29 June 2007' "$source_dir/LICENSE" || fail "LICENSE: not the GNU GPL version 3"

file=$docs/changelog.gz
if [ -f "$file" ]; then
    check_gzip "$file"
    gzip -dc "$file" >"$root/changelog"
    newest=$(dpkg-parsechangelog -l "$root/changelog" -S Version)
    [ "$newest" = "$version" ] || fail "changelog: newest entry $newest, the project is $version"
else
    fail "not installed: share/doc/velmora-dravik/changelog.gz"
fi
exit $status
