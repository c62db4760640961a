#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a build as the Debian package (cpack, into a scratch folder) and
# checks what apt and a reviewer see: the Wayland platform recommended, the
# programs, their manual pages and the package's documents inside, and, when
# lintian is installed, no error but the placeholder maintainer address the
# project keeps until it has a public one.
#
#   deb.sh BUILD_DIR CPACK PROGRAM...
# Exits 77 (skipped) when dpkg-deb is missing.
set -eu

build=$1
cpack=$2
shift 2
command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb not installed: skipped"; exit 77; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM
(cd "$build" && "$cpack" -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/velmora-dravik_*.deb)

status=0
fail() { echo "FAIL: $*"; status=1; }

dpkg-deb -f "$deb" Recommends | grep -Eq '(^|, )qt6-wayland(,|$)' || fail "qt6-wayland is not recommended"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in usr/share/doc/velmora-dravik/copyright usr/share/doc/velmora-dravik/changelog.gz; do
    echo "$contents" | grep -qx "./$path" || fail "not in the package: /$path"
done
for program in "$@"; do
    for path in usr/bin/$program usr/share/man/man1/$program.1.gz; do
        echo "$contents" | grep -qx "./$path" || fail "not in the package: /$path"
    done
done

if command -v lintian >/dev/null 2>&1; then
    errors=$(lintian --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog "$deb" 2>/dev/null \
        | grep '^E:' || true)
    [ -z "$errors" ] || fail "lintian: $errors"
else
    echo "lintian not installed: its check is left out"
fi
exit $status
