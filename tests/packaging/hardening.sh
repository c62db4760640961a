#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening the package build applies: small programs compiled with the
# flags of scripts/hardening.sh have every feature lintian looks for, and the
# check package.sh runs on the package's binaries tells a program built
# without them from one that has nothing to fortify.
#
#   hardening.sh SOURCE_DIR CXX
# Exits 77 (skipped) when dpkg-buildflags or readelf is missing.
set -eu

source_dir=$1
export CXX=$2
for tool in dpkg-buildflags readelf; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done
source "$source_dir/scripts/hardening.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
# A copy into a fixed buffer: fortified at any level.
cat >"$work/copy.cpp" <<'PROBE'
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
# A copy into a slot of a table picked at run time, the kind the programs
# make: only the run-time object size of level 3 checks it.
cat >"$work/slot.cpp" <<'PROBE'
#include <cstring>
struct Slot { int state; char path[256]; };
Slot slots[8];
int main(int argc, char **argv)
{
    char name[16] = "slot";
    Slot &slot = slots[std::strlen(argv[0]) % 8];
    std::memcpy(slot.path, argv[argc - 1], std::strlen(argv[argc - 1]) + 1);
    return slot.path[0] == name[argc % 16];
}
PROBE
# Calls nothing the C library has a checking twin of.
cat >"$work/nothing.cpp" <<'PROBE'
#include <cstdio>
#include <cstring>
int main(int argc, char **argv)
{
    char text[16] = "nothing";
    text[argc % 8] = 0;
    std::puts(text);
    return int(std::strlen(argv[argc - 1]));
}
PROBE

hardening_flags "$source_dir"
status=0
fail() { echo "FAIL: $*"; status=1; }
# The flags as dpkg-buildflags gives them, split into words as the compiler
# driver would get them from CMake.
hardened() { $CXX $VD_HARDENED_CXXFLAGS $VD_HARDENED_LDFLAGS "$work/$1.cpp" -o "$work/$1-hardened"; }
for probe in copy slot nothing; do
    hardened $probe
    check_hardened "$work/$probe-hardened" || fail "the package's flags leave $probe unhardened"
done

plain() { $CXX -O2 -U_FORTIFY_SOURCE -fno-stack-protector -Wl,-z,norelro -Wl,-z,lazy "$@"; }
plain "$work/copy.cpp" -o "$work/copy-plain"
report=$(check_hardened "$work/copy-plain") && fail "a program built without hardening passes the check"
for feature in relro bindnow 'stack protector' 'fortified functions'; do
    grep -q "$feature" <<<"$report" || fail "the check misses: $feature"
done
grep -q 'unchecked: .*strcpy' <<<"$report" || fail "the check does not name the unchecked call: $report"

# Everything but fortification on: the check must blame exactly that, and
# only where a call could have been fortified.
only_unfortified() { $CXX $VD_HARDENED_CXXFLAGS -U_FORTIFY_SOURCE $VD_HARDENED_LDFLAGS "$@"; }
only_unfortified "$work/copy.cpp" -o "$work/copy-unfortified"
report=$(check_hardened "$work/copy-unfortified") && fail "an unfortified strcpy passes the check"
grep -Eqx "$work/copy-unfortified: no fortified functions \(unchecked: ([a-z_]+ )*strcpy( [a-z_]+)*\)" <<<"$report" \
    || fail "unfortified strcpy, the check says: $report"
only_unfortified "$work/nothing.cpp" -o "$work/nothing-unfortified"
report=$(check_hardened "$work/nothing-unfortified") || fail "a program with nothing to fortify fails the check: $report"
exit $status
