// SPDX-License-Identifier: GPL-3.0-or-later
// The window benchmarks of Dravik: each file of this folder adds its own.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
