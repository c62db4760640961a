// SPDX-License-Identifier: GPL-3.0-or-later
// A measurement of a million points (a tab-separated file with decimal
// commas, as a spreadsheet writes it) attached to the torque chart at
// 1920 x 1080 pixels: reading the file, laying it over the chart, and
// painting the picture. The counters say what memory the points and the
// markers keep, and the process's peak resident size.
#include "bench/support/bench_main.h"
#include "bench/support/gui_application.h"
#include "common/drawing/renderer.h"
#include "common/records/measured_points.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/measured_overlay.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <sys/resource.h>

namespace {

// Points in the generated file; this is distinct from velmora::kPoints, the points of one computed
// curve, which torqueFamily names in full.
constexpr int kPoints = 1000000;

// Torque of the classic shape (Kloss) with measuring noise: breakdown of
// 60 Nm at slip 0.2, synchronous speed 1500 rpm.
float kloss(double n) { const double s = std::max(1e-6, 1.0 - n / 1500.0); return float(120.0 / (s / 0.2 + 0.2 / s)); }

const QString &measurementFile()
{
    // The folder and path are static, so the file is written once per process on first call and
    // shared by every benchmark; QTemporaryDir removes the folder when the statics are destroyed.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("pomiar.csv"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        // A fixed seed gives the same noise, and so the same file, on every run.
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 0.8);
        QByteArray text("n\tM\r\n");
        // Text is flushed in blocks just under 4 MiB; each line is far shorter than the 64 bytes
        // of slack, so the buffer never grows past what was reserved.
        text.reserve(1 << 22);
        for (int i = 0; i < kPoints; ++i) {
            // Speed rises evenly from 0 towards 1500 rpm: point 500 000 sits at 750 rpm, written
            // "750,00"; at 1200 rpm the slip is 0.2 and kloss gives 120/(1 + 1) = 60 Nm.
            const double n = 1500.0 * i / kPoints;
            text += QByteArray::number(n, 'f', 2).replace('.', ',') + '\t'
                    + QByteArray::number(kloss(n) + noise(random), 'f', 3).replace('.', ',') + "\r\n";
            if (text.size() > (1 << 22) - 64) {
                out.write(text);
                text.clear();
            }
        }
        // Writes what remains after the last full block.
        out.write(text);
        return file;
    }();
    return path;
}

velmora::VelmoraModel torqueFamily()
{
    // A default model rather than the startup one, holding a single curve stored at index 1.
    velmora::VelmoraModel model;
    model.Scenario = velmora::UVaried;
    model.CurveCount = 1;
    model.LastSyncSpeed = 157.0796f;
    model.CurveColours[1] = qRgb(0, 255, 0);
    // Decimal comma, as the Polish locale the chart is drawn with writes numbers.
    model.CurveLabels[0] = QStringLiteral("400,0 V");
    for (int j = 0; j < velmora::kPoints; ++j) {
        // Speed falls from 1500 rpm at j = 0 to 0 at j = 199, and the first point is given zero
        // torque.
        const double n = 1500.0 * (1.0 - double(j) / 199.0);
        model.family.n[1][size_t(j)] = float(n);
        model.family.M[1][size_t(j)] = j == 0 ? 0.0f : kloss(n);
    }
    return model;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes; the counters divide it by 1024 to get MiB.
    return usage.ru_maxrss;
}

const QSize kScreen(1920, 1080);
const QSizeF kOuterTwips(1920 * 15.0, 1080 * 15.0);

void BM_MillionPointsRead(benchmark::State &state)
{
    const QString &path = measurementFile();
    size_t points = 0;
    // Each pass reads and parses the whole file again.
    for (auto _ : state) {
        const auto read = common::records::readMeasuredPoints(path, velmora::measuredNeed(velmora::ChartTorque));
        if (!read.points) {
            state.SkipWithError(read.problem.toStdString().c_str());
            return;
        }
        points = read.points->size();
    }
    state.counters["points"] = double(points);
    // What the points keep, at two floats each: a million points give 8 000 000 bytes.
    state.counters["bytes_kept"] = double(points * 2 * sizeof(float));
    state.counters["file_MB"] = double(QFile(path).size()) / 1e6;
    // The peak of the whole process so far, which includes earlier benchmarks and the file
    // generation.
    state.counters["peak_RSS_MiB"] = double(peakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_MillionPointsRead)->Unit(benchmark::kMillisecond);

// Attach (read) and draw, as the window does when a file is attached.
void BM_MillionPointsAttachedAndDrawn(benchmark::State &state)
{
    ensureGuiApplication();
    const QString &path = measurementFile();
    const auto model = torqueFamily();
    const auto fonts = common::drawing::FontSet::standard();
    const auto measure = common::drawing::fontMeasure(fonts, 96.0);
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    size_t shapes = 0;
    for (auto _ : state) {
        // A fresh window each pass, so reading, attaching and the first draw of the points are all
        // timed.
        velmora::ChartWindowState window;
        auto read = common::records::readMeasuredPoints(path, velmora::measuredNeed(velmora::ChartTorque));
        if (!read.points) {
            state.SkipWithError(read.problem.toStdString().c_str());
            return;
        }
        // The points move into shared, read-only storage held by the window state.
        window.measured = std::make_shared<const common::records::MeasuredPoints>(std::move(*read.points));
        const auto &drawing = velmora::redrawChart(window, model, velmora::chartStyle(velmora::ChartTorque),
                                                   kOuterTwips, measure, locale);
        const QImage image = common::drawing::renderImage(drawing, kScreen, fonts);
        benchmark::DoNotOptimize(image.constBits());
        // Shape count of the last pass, with the measurement's markers included.
        shapes = drawing.shapes.size();
    }
    state.counters["shapes"] = double(shapes);
    state.counters["peak_RSS_MiB"] = double(peakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_MillionPointsAttachedAndDrawn)->Unit(benchmark::kMillisecond);

// A redraw of a window with the million points attached (a resize).
void BM_MillionPointsRedrawn(benchmark::State &state)
{
    ensureGuiApplication();
    const auto model = torqueFamily();
    const auto fonts = common::drawing::FontSet::standard();
    const auto measure = common::drawing::fontMeasure(fonts, 96.0);
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    velmora::ChartWindowState window;
    // The file is read and attached once, outside the timing, so only redrawing the window with
    // the points is measured, without painting.
    auto read = common::records::readMeasuredPoints(measurementFile(), velmora::measuredNeed(velmora::ChartTorque));
    if (!read.points) {
        state.SkipWithError(read.problem.toStdString().c_str());
        return;
    }
    window.measured = std::make_shared<const common::records::MeasuredPoints>(std::move(*read.points));
    for (auto _ : state) {
        const auto &drawing = velmora::redrawChart(window, model, velmora::chartStyle(velmora::ChartTorque),
                                                   kOuterTwips, measure, locale);
        benchmark::DoNotOptimize(drawing.shapes.data());
    }
}
BENCHMARK(BM_MillionPointsRedrawn)->Unit(benchmark::kMillisecond);

} // namespace

// Installs the file writer's signal guards before any benchmark runs.
int main(int argc, char **argv) { return runRegisteredBenchmarks(argc, argv); }
