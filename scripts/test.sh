#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test. With --sanitize the build goes to
# build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
args=()
export VD_BUILD_DIR=${VD_BUILD_DIR:-$root/build}
if [[ "${1:-}" == "--sanitize" ]]; then
  export VD_BUILD_DIR=$root/build-asan
  args+=(-DVD_SANITIZE=ON -DVD_BUILD_BENCH=OFF)
fi
"$root/scripts/build.sh" "${args[@]}"
cd "$VD_BUILD_DIR"
ctest --output-on-failure -j"$(nproc)"
