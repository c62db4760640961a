// SPDX-License-Identifier: GPL-3.0-or-later
// The window benchmarks of Dravik: each file of this folder adds its own.
#include "bench/support/window_bench.h"

int main(int argc, char **argv) { return bench_support::runBenchmarks(argc, argv); }
