// SPDX-License-Identifier: GPL-3.0-or-later
// The torque chart of a ten-curve family at 1920 x 1080 pixels: the drawing
// procedure alone, and the procedure with painting the picture.
#include "bench/support/gui_application.h"
#include "common/drawing/renderer.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/model/model_startup.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A voltage family of torque curves of the classic shape (Kloss): breakdown
// torque at slip 0.2, scaled with the square of the voltage.
velmora::VelmoraModel torqueFamily()
{
    // Curves are numbered from 1 in FamilyValues and the family arrays but from 0 in CurveLabels;
    // the voltage rises 20 V a curve from 220 V at k = 1, whose label reads "220.0 V".
    velmora::VelmoraModel model = velmora::startupModel(QStringLiteral("."));
    model.Scenario = velmora::UVaried;
    model.CurveCount = velmora::kMaxCurves;
    model.LastSyncSpeed = 157.0796f;
    for (int k = 1; k <= velmora::kMaxCurves; ++k) {
        const float u = 200.0f + 20.0f * float(k);
        model.FamilyValues[size_t(k)] = u;
        model.CurveLabels[size_t(k - 1)] = QStringLiteral("%1.0 V").arg(int(u));
        // Breakdown torque scales with (u/400)²: 60 Nm at 400 V, and 60 × 0.55² ≈ 18.2 Nm at 220
        // V.
        const float breakdown = 60.0f * (u / 400.0f) * (u / 400.0f);
        for (int j = 0; j < velmora::kPoints; ++j) {
            // Slip runs from 0 at j = 0 to 1 at j = 199; at s = 0.2 the formula gives
            // 2·breakdown/(1 + 1), the breakdown torque itself, and the first point is set to 0
            // because s = 0 would divide by zero.
            const float s = float(j) / 199.0f;
            model.family.M[size_t(k)][size_t(j)] = j == 0 ? 0.0f : 2.0f * breakdown / (s / 0.2f + 0.2f / s);
        }
    }
    return model;
}

const QSize kScreen(1920, 1080);
// The chart's outer size in twips, at 15 twips a pixel, the ratio at the 96 DPI the fonts are
// measured at.
const QSizeF kOuterTwips(1920 * 15.0, 1080 * 15.0);

void BM_TorqueChartBuilt(benchmark::State &state)
{
    ensureGuiApplication();
    const auto model = torqueFamily();
    const auto fonts = common::drawing::FontSet::standard();
    const auto measure = common::drawing::fontMeasure(fonts, 96.0);
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    velmora::ChartWindowState window;
    // Window state, model and font measure are built once, outside the loop, so only redrawChart
    // is timed.
    for (auto _ : state) {
        const auto &drawing =
            velmora::redrawChart(window, model, velmora::chartStyle(velmora::ChartTorque), kOuterTwips, measure, locale);
        // Reading the shape storage keeps the compiler from dropping a redraw whose result is
        // otherwise unused.
        benchmark::DoNotOptimize(drawing.shapes.data());
    }
}
BENCHMARK(BM_TorqueChartBuilt)->Unit(benchmark::kMillisecond);

void BM_TorqueChartBuiltAndRendered(benchmark::State &state)
{
    ensureGuiApplication();
    const auto model = torqueFamily();
    const auto fonts = common::drawing::FontSet::standard();
    const auto measure = common::drawing::fontMeasure(fonts, 96.0);
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    velmora::ChartWindowState window;
    for (auto _ : state) {
        const auto &drawing =
            velmora::redrawChart(window, model, velmora::chartStyle(velmora::ChartTorque), kOuterTwips, measure, locale);
        // Painting the same drawing into a 1920 x 1080 image is the difference from
        // BM_TorqueChartBuilt.
        const QImage image = common::drawing::renderImage(drawing, kScreen, fonts);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TorqueChartBuiltAndRendered)->Unit(benchmark::kMillisecond);

} // namespace

// Google Benchmark's own main, without the write guards that the other benchmark programs install
// first.
BENCHMARK_MAIN();
