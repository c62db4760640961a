// SPDX-License-Identifier: GPL-3.0-or-later
// Dravik chart benchmarks: the time-function chart of a 5000-record results
// file built and rendered at 1920 x 1080 pixels, alone and compared with a
// second run, one long file as the chart's own run and as its comparison,
// the time and peak memory of every kind on long files, and every kind on
// the longest run beside a plain read of the same file.
#include "bench/support/bench_main.h"
#include "common/drawing/renderer.h"
#include "common/records/files.h"
#include "dravik/plotting/charts.h"
#include "dravik/simulation/results_file.h"

#include "tests/support/repeated_run.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

QGuiApplication &guiApp()
{
    static int argc = 1;
    static char name[] = "dravik_plot_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// A start with braking of 5000 recorded steps: every curve of the chart moves.
// `gain` scales the current, for a second run to compare with.
QString writeRun(const QTemporaryDir &dir, const QString &name = QStringLiteral("Bench.ch"), float gain = 1)
{
    const QString path = dir.filePath(name);
    dravik::ResultsWriter writer(path);
    writer.writeRecord({77, 2, 1, 40, 0.5f, 0.25f, 0, 0});
    writer.writeRecord({77, 0.5f, 1, 220, 1.5f, 2, 1500, 0});
    const int n = 5000;
    const float h = 6.0f / n;
    for (int k = 0; k < n; ++k) {
        const float t = k * h;
        const bool braking = t > 4.5f;
        const float ia = gain * (braking ? -60 * std::exp(-(t - 4.5f)) : 100 * std::exp(-2 * t) + 20);
        const float omega = braking ? 150 * std::exp(-(t - 4.5f)) : 150 * (1 - std::exp(-2 * t));
        writer.writeRecord({t, ia, omega, braking ? 0.0f : 220.0f, 1.3f * ia, 25, 1.2f, 1.4f * omega});
    }
    writer.commit();
    return path;
}

// A chart of `size` pixels at 96 dpi, measured with `fonts`, in Polish.
dravik::ChartInput benchInput(QSize size, const common::drawing::FontSet &fonts)
{
    dravik::ChartInput input;
    input.width = size.width() * 15;
    input.height = size.height() * 15;
    input.measure = common::drawing::fontMeasure(fonts, 96);
    input.locale = QLocale(QLocale::Polish, QLocale::Poland);
    return input;
}

void timeChart(benchmark::State &state, bool allCurves, bool compared = false)
{
    guiApp();
    QTemporaryDir dir;
    const QString path = writeRun(dir);
    const QSize size(1920, 1080);
    const auto fonts = common::drawing::FontSet::standard();
    const dravik::ChartInput input = benchInput(size, fonts);
    const QString comparePath = compared ? writeRun(dir, QStringLiteral("Second.ch"), 1.5f) : QString();
    dravik::CurveFlags curves{true, true, false, true, false, false, false};
    if (allCurves)
        curves = {true, true, true, true, true, true, true};

    for (auto _ : state) {
        dravik::ResultsFileSource records(path);
        std::optional<dravik::ResultsFileSource> second;
        if (compared)
            second.emplace(comparePath);
        const common::drawing::Drawing drawing =
            dravik::drawTimeFunctions(records, second ? &*second : nullptr, input, curves).drawing;
        const QImage image = common::drawing::renderImage(drawing, size, fonts);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_TimeChartBuildAndRender(benchmark::State &state) { timeChart(state, false); }
void BM_TimeChartAllCurvesBuildAndRender(benchmark::State &state) { timeChart(state, true); }
// The same chart with a second run of as many records laid over it, dashed.
void BM_TimeChartComparedBuildAndRender(benchmark::State &state) { timeChart(state, false, true); }

void BM_TimeChartBuildOnly(benchmark::State &state)
{
    guiApp();
    QTemporaryDir dir;
    const QString path = writeRun(dir);
    const auto fonts = common::drawing::FontSet::standard();
    const dravik::ChartInput input = benchInput(QSize(1920, 1080), fonts);
    for (auto _ : state) {
        dravik::ResultsFileSource records(path);
        const common::drawing::Drawing drawing =
            dravik::drawTimeFunctions(records, nullptr, input, {true, true, false, true, false, false, false}).drawing;
        benchmark::DoNotOptimize(drawing.shapes.data());
    }
}

// A long run of `records` data records (32 bytes each: 8 M records make the
// 256 MB file), every curve moving and noisy.
QString writeLongRun(const QTemporaryDir &dir, qint64 records)
{
    const QString path = dir.filePath(QStringLiteral("Long%1.ch").arg(records));
    dravik::ResultsWriter writer(path);
    writer.writeRecord({77, 2, 1, 40, 0.5f, 0.25f, 0, 0});
    writer.writeRecord({77, 0.5f, 1, 220, 1.5f, 2, 1500, 0});
    const double h = 60.0 / double(records);
    for (qint64 k = 0; k < records; ++k) {
        const float t = float(double(k) * h);
        const float noise = float(k % 17) - 8.0f;
        const float ia = 100 * std::exp(-0.2f * t) + 20 + noise;
        const float omega = 150 * (1 - std::exp(-0.2f * t)) + 0.1f * noise;
        writer.writeRecord({t, ia, omega, 220.0f + noise, 1.3f * ia, 25, 1.2f, 1.4f * omega});
    }
    writer.commit();
    return path;
}

// Resident-set figures of this process from /proc/self/status, in MB.
double statusMegabytes(const char *field)
{
    // /proc files report no size, so the whole text is read at once.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

struct ChildFigures {
    double seconds = 0, peakMb = 0, startMb = 0, shapes = 0;
};

// Draws chart `kind` of `path` (the time functions with all seven curves) and
// paints its shapes at 1920 x 1080, in a child process, so that the peak
// resident set (VmHWM) is the chart's own and not the benchmark's.
std::optional<ChildFigures> chartInChild(const QString &path, qint16 kind)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ChildFigures f;
        f.startMb = statusMegabytes("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        dravik::ChartInput input;
        input.width = 1920 * 15;
        input.height = 1080 * 15;
        input.measure = [](const QString &text, common::drawing::FontRole) {
            return QSizeF(90.0 * double(text.size()), 195.0);
        };
        input.locale = QLocale(QLocale::Polish, QLocale::Poland);
        dravik::PlotSelection all;
        all.ShowOmega = all.ShowIa = all.ShowTe = all.ShowTload = all.ShowUzasil = all.ShowIf = all.ShowEa = true;
        common::drawing::Drawing drawing = dravik::drawChartOfFile(kind, all, path, input).drawing;
        f.shapes = double(drawing.shapes.size());
        drawing.labels.clear();  // no fonts in the child: the lines are what grows
        const QImage image = common::drawing::renderImage(drawing, QSize(1920, 1080), {});
        benchmark::DoNotOptimize(image.constBits());
        f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.peakMb = statusMegabytes("VmHWM:");
        [[maybe_unused]] const auto n = ::write(fds[1], &f, sizeof f);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildFigures f;
    const bool got = ::read(fds[0], &f, sizeof f) == ssize_t(sizeof f);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got)
        return std::nullopt;
    return f;
}

void measureChart(benchmark::State &state, const QString &path, qint16 kind, qint64 records)
{
    ChildFigures figures;
    for (auto _ : state) {
        const auto f = chartInChild(path, kind);
        if (!f) {
            state.SkipWithError("child failed");
            return;
        }
        state.SetIterationTime(f->seconds);
        figures = *f;
    }
    state.counters["file_MB"] = double(records + 2) * 32 / (1 << 20);
    state.counters["peak_MB"] = figures.peakMb;
    state.counters["start_MB"] = figures.startMb;
    state.counters["shapes"] = figures.shapes;
    state.SetComplexityN(records);
}

// The time-function chart of a long synthetic file, all seven curves.
void BM_TimeChartLongFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const qint64 records = state.range(0);
    measureChart(state, writeLongRun(dir, records), dravik::ChartKinds::TimeFunctions, records);
}

// Every kind for a real run laid end to end: range(0) is the kind, range(1)
// the file's size in MiB. Each file is written once and shared by the kinds.
void BM_RepeatedRunChart(benchmark::State &state)
{
    static QTemporaryDir scratch;
    const auto kind = qint16(state.range(0));
    const qint64 records = state.range(1) * (1 << 20) / 32 - 2;
    const QString path = scratch.filePath(QStringLiteral("Repeated%1.ch").arg(state.range(1)));
    if (!QFileInfo::exists(path) && !vdtest::writeRepeatedExampleRun(path, records)) {
        state.SkipWithError("cannot write the results file");
        return;
    }
    measureChart(state, path, kind, records);
}

// One long file drawn as the time functions' own run (range(0) 0) or laid
// as the comparison over the 5000-record run (range(0) 1), built and painted
// at 1024 x 768; range(1) is the file's size in MiB. The comparison should
// cost about what the same file costs as the chart's own run.
void BM_LongFileOwnOrCompared(benchmark::State &state)
{
    guiApp();
    static QTemporaryDir scratch;
    const bool compared = state.range(0) == 1;
    const qint64 records = state.range(1) * (1 << 20) / 32 - 2;
    const QString longPath = scratch.filePath(QStringLiteral("Laid%1.ch").arg(state.range(1)));
    if (!QFileInfo::exists(longPath) && !vdtest::writeRepeatedExampleRun(longPath, records)) {
        state.SkipWithError("cannot write the results file");
        return;
    }
    const QSize size(1024, 768);
    const auto fonts = common::drawing::FontSet::standard();
    const QString ownPath = compared ? writeRun(scratch, QStringLiteral("Own.ch")) : longPath;
    const dravik::ChartInput input = benchInput(size, fonts);
    for (auto _ : state) {
        dravik::ResultsFileSource records(ownPath);
        std::optional<dravik::ResultsFileSource> laid;
        if (compared)
            laid.emplace(longPath);
        const common::drawing::Drawing drawing =
            dravik::drawTimeFunctions(records, laid ? &*laid : nullptr, input, {true, true, false, true, false, false, false})
                .drawing;
        const QImage image = common::drawing::renderImage(drawing, size, fonts);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["file_MB"] = double(records + 2) * 32 / (1 << 20);
}

// The longest run the charts are measured on: a 256 MiB file of the example
// run laid end to end, written once per process and shared by every kind.
constexpr qint64 kLongestRunMiB = 256;
const QString &longestRunPath()
{
    static QTemporaryDir scratch;
    static const QString path = [] {
        const QString p = scratch.filePath(QStringLiteral("Longest.ch"));
        const qint64 records = kLongestRunMiB * (1 << 20) / 32 - 2;
        return vdtest::writeRepeatedExampleRun(p, records) ? p : QString();
    }();
    return path;
}

// The processor time of this thread, the system's time on its behalf (the
// copies out of the page cache) included, in milliseconds: steadier than the
// wall clock on a shared machine.
double threadMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Every record of the file through the results reader; the sum keeps the
// reads from being optimised away.
double readThroughReader(const QString &path)
{
    dravik::ResultsReader reader(path);
    double sum = 0;
    const int n = reader.recordCount();
    for (int r = 1; r <= n; ++r)
        if (const auto rec = reader.read(r))
            sum += double((*rec)[1]);
    return sum;
}

// The file's bytes with read(2) in 1 MiB blocks.
qint64 readRawBytes(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::vector<char> block(1 << 20);
    qint64 total = 0;
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;)
        total += got;
    ::close(fd);
    return total;
}

struct PlainRead {
    double readerMs = 0, rawMs = 0;
};

// The best of three of each plain read in processor time, measured once per process.
const PlainRead &plainRead()
{
    static const PlainRead figures = [] {
        PlainRead f{1e300, 1e300};
        for (int k = 0; k < 3; ++k) {
            double start = threadMilliseconds();
            benchmark::DoNotOptimize(readThroughReader(longestRunPath()));
            f.readerMs = std::min(f.readerMs, threadMilliseconds() - start);
            start = threadMilliseconds();
            benchmark::DoNotOptimize(readRawBytes(longestRunPath()));
            f.rawMs = std::min(f.rawMs, threadMilliseconds() - start);
        }
        return f;
    }();
    return figures;
}

// The plain read of the longest run: range(0) 0 through the results reader,
// 1 the raw bytes with read(2).
void BM_LongestRunPlainRead(benchmark::State &state)
{
    const QString &path = longestRunPath();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the results file");
        return;
    }
    const bool raw = state.range(0) == 1;
    for (auto _ : state) {
        if (raw)
            benchmark::DoNotOptimize(readRawBytes(path));
        else
            benchmark::DoNotOptimize(readThroughReader(path));
    }
    state.counters["file_MB"] = double(kLongestRunMiB);
}

// Chart `kind` of the longest run built and painted at 1920 x 1080, beside
// the plain read of the same file: range(1) 1 draws the time functions with
// all seven curves, 0 with the curves the program starts with. chart_ms is
// the best processor time of the iterations and the ratios are it over each
// plain read's; lines, rasters and kept_MB are
// what the drawing holds, which the picture bounds.
void BM_LongestRunChart(benchmark::State &state)
{
    guiApp();
    const QString &path = longestRunPath();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the results file");
        return;
    }
    const auto kind = qint16(state.range(0));
    dravik::PlotSelection selection;
    if (state.range(1) == 1)
        selection.ShowOmega = selection.ShowIa = selection.ShowTe = selection.ShowTload = selection.ShowUzasil =
            selection.ShowIf = selection.ShowEa = true;
    const QSize size(1920, 1080);
    const auto fonts = common::drawing::FontSet::standard();
    const dravik::ChartInput input = benchInput(size, fonts);
    const PlainRead &read = plainRead();

    double lines = 0, rasters = 0, bytes = 0, best = 1e300;
    for (auto _ : state) {
        const double start = threadMilliseconds();
        const common::drawing::Drawing drawing = dravik::drawChartOfFile(kind, selection, path, input).drawing;
        const QImage image = common::drawing::renderImage(drawing, size, fonts);
        benchmark::DoNotOptimize(image.constBits());
        best = std::min(best, threadMilliseconds() - start);
        lines = rasters = 0;
        bytes = double(drawing.shapes.capacity() * sizeof(common::drawing::Shape));
        for (const common::drawing::Shape &shape : drawing.shapes) {
            if (std::holds_alternative<common::drawing::Line>(shape))
                ++lines;
            else if (const auto *raster = std::get_if<common::drawing::Raster>(&shape)) {
                ++rasters;
                bytes += double(raster->image.sizeInBytes());
            }
        }
    }
    state.counters["read_reader_ms"] = read.readerMs;
    state.counters["read_raw_ms"] = read.rawMs;
    state.counters["chart_ms"] = best;
    state.counters["x_reader"] = best / read.readerMs;
    state.counters["x_raw"] = best / read.rawMs;
    state.counters["lines"] = lines;
    state.counters["rasters"] = rasters;
    state.counters["kept_MB"] = bytes / (1 << 20);
}

} // namespace

BENCHMARK(BM_LongestRunPlainRead)->ArgName("raw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestRunChart)
    ->ArgNames({"kind", "all"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeChartLongFile)
    ->RangeMultiplier(2)
    ->Range(1 << 20, 8 << 20)
    ->UseManualTime()
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_TimeChartBuildAndRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeChartAllCurvesBuildAndRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeChartComparedBuildAndRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeChartBuildOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongFileOwnOrCompared)
    ->ArgNames({"compared", "MiB"})
    ->Args({0, 32})
    ->Args({1, 32})
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

// The 1 GiB files (a minute or two to write, and 1 GiB of scratch space) are
// measured only with VD_BENCH_GIB=1.
int main(int argc, char **argv)
{
    std::vector<int64_t> sizes{64, 256};
    if (qEnvironmentVariableIntValue("VD_BENCH_GIB") == 1)
        sizes.push_back(1024);
    for (const int64_t mib : sizes)
        for (int64_t kind = 1; kind <= 5; ++kind)
            benchmark::RegisterBenchmark("BM_RepeatedRunChart", BM_RepeatedRunChart)
                ->Args({kind, mib})
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    return runRegisteredBenchmarks(argc, argv);
}
