#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz programs of fuzz/ with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/ (or $VD_FUZZ_BUILD_DIR) and
# runs each in turn for the given seconds (default 60) on a scratch copy of
# its seed corpus in fuzz/corpus/, which stays as it is. Prints one line per
# program with its executions; an input that crashed a program is kept in
# fuzz/crashes/<program>/ and the script exits non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds per program]" >&2
  exit 2
fi

"$root/scripts/setup.sh" --fuzz
build=${VD_FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVD_FUZZ=ON -DVD_BUILD_TESTS=OFF -DVD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

# program and the largest input it is given (bytes)
programs=(
  "fuzz_motor_file 4096"
  "fuzz_drive_file 4096"
  "fuzz_results_charts 65536"
  "fuzz_numbers 256"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# libFuzzer also reports memory an input leaves allocated (LeakSanitizer);
# where LeakSanitizer cannot run, call with ASAN_OPTIONS=detect_leaks=0.

failed=0
for entry in "${programs[@]}"; do
  read -r program max_len <<<"$entry"
  corpus=$scratch/$program
  crashes=$root/fuzz/crashes/$program
  mkdir -p "$corpus" "$crashes"
  cp -r "$root/fuzz/corpus/$program/." "$corpus/"
  log=$scratch/$program.log
  status=clean
  if ! "$build/fuzz/$program" "$corpus" -max_total_time="$seconds" -max_len="$max_len" \
      -timeout=25 -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1; then
    status=CRASH
    failed=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  printf '%-20s %-6s %10s executions in %ss\n' "$program" "$status" "${runs:-?}" "$seconds"
  if [[ $status != clean ]]; then
    grep -E '^(==[0-9]+==|SUMMARY|broken promise|.*runtime error|    #[0-9]+ )' "$log" | head -n 40 || true
    ls -1 "$crashes"
  fi
done
exit $failed
