// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main of every benchmark program does around its benchmarks: the
// file writer's signal guards first, then Google Benchmark's own main.
#include "common/records/files.h"

#include <benchmark/benchmark.h>

inline int runRegisteredBenchmarks(int argc, char **argv)
{
    common::records::installWriteGuards();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
