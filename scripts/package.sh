#!/usr/bin/env bash
# Builds the Debian package of both programs: a Release build without tests
# and benchmarks in build-package/ (or $VD_BUILD_DIR), installed under /usr,
# packed by CPack. Prints the package's path; install it with
#   sudo apt-get install ./build-package/velmora-dravik_<version>_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VD_BUILD_DIR:-$root/build-package}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVD_BUILD_TESTS=OFF -DVD_BUILD_BENCH=OFF -DVD_SANITIZE=OFF -DVD_FUZZ=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
rm -f velmora-dravik_*.deb
cpack -G DEB >/dev/null
ls "$build"/velmora-dravik_*.deb
