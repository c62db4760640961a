// SPDX-License-Identifier: GPL-3.0-or-later
// A run as the user starts it: from "OK" of the data dialog with the example
// data (the main window, hidden, leads the accepted data to the progress
// window) to the progress window closed and the results file in place, and a
// long run of 160 000 steps through the progress window. Wall time on the
// offscreen platform with the zero-interval tick timer.
#include "bench/support/window_bench.h"
#include "dravik/app/FrmDane.h"
#include "dravik/app/FrmObl.h"
#include "dravik/app/frmMain.h"
#include "dravik/app/session.h"
#include "dravik/data/drive_presets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace dravik;
using bench_support::application;
using bench_support::SilentPrompts;
using bench_support::visibleWindow;

QAbstractButton *buttonWithText(QWidget *window, const QString &text)
{
    for (auto *button : window->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs the event loop until the progress window has closed.
void waitForRunEnd()
{
    while (visibleWindow(QStringLiteral("FrmObl")))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The results folder: memory-backed where the machine has one, so that the
// figure is the program's and not the disk's flush; BENCH_RESULTS_DIR chooses.
QString resultsFolder(const QTemporaryDir &fallback)
{
    const QString chosen = qEnvironmentVariable("BENCH_RESULTS_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : fallback.path();
}

void BM_DataOkToResultsFile(benchmark::State &state)
{
    application();
    QTemporaryDir scratch;
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    DriveData data;
    data.resetToStartupDefaults(resultsFolder(scratch));
    PlotSelection plot;
    SilentPrompts prompts;
    Session session(data, plot, prompts);
    session.locale = polish;
    data.ResultsName = QStringLiteral("bench_ok_run");
    const QString results = data.WorkFolder + data.ResultsName + QStringLiteral(".ch");
    frmMain main(session);

    for (auto _ : state) {
        QFile::remove(results);
        QPointer<FrmDane> dialog = main.openDataDialog();
        buttonWithText(dialog, QStringLiteral("Dane przykładowe"))->click();
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        buttonWithText(dialog, QStringLiteral("OK"))->click();
        waitForRunEnd();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!QFileInfo::exists(results)) {
            state.SkipWithError("no results file");
            break;
        }
    }
    QFile::remove(results);
}
BENCHMARK(BM_DataOkToResultsFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_LongRunThroughProgressWindow(benchmark::State &state)
{
    application();
    QTemporaryDir scratch;
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    DriveData data = exampleDriveData(resultsFolder(scratch), polish);
    data.Toff = 20;
    data.ResultsName = QStringLiteral("bench_long_run");
    PlotSelection plot;
    SilentPrompts prompts;
    Session session(data, plot, prompts);
    session.locale = polish;

    qint64 steps = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // As left by earlier restarts: N = 160 000, every 32nd step written.
        FrmObl *window = FrmObl::open(session, nullptr, 20.0 / 160000.0);
        QObject::connect(window, &FrmObl::runFinished, [&steps, window](const QString &) { steps = window->run().stepCounter(); });
        waitForRunEnd();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["steps"] = double(steps);
    QFile::remove(data.WorkFolder + data.ResultsName + QStringLiteral(".ch"));
}
BENCHMARK(BM_LongRunThroughProgressWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
