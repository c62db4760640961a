#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening the package build applies: a small program compiled with the
# flags of scripts/hardening.sh has every feature lintian looks for, and the
# check package.sh runs on the package's binaries tells a program built
# without them.
#
#   hardening.sh SOURCE_DIR CXX
# Exits 77 (skipped) when dpkg-buildflags or readelf is missing.
set -eu

source_dir=$1
cxx=$2
for tool in dpkg-buildflags readelf; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
source "$source_dir/scripts/hardening.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cat >"$work/probe.cpp" <<'PROBE'
#include <cstdio>
#include <cstring>
int main(int argc, char **argv)
{
    char buffer[64];
    std::strcpy(buffer, argv[argc - 1]);
    std::printf("%s\n", buffer);
    return buffer[0] == 'x';
}
PROBE

hardening_flags "$source_dir"
status=0
# The flags as dpkg-buildflags gives them, split into words as the compiler
# driver would get them from CMake.
$cxx $VD_HARDENED_CXXFLAGS $VD_HARDENED_LDFLAGS "$work/probe.cpp" -o "$work/hardened"
check_hardened "$work/hardened" || { echo "FAIL: the package's flags leave the program unhardened"; status=1; }

$cxx -O2 -U_FORTIFY_SOURCE -fno-stack-protector -Wl,-z,norelro -Wl,-z,lazy "$work/probe.cpp" -o "$work/plain"
report=$(check_hardened "$work/plain") && { echo "FAIL: a program built without hardening passes the check"; status=1; }
for feature in relro bindnow 'stack protector' 'fortified functions'; do
    grep -q "$feature" <<<"$report" || { echo "FAIL: the check misses: $feature"; status=1; }
done
exit $status
