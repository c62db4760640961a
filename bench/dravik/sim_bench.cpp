// SPDX-License-Identifier: GPL-3.0-or-later
// The transient run with its results file written: the example drive as the
// data dialog commits it, and a long run of 160 000 integration steps.
#include "bench/support/bench_main.h"
#include "dravik/data/drive_presets.h"
#include "dravik/simulation/simulation_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace dravik;

const QLocale kPolish(QLocale::Polish, QLocale::Poland);

// The results file is committed with an fsync; on a disk that waits for the
// device, not for the program. DRAVIK_BENCH_DIR picks the folder (default: a
// memory-backed one when the system has it).
QTemporaryDir scratchFolder()
{
    QString base = qEnvironmentVariable("DRAVIK_BENCH_DIR");
    if (base.isEmpty() && QDir(QStringLiteral("/dev/shm")).exists())
        base = QStringLiteral("/dev/shm");
    return base.isEmpty() ? QTemporaryDir() : QTemporaryDir(base + QStringLiteral("/dravik-bench-XXXXXX"));
}

void runOnce(benchmark::State &state, const DriveData &data, double initialStep)
{
    qint64 records = 0;
    int restarts = 0;
    for (auto _ : state) {
        SimulationRun run(data, kPolish, initialStep);
        run.runToEnd();
        records = run.dataRecords();
        restarts = run.restarts();
        if (!run.resultsError().isEmpty()) {
            state.SkipWithError(run.resultsError().toUtf8().constData());
            break;
        }
    }
    state.counters["records"] = double(records);
    state.counters["restarts"] = restarts;
}

void BM_ExampleRun(benchmark::State &state)
{
    QTemporaryDir dir = scratchFolder();
    const DriveData data = exampleDriveData(dir.path(), kPolish);
    runOnce(state, data, SimulationRun::kInitialStep);
}
BENCHMARK(BM_ExampleRun)->Unit(benchmark::kMillisecond);

void BM_Run160000Steps(benchmark::State &state)
{
    QTemporaryDir dir = scratchFolder();
    DriveData data = exampleDriveData(dir.path(), kPolish);
    data.Toff = 20;
    // As left by earlier restarts: N = 160 000, every 32nd step written.
    runOnce(state, data, 20.0 / 160000.0);
    state.counters["steps"] = 160000;
}
BENCHMARK(BM_Run160000Steps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runRegisteredBenchmarks(argc, argv); }
