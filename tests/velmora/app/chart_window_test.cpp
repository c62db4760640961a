// SPDX-License-Identifier: GPL-3.0-or-later
// A chart window under the pointer: the values are laid over the plot while
// the pointer moves there, go when it leaves, and never reach the window's
// image nor the picture it saves and copies; a press still closes it.
#include "gui_fixture.h"
#include "velmora/velmora_fixture.h"

#include "common/chrome/chart_export.h"
#include "velmora/app/ChartWindow.h"

#include <QPointer>

namespace velmora::testing {
namespace {

class ChartWindowTest : public GuiTest {};

TEST_F(ChartWindowTest, ThePointerOverThePlotReadsTheCurvesAndAPressStillCloses)
{
    model = coretest::computedModel(UVaried, exampleRangeFields(UVaried, QLocale::c()), QLocale::c());
    model.ChartCaption = QStringLiteral("Moment");
    auto *chart = new ChartWindow(session, ChartTorque);
    chart->resize(800, 600);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
    settle();
    const QImage image = chart->image();
    const QImage picture = common::chrome::pictureImage(chart->picture());
    const auto &overlay = *chart->valueReadout();
    ASSERT_FALSE(overlay.shown());

    const QPoint middle(chart->width() / 2, chart->height() / 2);
    // A move to where the pointer already is is no move: each goes a little further.
    int nudge = 0;
    const auto moveTo = [&](QPoint at) {
        QTest::mouseMove(chart, at + QPoint(nudge++, 0));
        settle();
    };
    moveTo(middle);
    ASSERT_TRUE(overlay.shown());
    const auto &lines = overlay.shown()->lines;
    ASSERT_EQ(lines.size(), 1u + 5u);  // the speed, then 220 V .. 380 V
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("n = "))) << lines[0].text.toStdString();
    EXPECT_TRUE(lines[0].text.endsWith(QStringLiteral(" obr/min")));
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[size_t(k)].colour, model.CurveColours[k]);
        EXPECT_TRUE(lines[size_t(k)].text.startsWith(model.CurveLabels[size_t(k - 1)] + QStringLiteral(" = ")));
        EXPECT_TRUE(lines[size_t(k)].text.endsWith(QStringLiteral(" Nm")));
    }
    EXPECT_NEAR(common::chrome::twipsToPixels(overlay.shown()->x, chart), middle.x(), 2);
    EXPECT_TRUE(chart->rect().contains(overlay.boxRect())) << overlay.boxRect().x();
    // On the screen it is there; in the image and the picture it is not.
    EXPECT_NE(chart->grab().toImage().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(chart->image(), image);
    EXPECT_EQ(common::chrome::pictureImage(chart->picture()), picture);

    // Below the speed axis, out of the window, after a resize: nothing.
    moveTo(QPoint(middle.x(), chart->height() - 3));
    EXPECT_FALSE(overlay.shown());
    moveTo(middle);
    ASSERT_TRUE(overlay.shown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    EXPECT_FALSE(overlay.shown());
    moveTo(middle);
    ASSERT_TRUE(overlay.shown());
    chart->resize(700, 500);
    settle();
    EXPECT_FALSE(overlay.shown());

    // A press over the plot with the values shown closes the window.
    moveTo(middle);
    ASSERT_TRUE(overlay.shown());
    QPointer<ChartWindow> alive(chart);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, middle + QPoint(nudge, 0));
    settle();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

} // namespace
} // namespace velmora::testing
