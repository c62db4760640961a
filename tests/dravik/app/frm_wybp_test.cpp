// SPDX-License-Identifier: GPL-3.0-or-later
// The results-file chooser as one transaction: a click chooses an entry for
// OK only, and "Anuluj", Escape or the close box leave the chart window
// drawing from the file it was drawn from.
#include "app_fixture.h"

#include "dravik/app/FrmKrWyk.h"
#include "dravik/app/FrmWCh.h"
#include "dravik/app/FrmWybP.h"
#include "dravik/data/drive_presets.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/simulation/simulation_run.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace dravik::testing {
namespace {

class FrmWybPTest : public AppTest {
protected:
    // Runs the example drive to completion under the given results name and returns the results
    // file path, so two calls with different names leave two files in the same folder for the
    // chooser to list; a results error fails the test without stopping it.
    QString exampleRun(const QString &name)
    {
        DriveData drive = exampleDriveData(folder.path(), session.locale);
        drive.ResultsName = name;
        SimulationRun run(drive, session.locale);
        run.runToEnd();
        EXPECT_TRUE(run.resultsError().isEmpty()) << qPrintable(run.resultsError());
        return run.resultsPath();
    }

    static void clickEntry(QWidget *chooser, const QString &name)
    {
        // ASSERT in this void helper only returns from the helper, so callers go on after a failed
        // lookup.
        auto *list = child<QListWidget>(chooser, QStringLiteral("File1"));
        ASSERT_NE(list, nullptr);
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << qPrintable(name);
        // Clicks the centre of the one exactly matching entry in the viewport, as a user would,
        // rather than setting the current item directly.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(items[0]).center());
    }
};

TEST_F(FrmWybPTest, CancellingTheChooserKeepsTheFileTheChartWasDrawnFrom)
{
    const QString drawn = exampleRun(QStringLiteral("Pierwszy"));
    const QString other = exampleRun(QStringLiteral("Drugi"));
    enum class Close { Anuluj, Escape, CloseBox };
    // Each way of closing gets a fresh selection and a fresh chart window, so one pass cannot leak
    // state into the next.
    for (const Close way : {Close::Anuluj, Close::Escape, Close::CloseBox}) {
        SCOPED_TRACE(int(way));
        plot.ResultsPath = drawn;
        plot.ResultsChecked = true;
        // A nonzero position makes any reset visible at the check below, and it differs from the 0
        // that OK leaves at the end.
        plot.ChooserPosition = 1;
        plot.PlotKind = ChartKinds::TimeFunctions;
        const PlotSelection before = plot;
        auto *chart = FrmKrWyk::open(session, nullptr);
        ASSERT_TRUE(waitFor([&] { return chart->chartCount() == 1; }));

        click(chart, QStringLiteral("Open"));
        QPointer<QWidget> chooser = window(QStringLiteral("FrmWybP"));
        ASSERT_FALSE(chooser.isNull());
        // The click only marks "Drugi.ch"; nothing is confirmed yet.
        clickEntry(chooser, QStringLiteral("Drugi.ch"));
        if (way == Close::Anuluj)
            click(chooser, QStringLiteral("Command1"));
        else if (way == Close::Escape)
            QTest::keyClick(chooser, Qt::Key_Escape);
        else
            chooser->windowHandle()->close();
        // The chooser may be hidden or deleted on closing; the QPointer becomes null if it is
        // deleted.
        ASSERT_TRUE(waitFor([&] { return chooser.isNull() || !chooser->isVisible(); }));
        EXPECT_EQ(plot.ResultsPath, before.ResultsPath);
        EXPECT_EQ(plot.ChooserPosition, before.ChooserPosition);
        EXPECT_TRUE(plot.ResultsChecked);

        // The next click in the window ("ChD" does the same) draws from the
        // file drawn before.
        click(chart, QStringLiteral("ChD"));
        settle();
        auto *dialog = window<FrmWCh>(QStringLiteral("FrmWCh"));
        ASSERT_NE(dialog, nullptr);
        click(dialog, QStringLiteral("Command2"));
        ASSERT_TRUE(waitFor([&] { return chart->chartCount() == 2; }));
        EXPECT_EQ(plot.ResultsPath, drawn);
        // Deleting the chart and settling lets the next pass open its own window.
        delete chart;
        settle();
    }

    // OK takes the clicked file.
    auto *chooser = FrmWybP::open(session, nullptr);
    settle();
    clickEntry(chooser, QStringLiteral("Drugi.ch"));
    // Clicking an entry alone still leaves the drawn file in the selection.
    EXPECT_EQ(plot.ResultsPath, drawn);
    click(chooser, QStringLiteral("Command2"));
    settle();
    EXPECT_EQ(plot.ResultsPath, other);
    // After OK, the position is 0 rather than the 1 set inside the loop.
    EXPECT_EQ(plot.ChooserPosition, 0);
    EXPECT_TRUE(messages().empty());
}

} // namespace
} // namespace dravik::testing
