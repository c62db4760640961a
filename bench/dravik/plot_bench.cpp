// The time-function chart of a 5000-record results file, built from the file
// and rendered at 1920 x 1080 pixels.
#include "common/drawing/renderer.h"
#include "dravik/plotting/charts.h"
#include "dravik/simulation/results_file.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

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
QString writeRun(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("Bench.ch");
    dravik::ResultsWriter writer(path);
    writer.writeRecord({77, 2, 1, 40, 0.5f, 0.25f, 0, 0});
    writer.writeRecord({77, 0.5f, 1, 220, 1.5f, 2, 1500, 0});
    const int n = 5000;
    const float h = 6.0f / n;
    for (int k = 0; k < n; ++k) {
        const float t = k * h;
        const bool braking = t > 4.5f;
        const float ia = braking ? -60 * std::exp(-(t - 4.5f)) : 100 * std::exp(-2 * t) + 20;
        const float omega = braking ? 150 * std::exp(-(t - 4.5f)) : 150 * (1 - std::exp(-2 * t));
        writer.writeRecord({t, ia, omega, braking ? 0.0f : 220.0f, 1.3f * ia, 25, 1.2f, 1.4f * omega});
    }
    writer.commit();
    return path;
}

void timeChart(benchmark::State &state, bool allCurves)
{
    guiApp();
    QTemporaryDir dir;
    const QString path = writeRun(dir);
    const QSize size(1920, 1080);
    const auto fonts = common::drawing::FontSet::standard();
    dravik::ChartInput input;
    input.resultsPath = path;
    input.width = size.width() * 15;
    input.height = size.height() * 15;
    input.measure = common::drawing::fontMeasure(fonts, 96);
    input.locale = QLocale(QLocale::Polish, QLocale::Poland);
    dravik::CurveFlags curves{true, true, false, true, false, false, false};
    if (allCurves)
        curves = {true, true, true, true, true, true, true};

    for (auto _ : state) {
        common::drawing::Drawing drawing;
        dravik::drawTimeFunctions(drawing, input, curves);
        const QImage image = common::drawing::renderImage(drawing, size, fonts);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_TimeChartBuildAndRender(benchmark::State &state) { timeChart(state, false); }
void BM_TimeChartAllCurvesBuildAndRender(benchmark::State &state) { timeChart(state, true); }

void BM_TimeChartBuildOnly(benchmark::State &state)
{
    guiApp();
    QTemporaryDir dir;
    const QString path = writeRun(dir);
    const auto fonts = common::drawing::FontSet::standard();
    dravik::ChartInput input;
    input.resultsPath = path;
    input.width = 1920 * 15;
    input.height = 1080 * 15;
    input.measure = common::drawing::fontMeasure(fonts, 96);
    input.locale = QLocale(QLocale::Polish, QLocale::Poland);
    for (auto _ : state) {
        common::drawing::Drawing drawing;
        dravik::drawTimeFunctions(drawing, input, {true, true, false, true, false, false, false});
        benchmark::DoNotOptimize(drawing.shapes.data());
    }
}

} // namespace

BENCHMARK(BM_TimeChartBuildAndRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeChartAllCurvesBuildAndRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeChartBuildOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
