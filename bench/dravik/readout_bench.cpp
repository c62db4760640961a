// SPDX-License-Identifier: GPL-3.0-or-later
// The values under the pointer on a torque-speed path as long as the path's
// budget (kMaxPathPoints drawn points): finding the nearest piece by the
// grid of the path against walking every piece, and the whole readout with
// its two records read from the results file.
#include "bench/support/bench_main.h"
#include "dravik/plotting/chart_readout.h"
#include "dravik/plotting/path_index.h"
#include "dravik/simulation/results_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace dravik;

// A path winding many times round one point over a 1920 x 1080 plot at
// 15 twips a pixel, one drawn point per record.
ReadoutMap windingPath()
{
    ReadoutMap map;
    map.plot = QRectF(0, 0, 28800, 16200);
    for (int r = 3; map.path.size() < kMaxPathPoints; ++r) {
        const double t = double(r) / double(kMaxPathPoints);
        const double radius = 7000 * (1 - 0.9 * t), turn = 2 * M_PI * 150 * t;
        map.addPathPoint(float(std::lround(14400 + 1.6 * radius * std::cos(turn))),
                         float(std::lround(8100 + radius * std::sin(turn))), r);
    }
    return map;
}

// Pointers over the plot's middle band, left to right.
std::vector<QPointF> sweep(const QRectF &plot)
{
    std::vector<QPointF> at;
    for (int k = 0; k < 512; ++k)
        at.emplace_back(plot.left() + plot.width() * (k + 0.5) / 512, plot.center().y() + 97 * (k % 40));
    return at;
}

void BM_NearestPieceByWalk(benchmark::State &state)
{
    const ReadoutMap map = windingPath();
    const std::vector<QPointF> at = sweep(map.plot);
    size_t k = 0;
    for (auto _ : state) {
        const QPointF p = at[k++ % at.size()];
        double best = std::numeric_limits<double>::infinity();
        size_t piece = 0;
        for (size_t i = 0; i < map.path.size(); ++i) {
            const PieceDistance d = pieceDistance(map.path, i, p.x(), p.y());
            if (d.squared < best) {
                best = d.squared;
                piece = i;
            }
        }
        benchmark::DoNotOptimize(piece);
    }
    state.counters["points"] = double(map.path.size());
}
BENCHMARK(BM_NearestPieceByWalk)->Unit(benchmark::kMicrosecond);

void BM_NearestPieceByGrid(benchmark::State &state)
{
    const ReadoutMap map = windingPath();
    const std::vector<QPointF> at = sweep(map.plot);
    const PathIndex index(map.path);
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(index.nearest(map.path, at[k++ % at.size()]));
    state.counters["points"] = double(map.path.size());
    state.counters["cells"] = double(index.columns()) * index.rows();
}
BENCHMARK(BM_NearestPieceByGrid)->Unit(benchmark::kMicrosecond);

// Sorting the path into its grid, once for each chart drawn.
void BM_PathIndexBuild(benchmark::State &state)
{
    const ReadoutMap map = windingPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(PathIndex(map.path));
}
BENCHMARK(BM_PathIndexBuild)->Unit(benchmark::kMillisecond);

// The readout as a pointer move asks for it: the nearest piece, its two
// records read and the lines written.
void BM_ReadoutAlongLongPath(benchmark::State &state)
{
    QTemporaryDir folder;
    ReadoutMap map = windingPath();
    map.pathFile = QDir(folder.path()).filePath(QStringLiteral("Nawijanie.ch"));
    {
        ResultsWriter writer(map.pathFile);
        writer.writeRecord({kResultsMark, 2.1f, 1.1f, 40.0f, 0, 0, 0, 0});
        writer.writeRecord({kResultsMark, 1.2f, 2.4f, 220.0f, 0, 0, 1500, 0});
        for (int r = 3; r <= map.path.back().record; ++r)
            writer.writeRecord({0.001f * float(r), 10, 100, 220, 20, 25, 1.2f, 130});
        if (!writer.commit()) {
            state.SkipWithError("the results file could not be written");
            return;
        }
    }
    map.pathStamp = FileStamp::of(map.pathFile);
    map.curves.push_back({Quantity::Omega, QStringLiteral("Omega"), QStringLiteral("rad/s"), 0xffffff00, 0});
    map.curves.push_back({Quantity::Te, QStringLiteral("Te"), QStringLiteral("Nm"), 0xff00ffff, 0});
    const std::vector<QPointF> at = sweep(map.plot);
    ChartReadout readout(std::move(map));
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    size_t k = 0, shown = 0;
    for (auto _ : state)
        shown += readout.at(at[k++ % at.size()], polish).has_value();
    state.counters["shown"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadoutAlongLongPath)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runRegisteredBenchmarks(argc, argv); }
