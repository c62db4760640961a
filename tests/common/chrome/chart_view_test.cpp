// SPDX-License-Identifier: GPL-3.0-or-later
// The chart widget with a layout of its own (twice the window's pixels,
// under a band at the top): the image, the pointer's readout, the label
// presses and the picture all go through one mapping of the window to the
// layout, so a piece that skipped it would put the chart and what is read
// off it in different places.
#include "common/chrome/chart_view.h"
#include "common/chrome/window_helpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace common::chrome;
using common::drawing::Readout;

namespace {

constexpr double kScale = 2;   // device pixels per pixel of the layout
constexpr double kTop = 30;    // device pixels above the chart

class ScaledChart : public ChartView {
public:
    int drawingPresses = 0;

protected:
    double layoutScale() const override { return kScale * std::max(1.0, devicePixelRatioF()); }
    double chartTop() const override { return kTop; }
    void pressedOnDrawing(QMouseEvent *) override { ++drawingPresses; }
};

constexpr QRgb kYellow = 0xffffff00;

TEST(ChartView, ImageReadoutPressesAndPictureShareTheLayout)
{
    ScaledChart chart;
    chart.resize(400, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const double ratio = chart.devicePixelRatioF();
    const double tpp = pixelsToTwips(1.0, &chart);  // twips per pixel of the layout

    // Nothing is offered before a chart is kept.
    EXPECT_FALSE(chart.hasChart());
    EXPECT_TRUE(chart.image().isNull());

    // A horizontal line at y = 50 px of the layout from 10 to 150 px, and a
    // label at 120 px down.
    common::drawing::Drawing drawing;
    drawing.line(QPointF(10, 50) * tpp, QPointF(150, 50) * tpp, kYellow);
    common::drawing::Label &label = drawing.label(QStringLiteral("L"));
    label.text = QStringLiteral("Wykres");
    label.pos = QPointF(20, 120) * tpp;
    label.visible = true;
    chart.setDrawing(drawing);
    ASSERT_TRUE(chart.hasChart());
    EXPECT_EQ(chart.image().size(), chart.size() * ratio);

    // Window and layout agree both ways, and the line lies in the image
    // where the window maps it.
    for (QPointF at : {QPointF(0, 15), QPointF(37, 211), QPointF(399, 299)}) {
        const QPointF back = chart.windowPixels(chart.chartTwips(at));
        EXPECT_NEAR(back.x(), at.x(), 1e-9);
        EXPECT_NEAR(back.y(), at.y(), 1e-9);
    }
    const QPointF onLine = chart.windowPixels(QPointF(80, 50) * tpp);
    EXPECT_EQ(chart.image().pixel(int(onLine.x() * ratio), int(onLine.y() * ratio)), kYellow);
    EXPECT_NE(chart.image().pixel(int(onLine.x() * ratio), int(onLine.y() * ratio) - 4), kYellow);

    // The readout function is asked at the pointer's point of the layout, and
    // the overlay shows its line and mark back at the pointer.
    std::optional<QPointF> asked;
    chart.setReadoutFunction([&](QPointF twips) -> std::optional<Readout> {
        asked = twips;
        Readout readout;
        readout.x = twips.x();
        readout.top = 0;
        readout.bottom = 100 * tpp;
        readout.mark = twips;
        readout.lines = {{QStringLiteral("n = 1"), 0xffffffff}};
        return readout;
    });
    const QPoint pointer(120, 140);
    QTest::mouseMove(&chart, pointer);
    QTest::qWait(20);
    ASSERT_TRUE(asked);
    EXPECT_NEAR(asked->x(), chart.chartTwips(pointer).x(), 1e-9);
    EXPECT_NEAR(asked->y(), chart.chartTwips(pointer).y(), 1e-9);
    const auto &shown = chart.valueReadout()->shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(twipsToPixels(shown->x, &chart), pointer.x());
    ASSERT_TRUE(shown->mark);
    EXPECT_EQ(twipsToPixels(shown->mark->y(), &chart), pointer.y());
    EXPECT_EQ(twipsToPixels(shown->bottom, &chart), qRound(chart.windowPixels(QPointF(0, 100 * tpp)).y()));
    // A new chart clears what was read off the old one.
    chart.setDrawing(drawing);
    EXPECT_FALSE(chart.valueReadout()->shown());

    // A press on the label is not a press on the chart; beside it, it is.
    const QPointF onLabel = chart.windowPixels(label.pos + QPointF(3, 3) * tpp);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, onLabel.toPoint());
    EXPECT_EQ(chart.drawingPresses, 0);
    QTest::mouseClick(&chart, Qt::RightButton, {}, chart.windowPixels(QPointF(300, 40) * tpp).toPoint());
    EXPECT_EQ(chart.drawingPresses, 1);

    // The picture is the layout's whole size below the band.
    const double scale = kScale * std::max(1.0, ratio);
    EXPECT_EQ(chart.picture().sizePx, QSize(qRound(400 * ratio / scale), qRound((300 * ratio - kTop) / scale)));
}

} // namespace
