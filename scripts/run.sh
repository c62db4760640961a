#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and starts one of the programs: scripts/run.sh velmora | dravik
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
  velmora|dravik) ;;
  *) echo "Użycie: scripts/run.sh velmora|dravik" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
binary="${VD_BUILD_DIR:-$root/build}/$program/app/$program"
if [[ ! -x "$binary" ]]; then
  echo "Nie udało się zbudować programu $program: $binary" >&2
  exit 1
fi
exec "$binary"
