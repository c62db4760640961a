// SPDX-License-Identifier: GPL-3.0-or-later
// Measured points in a chart window: Ctrl+M attaches a file to the active
// chart window only; its points are drawn, read out, saved and printed with
// it; a damaged file is named in a message and attaches nothing; Ctrl+Shift+M
// takes the points away.
#include "gui_fixture.h"
#include "support/cli_run.h"
#include "velmora/velmora_fixture.h"

#include "common/chrome/chart_export.h"
#include "common/drawing/markers.h"
#include "velmora/app/ChartWindow.h"
#include "velmora/app/frmMain.h"
#include "velmora/charts/print_chart.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QStandardPaths>

namespace velmora::testing {
namespace {

class MeasuredWindowTest : public GuiTest {
protected:
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QAction *action(frmMain *main, const char *name) const
    {
        auto *a = main->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
};

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

TEST_F(MeasuredWindowTest, AFileAttachedToAChartWindowIsDrawnReadSavedPrintedAndRemoved)
{
    model = coretest::computedModel(UVaried, exampleRangeFields(UVaried, QLocale::c()), QLocale::c());
    model.WorkFolder = folder.path();
    auto *main = new frmMain(session);
    main->show();
    ChartWindow *chart = main->openChart(ChartTorque);
    ASSERT_NE(chart, nullptr);
    settle();
    QAction *attach = action(main, "CmdDolaczPomiary");
    QAction *remove = action(main, "CmdUsunPomiary");
    EXPECT_EQ(attach->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(attach->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    const QRgb orange = common::drawing::kMeasuredColour;
    ASSERT_EQ(pixelsOf(chart->image(), orange), 0);

    // A damaged file: its line named, nothing attached.
    prompts.fileNames.push_back(write("zly.csv", "n;M\n500;12,5\n1000;x\n"));
    attach->trigger();
    settle();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Plik pomiarów zly.csv, wiersz 3: „x” w kolumnie M nie jest liczbą."));
    EXPECT_FALSE(chart->measured());

    prompts.fileNames.push_back(write("hamownia.csv", "n;M\n# hamownia\n500;12,5\n1000;18\n1400;9\n"));
    attach->trigger();
    settle();
    ASSERT_TRUE(chart->measured());
    EXPECT_EQ(chart->measured()->size(), 3u);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_GT(pixelsOf(chart->image(), orange), 3 * 9);
    const common::drawing::Label *legend = chart->drawing().findLabel(QStringLiteral("Pomiary(0)"));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->visible);
    EXPECT_EQ(legend->text, QStringLiteral("Pomiary: hamownia.csv"));
    // What is saved and copied has them, at the window's size and at the larger one a small window gets.
    EXPECT_GT(pixelsOf(common::chrome::pictureImage(chart->picture()), orange), 3 * 9);
    chart->parentWidget()->resize(300, 240);
    settle();
    EXPECT_GT(pixelsOf(common::chrome::pictureImage(chart->picture()), orange), 3 * 9);

    // The readout's last line is the measured point nearest the pointer.
    const QPoint middle(chart->width() / 2, chart->height() / 2);
    QTest::mouseMove(chart, middle);
    settle();
    ASSERT_TRUE(chart->valueReadout()->shown());
    const auto &lines = chart->valueReadout()->shown()->lines;
    EXPECT_TRUE(lines.back().text.startsWith(QStringLiteral("Pomiar: n = "))) << lines.back().text.toStdString();
    EXPECT_EQ(lines.back().colour, orange);

    // Another chart window has its own attachment: none.
    ChartWindow *other = main->openChart(ChartTorque);
    settle();
    EXPECT_FALSE(other->measured());
    EXPECT_FALSE(remove->isEnabled());
    other->parentWidget()->close();
    settle();

    // Printed from the chart window, the page has them: their legend line,
    // and more than the page without them.
    session.printer().setOutputFormat(QPrinter::PdfFormat);
    const auto print = [&](const QString &pdf) {
        session.printer().setOutputFileName(pdf);
        main->findChild<QMdiArea *>()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(chart->parentWidget()));
        action(main, "mnuFilePrint")->trigger();
        settle();
        QWidget *dialog = window(QStringLiteral("FrmDrukuj"));
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            click(dialog, QStringLiteral("Command6"));
        settle();
        QFile printed(pdf);
        EXPECT_TRUE(printed.open(QIODevice::ReadOnly));
        return printed.readAll();
    };
    const QByteArray withPoints = print(folder.filePath(QStringLiteral("z.pdf")));
    if (const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext")); !pdftotext.isEmpty()) {
        const auto text = testing_support::runCli(pdftotext, {folder.filePath(QStringLiteral("z.pdf")), QStringLiteral("-")});
        EXPECT_TRUE(text.out.contains(QStringLiteral("Pomiary: hamownia.csv"))) << text.out.toStdString();
    }

    main->findChild<QMdiArea *>()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(chart->parentWidget()));
    remove->trigger();
    settle();
    EXPECT_FALSE(chart->measured());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(pixelsOf(chart->image(), orange), 0);
    EXPECT_FALSE(chart->drawing().findLabel(QStringLiteral("Pomiary(0)"))->visible);
    EXPECT_GT(withPoints.size(), print(folder.filePath(QStringLiteral("bez.pdf"))).size());
    delete main;
}

} // namespace
} // namespace velmora::testing
