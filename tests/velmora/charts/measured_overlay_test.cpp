// SPDX-License-Identifier: GPL-3.0-or-later
// Measured points over a characteristic: through the chart's own mapping, a
// point taken from a computed curve is marked on that curve's pixels, in the
// window and on paper; the legend names the file and goes with the points;
// the readout names the measured point nearest the pointer.
#include "velmora/charts/measured_overlay.h"

#include "chart_fixture.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/print_chart.h"
#include "velmora/velmora_fixture.h"

#include "common/drawing/renderer.h"

#include <QPageLayout>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using common::records::MeasuredPoints;

// Outer chart size in twips handed to every redraw; at the 15 twips per pixel used below it
// becomes 15360 / 15 = 1024 by 9000 / 15 = 600 pixels, which is exactly sizePx.
const QSizeF kOuter(15360, 9000);
// Point indices of the computed curve that become measured points; measured point i is curve point
// kMarked[i], which the SCOPED_TRACE calls rely on.
const int kMarked[] = {170, 120, 80, 40, 10};

// Builds a two-column measured file from curve k: column 0 holds its speeds from family.n and
// column 1 its values from `table`, so each point lies exactly on the computed curve; `column`
// names the value column the overlay looks up.
std::shared_ptr<const MeasuredPoints> pointsOfCurve(const VelmoraModel &model, const Table &table, int k,
                                                    const QString &column)
{
    auto points = std::make_shared<MeasuredPoints>();
    points->fileName = QStringLiteral("stanowisko.csv");
    points->names = {QStringLiteral("n"), column};
    points->columns.resize(2);
    for (int j : kMarked) {
        points->columns[0].push_back(model.family.n[k][j]);
        points->columns[1].push_back(table[k][j]);
    }
    return points;
}

// Whether a pixel within `reach` of `at` has `colour`.
bool colourNear(const QImage &image, QPoint at, QRgb colour, int reach)
{
    // Scans a (2 * reach + 1) square around `at`, so reach 1 checks 3 by 3 pixels; pixels outside
    // the image are skipped, and masking with 0xffffff compares RGB only, ignoring alpha.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && (image.pixel(p) & 0xffffff) == (colour & 0xffffff))
                return true;
        }
    return false;
}

// The pixel of (x, y) twips on a picture of `twipsPerPixel`.
QPoint pixelOf(double x, double y, double twipsPerPixel)
{
    // floor, not truncation, so a negative coordinate falls to the pixel left of or above zero;
    // for example, x = 1500 twips at 15 twips per pixel gives pixel 100.
    return QPoint(int(std::floor(x / twipsPerPixel)), int(std::floor(y / twipsPerPixel)));
}

// A marked pixel: the cross's centre and the ends of its arms in the
// marker colour, a pixel between the arms not.
void expectCrossAt(const QImage &image, QPoint at, QRgb colour)
{
    // The arms are diagonal, reaching 2 pixels out to each corner, so (0, 2) straight below the
    // centre lies between two arms; that separates a cross from a filled blob.
    for (const QPoint arm : {QPoint(0, 0), QPoint(-2, -2), QPoint(2, 2), QPoint(2, -2), QPoint(-2, 2)})
        EXPECT_EQ(image.pixel(at + arm) & 0xffffff, colour & 0xffffff) << arm.x() << "," << arm.y();
    EXPECT_NE(image.pixel(at + QPoint(0, 2)) & 0xffffff, colour & 0xffffff);
}

TEST(MeasuredOverlay, APointOfACurveIsMarkedOnThatCurvesPixels)
{
    const QLocale locale = coretest::polish();
    const VelmoraModel model = coretest::computedModel(UVaried, exampleRangeFields(UVaried, locale), locale);
    ASSERT_GE(model.CurveCount, 2);
    const auto fonts = common::drawing::FontSet::standard();
    for (const int kind : {int(ChartTorque), int(ChartInputPower)}) {
        SCOPED_TRACE(kind);
        const ChartStyle &style = chartStyle(kind);
        const Table &table = model.family.*style.ValueTable;
        const int k = 2;
        const auto points = pointsOfCurve(model, table, k, measuredColumn(style.ValueTable));
        // 1024 by 600 pixels matches kOuter at 15 twips per pixel, which is why pixelOf below
        // divides by 15.
        const QSize sizePx(1024, 600);

        // The window.
        ChartWindowState plain;
        // The same chart redrawn without measured points, so the curve's own pixels can be checked
        // where the crosses would otherwise cover them.
        const QImage curves = common::drawing::renderImage(
            redrawChart(plain, model, style, kOuter, common::drawing::fontMeasure(fonts, 96), locale), sizePx, fonts);
        ChartWindowState marked;
        // The points must be in the state before redrawChart, because the redraw is what lays
        // them.
        marked.measured = points;
        const QImage picture = common::drawing::renderImage(
            redrawChart(marked, model, style, kOuter, common::drawing::fontMeasure(fonts, 96), locale), sizePx, fonts);
        for (size_t i = 0; i < points->size(); ++i) {
            SCOPED_TRACE(kMarked[i]);
            // Maps through the state's own speedX and valueY as the redraw left them, so the cross
            // is looked for where the chart's mapping puts it.
            const QPoint at = pixelOf(marked.speedX(points->columns[0][i]), marked.valueY(points->columns[1][i]), 15);
            expectCrossAt(picture, at, common::drawing::kMeasuredColour);
            // A reach of 1 allows for rounding between the mapping and the rasterised line.
            EXPECT_TRUE(colourNear(curves, at, model.CurveColours[k], 1));
        }

        // The printed page.
        const PrintSetup setup =
            printSetup(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()), 96);
        const double twipsPerPixel = kPrintMarkerCell;
        ASSERT_EQ(common::drawing::kTwipsPerInch / setup.dpi, twipsPerPixel);
        auto page = printChart(model, kind, setup.page, locale);
        ASSERT_TRUE(page);
        // Rendered before layMeasuredPoints, which adds the crosses to page->drawing in place, so
        // this image holds the printed curve without them.
        const QImage paper = common::drawing::renderImage(page->drawing, setup.areaPx, setup.fonts, setup.dpi);
        layMeasuredPoints(*page, kind, points.get(), setup);
        const QImage printed = common::drawing::renderImage(page->drawing, setup.areaPx, setup.fonts, setup.dpi);
        for (size_t i = 0; i < points->size(); ++i) {
            SCOPED_TRACE(kMarked[i]);
            // The page has its own mapping, separate from the window's, so the printed positions
            // come from page->mapping.
            const QPoint at = pixelOf(page->mapping.speedX(points->columns[0][i]),
                                      page->mapping.valueY(points->columns[1][i]), twipsPerPixel);
            expectCrossAt(printed, at, kPrintMeasuredColour);
            EXPECT_TRUE(colourNear(paper, at, printPalette(k), 1));
        }
    }
}

TEST(MeasuredOverlay, TheLegendNamesTheFileAndLeavesWithThePoints)
{
    const QLocale locale = coretest::polish();
    const VelmoraModel model = coretest::computedModel(UVaried, exampleRangeFields(UVaried, locale), locale);
    ChartWindowState state;
    // Curve 1's torque table under the column name "M", the name the torque chart takes its
    // measured column from.
    state.measured = pointsOfCurve(model, model.family.M, 1, QStringLiteral("M"));
    const auto markerLines = [&] { return chart_fixture::linesIn(state.drawing, common::drawing::kMeasuredColour); };

    redrawChart(state, model, chartStyle(ChartTorque), kOuter, chart_fixture::fixedMeasure(), locale);
    const common::drawing::Label *legend = state.drawing.findLabel(QStringLiteral("Pomiary(0)"));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->visible);
    EXPECT_EQ(legend->text, QStringLiteral("Pomiary: stanowisko.csv"));
    EXPECT_EQ(legend->colour, common::drawing::kMeasuredColour);
    EXPECT_TRUE(state.plot.contains(common::drawing::labelRect(*legend, chart_fixture::fixedMeasure())));
    // Five crosses and the legend's own.
    EXPECT_EQ(markerLines().size(), 2 * (std::size(kMarked) + 1));

    // A file without the chart's column lays nothing over it.
    redrawChart(state, model, chartStyle(ChartCurrent), kOuter, chart_fixture::fixedMeasure(), locale);
    // The legend label is still in the drawing, only hidden, so findLabel can be dereferenced
    // without a null check.
    EXPECT_FALSE(state.drawing.findLabel(QStringLiteral("Pomiary(0)"))->visible);
    EXPECT_TRUE(markerLines().empty());

    // Without a file the legend hides and no marker lines remain, even on the torque chart that
    // showed them before.
    state.measured.reset();
    redrawChart(state, model, chartStyle(ChartTorque), kOuter, chart_fixture::fixedMeasure(), locale);
    EXPECT_FALSE(state.drawing.findLabel(QStringLiteral("Pomiary(0)"))->visible);
    EXPECT_TRUE(markerLines().empty());
}

TEST(MeasuredOverlay, TheReadoutNamesTheMeasuredPointNearestThePointer)
{
    const QLocale locale = coretest::polish();
    const VelmoraModel model = coretest::computedModel(UVaried, exampleRangeFields(UVaried, locale), locale);
    ChartWindowState state;
    redrawChart(state, model, chartStyle(ChartTorque), kOuter, chart_fixture::fixedMeasure(), locale);
    MeasuredPoints points;
    points.fileName = QStringLiteral("stanowisko.csv");
    points.names = {QStringLiteral("n"), QStringLiteral("M")};
    // The fourth point has a NaN speed, so it has no place on the speed axis; the pointer is set
    // 200 right and 150 up from the second point, about 250 twips away.
    points.columns = {{500, 1000, 1400, std::nanf("")}, {10, 20.25f, 30, 5}};
    const QPointF second(state.speedX(1000), state.valueY(20.25f));
    const auto line = nearestMeasured(state, points, QStringLiteral("M"), QStringLiteral("Nm"),
                                      second + QPointF(200, -150), 1000, locale);
    ASSERT_TRUE(line);
    // The speed prints without decimals and the value with the Polish decimal comma.
    EXPECT_EQ(line->text, QStringLiteral("Pomiar: n = 1000 obr/min; M = 20,25 Nm"));
    EXPECT_EQ(line->colour, common::drawing::kMeasuredColour);
    // 1200 twips below the same point, no measured point is named.
    EXPECT_FALSE(nearestMeasured(state, points, QStringLiteral("M"), QStringLiteral("Nm"), second + QPointF(0, 1200),
                                 1000, locale));
    // A column name absent from `names` gives no line, even with the pointer on the point itself.
    EXPECT_FALSE(nearestMeasured(state, points, QStringLiteral("I1"), QStringLiteral("A"), second, 1000, locale));
}

} // namespace
} // namespace velmora
