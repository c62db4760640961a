// SPDX-License-Identifier: GPL-3.0-or-later
// Markers of measured points: one per device pixel and shape, only inside
// the plot, and the same pixels whether kept as lines or as a raster.
#include "common/drawing/markers.h"
#include "common/drawing/renderer.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace common::drawing;

namespace {

// A plot of 300 × 200 pixels at 96 dpi, 15 twips each.
const QRectF kPlot(1500, 1500, 4500, 3000);

size_t shapesOf(const Drawing &drawing) { return drawing.shapes.size(); }

} // namespace

TEST(MarkerLayer, KeepsOneMarkerPerPixelAndShapeInsideThePlot)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Add {
        double x, y;
        MarkerShape shape;
    };
    struct Case {
        const char *what;
        std::vector<Add> adds;
        size_t markers;
    };
    const Case cases[] = {
        {"one point", {{3000, 3000, MarkerShape::Cross}}, 1},
        {"two points on one pixel", {{3000, 3000, MarkerShape::Cross}, {3014.9, 3014.9, MarkerShape::Cross}}, 1},
        {"either side of a pixel's edge", {{2999.9, 3000, MarkerShape::Cross}, {3000, 3000, MarkerShape::Cross}}, 2},
        {"the next pixel", {{3000, 3000, MarkerShape::Cross}, {3015, 3000, MarkerShape::Cross}}, 2},
        {"two shapes on one pixel", {{3000, 3000, MarkerShape::Cross}, {3000, 3000, MarkerShape::Ring}}, 2},
        {"the plot's edges", {{1500, 1500, MarkerShape::Plus}, {6000, 4500, MarkerShape::Plus}}, 2},
        {"outside the plot",
         {{1492, 3000, MarkerShape::Cross}, {6008, 3000, MarkerShape::Cross}, {3000, 1492, MarkerShape::Cross},
          {3000, 4508, MarkerShape::Cross}},
         0},
        {"a hair beyond the edges", {{1493, 3000, MarkerShape::Cross}, {3000, 4507, MarkerShape::Cross}}, 2},
        {"not a number", {{nan, 3000, MarkerShape::Cross}, {3000, nan, MarkerShape::Cross},
                          {std::numeric_limits<double>::infinity(), 3000, MarkerShape::Cross}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MarkerLayer layer(kPlot, 15);
        for (const Add &a : c.adds)
            layer.add(a.x, a.y, a.shape);
        EXPECT_EQ(layer.size(), c.markers);
    }

    // A million points along one period of a sine keep no more markers than
    // the pixels it passes: 300 across, 4 × 67 up and down, one more at
    // each turn.
    MarkerLayer dense(kPlot, 15);
    for (int i = 0; i < 1000000; ++i) {
        const double t = i / 1e6;
        dense.add(kPlot.left() + t * kPlot.width(), kPlot.center().y() + 1000 * std::sin(6.28 * t), MarkerShape::Cross);
    }
    EXPECT_LE(dense.size(), size_t(300 + 4 * 67 + 4));
    EXPECT_GE(dense.size(), size_t(300));
}

TEST(MarkerLayer, ManyMarkersPaintTheSamePixelsAsARasterAsTheirLinesDo)
{
    // Every shape on a pattern of 30 000 pixels: a raster above the line
    // budget; the same markers in two layers under it are lines.
    std::vector<std::pair<QPointF, MarkerShape>> points;
    for (int row = 0; row < 200; row += 2)
        for (int column = 0; column < 300; ++column)
            points.push_back({QPointF(kPlot.left() + column * 15 + 7, kPlot.top() + row * 15 + 7),
                              MarkerShape((row / 2 + column) % kMarkerShapes)});
    ASSERT_GT(points.size(), kMostVectorMarkers);
    ASSERT_LE(points.size(), 2 * kMostVectorMarkers);

    Drawing asRaster;
    MarkerLayer all(kPlot, 15);
    for (const auto &[at, shape] : points)
        all.add(at.x(), at.y(), shape);
    all.drawInto(asRaster);
    ASSERT_EQ(shapesOf(asRaster), 1u);
    EXPECT_TRUE(std::holds_alternative<Raster>(asRaster.shapes.front()));

    Drawing asLines;
    MarkerLayer first(kPlot, 15), second(kPlot, 15);
    for (size_t i = 0; i < points.size(); ++i)
        (i < points.size() / 2 ? first : second).add(points[i].first.x(), points[i].first.y(), points[i].second);
    first.drawInto(asLines);
    second.drawInto(asLines);
    EXPECT_TRUE(std::holds_alternative<Line>(asLines.shapes.front()));

    const FontSet fonts = FontSet::standard();
    const QImage raster = renderImage(asRaster, QSize(500, 400), fonts);
    const QImage lines = renderImage(asLines, QSize(500, 400), fonts);
    // Inside the plot both paint the same; the lines' arms reach two pixels
    // past it, where the raster stops.
    const QRect inside(100 + 2, 100 + 2, 300 - 4, 200 - 4);
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            differing += raster.pixel(x, y) != lines.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(raster.pixel(150, 150), kMeasuredColour);
}

TEST(MarkerLegend, ShowsItsLinesAndHidesThoseOfAnEarlierLegend)
{
    Drawing drawing;
    const TextMeasure measure = [](const QString &text, FontRole) { return QSizeF(90.0 * text.size(), 195); };
    setMarkerLegend(drawing, QStringLiteral("Pomiary"),
                    {{MarkerShape::Cross, QStringLiteral("Ia: a.csv")}, {MarkerShape::Plus, QStringLiteral("Omega: a.csv")}},
                    kPlot, measure, 15);
    const Label *first = drawing.findLabel(QStringLiteral("Pomiary(0)"));
    const Label *second = drawing.findLabel(QStringLiteral("Pomiary(1)"));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->visible && second->visible);
    EXPECT_EQ(second->text, QStringLiteral("Omega: a.csv"));
    // Right-aligned inside the plot, one under the other.
    EXPECT_TRUE(kPlot.contains(labelRect(*second, measure)));
    EXPECT_DOUBLE_EQ(first->pos.x() + 90 * 9, second->pos.x() + 90 * 12);
    EXPECT_DOUBLE_EQ(second->pos.y(), first->pos.y() + 195);
    EXPECT_EQ(drawing.shapes.size(), 4u);  // a cross and a plus

    drawing.clear();
    setMarkerLegend(drawing, QStringLiteral("Pomiary"), {{MarkerShape::Cross, QStringLiteral("b.csv")}}, kPlot, measure, 15);
    EXPECT_TRUE(drawing.findLabel(QStringLiteral("Pomiary(0)"))->visible);
    EXPECT_FALSE(drawing.findLabel(QStringLiteral("Pomiary(1)"))->visible);
    setMarkerLegend(drawing, QStringLiteral("Pomiary"), {}, kPlot, measure, 15);
    EXPECT_FALSE(drawing.findLabel(QStringLiteral("Pomiary(0)"))->visible);
}
