#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of both programs: a Release build without tests
# and benchmarks in build-package/ (or $VD_BUILD_DIR), installed under /usr,
# compiled with Debian's hardening flags, with the manual pages and the
# package's documents, packed by CPack. Prints the package's path; install it with
#   sudo apt-get install ./build-package/velmora-dravik_<version>_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VD_BUILD_DIR:-$root/build-package}
"$root/scripts/setup.sh"
source "$root/scripts/hardening.sh"
hardening_flags "$root"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVD_BUILD_TESTS=OFF -DVD_BUILD_BENCH=OFF -DVD_SANITIZE=OFF -DVD_FUZZ=OFF -DVD_MAN_PAGES=ON \
  -DCMAKE_CXX_FLAGS="$VD_HARDENED_CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$VD_HARDENED_LDFLAGS" \
  -DCMAKE_STRIP="$root/packaging/strip-unneeded.sh" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
rm -f velmora-dravik_*.deb
cpack -G DEB >/dev/null
deb=$(ls "$build"/velmora-dravik_*.deb)
# What lintian would say of the binaries, checked before anyone installs them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
check_hardened "$unpacked"/usr/bin/*
echo "$deb"
