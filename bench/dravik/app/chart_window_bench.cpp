// SPDX-License-Identifier: GPL-3.0-or-later
// From "OK" of the chart dialog to the time-function chart of a 5 000-record
// results file painted over the whole chart window: the dialog's checks, the
// one-shot timer, the three passes over the file, the persistent image and
// the window's paint. Wall time on the offscreen platform, for the screen's
// own size and for a 1920 x 1080 window. Then the pointer moving over it.
#include "bench/support/window_bench.h"
#include "common/chrome/value_readout.h"
#include "dravik/app/FrmKrWyk.h"
#include "dravik/app/session.h"
#include "dravik/simulation/results_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using bench_support::application;
using bench_support::SilentPrompts;

constexpr int kRecords = 5000;

// A start over 6 s: current falling after each of two starting steps, speed
// rising towards its steady value, constant load, steady field.
bool writeStart(const QString &path)
{
    dravik::ResultsWriter writer(path);
    writer.writeRecord({dravik::kResultsMark, 2.1f, 1.1f, 40.0f, 0, 0, 0, 0});
    writer.writeRecord({dravik::kResultsMark, 1.2f, 2.4f, 220.0f, 0, 0, 1500, 0});
    for (int k = 0; k < kRecords; ++k) {
        const float t = 6.0f * float(k) / float(kRecords);
        const float stage = std::fmod(t, 1.2f);
        const float ia = 30.0f + 60.0f * std::exp(-3.0f * stage) * (t < 2.4f ? 1.0f : 0.3f);
        const float omega = 150.0f * (1.0f - std::exp(-t));
        const float te = 1.6f * ia;
        writer.writeRecord({t, ia, omega, 220.0f, te, 25.0f, 1.2f, 1.3f * omega});
    }
    return writer.commit();
}

// A long run whose torque-speed path winds many times round its steady
// point: hundreds of thousands of drawn points, up to the path's budget.
constexpr int kLongRecords = 600000;
bool writeWinding(const QString &path)
{
    dravik::ResultsWriter writer(path);
    writer.writeRecord({dravik::kResultsMark, 2.1f, 1.1f, 40.0f, 0, 0, 0, 0});
    writer.writeRecord({dravik::kResultsMark, 1.2f, 2.4f, 220.0f, 0, 0, 1500, 0});
    for (int k = 0; k < kLongRecords; ++k) {
        const float t = 60.0f * float(k) / float(kLongRecords);
        const float fade = std::exp(-t / 40.0f), turn = 25.0f * t;
        const float omega = 100.0f + 90.0f * fade * std::cos(turn);
        const float te = 20.0f + 60.0f * fade * std::sin(turn);
        writer.writeRecord({t, te / 1.6f, omega, 220.0f, te, 25.0f, 1.2f, 1.3f * omega});
    }
    return writer.commit();
}

// A chart window over the 5 000-record start (or the long winding run), at
// the screen's size or at width x height.
struct ChartOnTheStart {
    QTemporaryDir folder;
    dravik::DriveData data;
    dravik::PlotSelection plot;
    SilentPrompts prompts;
    dravik::Session session{data, plot, prompts};
    std::unique_ptr<dravik::FrmKrWyk> window;

    // False when the file could not be written. A kind given is drawn at once.
    bool open(int width, int height, qint16 kind = dravik::ChartKinds::None, bool winding = false)
    {
        application();
        data.resetToStartupDefaults(folder.path());
        plot.resetToStartupDefaults();
        session.locale = QLocale(QLocale::Polish, QLocale::Poland);
        plot.ResultsPath = data.WorkFolder + QStringLiteral("Rozruch.ch");
        if (!(winding ? writeWinding(plot.ResultsPath) : writeStart(plot.ResultsPath)))
            return false;
        plot.ResultsChecked = true;
        plot.PlotKind = kind;
        window.reset(dravik::FrmKrWyk::open(session, nullptr));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (width > 0) {
            window->setWindowState(Qt::WindowNoState);
            window->setGeometry(0, 0, width, height);
        }
        QCoreApplication::processEvents();
        while (kind != dravik::ChartKinds::None && window->chartCount() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return true;
    }
};

void BM_ChartOkToTimeFunctions5000(benchmark::State &state)
{
    ChartOnTheStart chart;
    if (!chart.open(int(state.range(0)), int(state.range(1)))) {
        state.SkipWithError("the results file could not be written");
        return;
    }
    dravik::FrmKrWyk *window = chart.window.get();
    const dravik::PlotSelection &plot = chart.plot;

    for (auto _ : state) {
        state.PauseTiming();
        QDialog *dialog = window->chooseChartOrFile();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("Command2"));
        QCoreApplication::processEvents();
        const int before = window->chartCount();
        state.ResumeTiming();

        ok->click();
        while (window->chartCount() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window->repaint();

        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["width"] = window->width();
    state.counters["height"] = window->height();
    if (plot.PlotKind != dravik::ChartKinds::TimeFunctions)
        state.SkipWithError("the time functions were not drawn");
}
BENCHMARK(BM_ChartOkToTimeFunctions5000)
    ->Args({0, 0})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

// One move of the pointer over the chart shown: the values read from the
// file around the pointer, the overlay laid out and the changed strips
// painted. The pointer sweeps the plot from left to right and back.
void BM_PointerMoveOverChart5000(benchmark::State &state)
{
    ChartOnTheStart chart;
    const auto kind = qint16(state.range(0));
    if (!chart.open(1920, 1080, kind, state.range(1) != 0)) {
        state.SkipWithError("the results file could not be written");
        return;
    }
    dravik::FrmKrWyk *window = chart.window.get();
    const int left = window->width() / 8, right = window->width() * 7 / 8;
    int x = left, step = 7, shown = 0;
    for (auto _ : state) {
        x += step;
        if (x <= left || x >= right)
            step = -step;
        const QPointF at(x, window->height() / 2 + (x % 40));
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        QCoreApplication::processEvents();  // paints the strips the move left to paint
        shown += window->valueReadout()->shown().has_value();
    }
    state.counters["shown"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}
// The second argument 1: the torque-speed path of the 600 000-record winding
// run, where the nearest drawn point is sought among the whole path.
BENCHMARK(BM_PointerMoveOverChart5000)
    ->Args({dravik::ChartKinds::TimeFunctions, 0})
    ->Args({dravik::ChartKinds::DynamicCharacteristic, 0})
    ->Args({dravik::ChartKinds::PowerEfficiency, 0})
    ->Args({dravik::ChartKinds::DynamicCharacteristic, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
