// SPDX-License-Identifier: GPL-3.0-or-later
// From "OK" of the data dialog to the chart-type chooser, the way the main
// window leads it: the dialog's checks and its data handed to the model, the
// progress window the main window opens with its timer slices for a family of
// ten curves, and the chooser it opens at the end. Measured in wall time on
// the offscreen platform, for the computation timer at 0 ms and at 1 ms. And one move of the pointer over
// a chart window of ten curves: reading the values there and repainting what
// the overlay covered.
#include "bench/support/window_bench.h"
#include "velmora/app/ChartWindow.h"
#include "velmora/app/FrmDane.h"
#include "velmora/app/frmMain.h"
#include "velmora/dataentry/accept_data.h"
#include "velmora/model/family_computation.h"
#include "velmora/model/model_startup.h"
#include "velmora/app/session.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using bench_support::application;
using bench_support::SilentPrompts;
using bench_support::visibleWindow;

void BM_OkToChooserTenCurves(benchmark::State &state)
{
    application();
    velmora::VelmoraModel model = velmora::startupModel(QDir::tempPath());
    SilentPrompts prompts;
    velmora::Session session(model, prompts);
    session.locale = QLocale::c();
    session.computeIntervalMs = int(state.range(0));
    // Hidden: it only leads from one window to the next.
    velmora::frmMain main(session);

    for (auto _ : state) {
        state.PauseTiming();
        velmora::FrmDane *dialog = main.openDataDialog();
        dialog->fillExampleMotor();
        dialog->findChild<QRadioButton *>(QStringLiteral("Opt3"))->click();
        // Rotor resistance 1 to 10 Ohm in steps of 1: ten curves.
        dialog->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QStringLiteral("1"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("10"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text10"))->setText(QStringLiteral("1"));
        QCoreApplication::processEvents();
        // A chooser that never comes fails the run instead of stalling it;
        // the ticks wake the wait to look at the clock.
        const QDeadlineTimer deadline(30000);
        QTimer tick;
        tick.start(100);
        state.ResumeTiming();

        dialog->runOk();
        QWidget *chooser = nullptr;
        while (!(chooser = visibleWindow(QStringLiteral("FrmTypCh"))) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        state.PauseTiming();
        if (!chooser) {
            state.SkipWithError("no chart chooser after OK");
            break;
        }
        if (model.CurveCount != 10)
            state.SkipWithError("the family does not have ten curves");
        delete chooser;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OkToChooserTenCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_PointerMoveOverTenCurveChart(benchmark::State &state)
{
    application();
    velmora::VelmoraModel model = velmora::startupModel(QDir::tempPath());
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    model.Scenario = velmora::R2Varied;
    velmora::DataFieldTexts texts;
    texts.motor = velmora::exampleMotorFields(locale);
    texts.ranges.of(velmora::R2Varied) = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1"), {}};
    if (!velmora::acceptData(model, texts, locale).accepted) {
        state.SkipWithError("the example motor is refused");
        return;
    }
    velmora::FamilyComputation(model, locale).runToEnd();
    SilentPrompts prompts;
    velmora::Session session(model, prompts);
    session.locale = locale;

    velmora::ChartWindow chart(session, velmora::ChartTorque);
    chart.resize(1280, 960);
    chart.show();
    QCoreApplication::processEvents();
    // Back and forth over the middle of the plot, every move to a new place.
    const QPointF from(400, 480);
    int step = 0;
    for (auto _ : state) {
        const QPointF at = from + QPointF(step % 400, (step / 400) % 2 * 10);
        ++step;
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        QCoreApplication::processEvents();
    }
    if (!chart.valueReadout()->shown() || chart.valueReadout()->shown()->lines.size() != 11)
        state.SkipWithError("the pointer does not read ten curves");
}
BENCHMARK(BM_PointerMoveOverTenCurveChart)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bench_support::runBenchmarks(argc, argv); }
