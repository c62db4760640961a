// SPDX-License-Identifier: GPL-3.0-or-later
// From "OK" of the data dialog to the chart-type chooser: the dialog's checks,
// the progress window with its timer slices for a family of ten curves, and
// the chooser coming up. Measured in wall time on the offscreen platform, for
// the computation timer at 0 ms and at 1 ms.
#include "bench/support/window_bench.h"
#include "velmora/app/FrmDane.h"
#include "velmora/model/model_startup.h"
#include "velmora/app/session.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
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

    for (auto _ : state) {
        state.PauseTiming();
        auto *dialog = velmora::FrmDane::open(session, nullptr);
        dialog->fillExampleMotor();
        dialog->findChild<QRadioButton *>(QStringLiteral("Opt3"))->click();
        // Rotor resistance 1 to 10 Ohm in steps of 1: ten curves.
        dialog->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QStringLiteral("1"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("10"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text10"))->setText(QStringLiteral("1"));
        QCoreApplication::processEvents();
        state.ResumeTiming();

        dialog->runOk();
        QWidget *chooser = nullptr;
        while (!(chooser = visibleWindow(QStringLiteral("FrmTypCh"))))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        state.PauseTiming();
        if (model.CurveCount != 10)
            state.SkipWithError("the family does not have ten curves");
        delete chooser;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OkToChooserTenCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
