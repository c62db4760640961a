// SPDX-License-Identifier: GPL-3.0-or-later
// Measured points over a chart of a run: a run laid over itself marks each
// record on its own curve, through the scene's mapping, in each chart that
// takes measured points; each quantity has its own marker; the readout names
// the measured point nearest the pointer.
#include "dravik/plotting/measured_overlay.h"

#include "common/drawing/renderer.h"

#include "plot_fixtures.h"

#include <QImage>
#include <cmath>

using namespace plotfix;
using namespace dravik;
using common::records::MeasuredPoints;

namespace {

// At 15 twips a pixel this is the fixtures' default chart of 15360 by 11520 twips (15360 / 15 =
// 1024, 11520 / 15 = 768), so a twip point from the mapping lands on a known pixel.
const QSize kPicture(1024, 768);  // the fixtures' chart, 15 twips a pixel

// A zig-zag run: every record far from its neighbours in value, the supply on.
std::vector<ResultsRecord> zigzagRun(int n)
{
    // Odd k adds 70 and even k adds 10, with 2k on top: k = 3 gives 76 and k = 4 gives 18, so
    // neighbouring records lie about 60 apart.
    const auto zigzag = [](int k) { return float((k % 2 ? 70 : 10) + 2 * k); };
    std::vector<ResultsRecord> run{header1(), header2()};
    // Ia takes zigzag(k) and Omega takes zigzag(k + 1), so the two curves swing in opposite phase;
    // Te rises by 3 a record, U stays at 220, and series sets t = 0.05 k.
    for (const ResultsRecord &r : series(n, 0.05f, [&](int k, float) {
             return Sample{0, zigzag(k), zigzag(k + 1), 220, 10 + 3 * float(k), 5, 0.5f, -1};
         }))
        run.push_back(r);
    return run;
}

// The data records of a run as its CSV conversion has them.
MeasuredPoints measuredRun(const std::vector<ResultsRecord> &run)
{
    MeasuredPoints points;
    points.fileName = QStringLiteral("oscylogram.csv");
    // The names follow the record's field order, so column f is filled from field f of each
    // record.
    points.names = {"t", "ia", "omega", "u", "Te", "TL", "if", "Ea"};
    points.columns.resize(8);
    // Starting at index 2 skips the two header records.
    for (size_t r = 2; r < run.size(); ++r)
        for (size_t f = 0; f < 8; ++f)
            points.columns[f].push_back(run[r][f]);
    return points;
}

// Only the shapes are copied, so labels such as the legend stay out of the image and the pixel
// checks see curves and markers alone.
QImage shapesOnly(const common::drawing::Drawing &d)
{
    common::drawing::Drawing shapes;
    shapes.shapes = d.shapes;
    return common::drawing::renderImage(shapes, kPicture, common::drawing::FontSet::standard());
}

// Twips are floored to 15-twip pixels: (1512, 300) gives pixel (100, 20).
QPoint pixelOf(QPointF twips) { return QPoint(int(std::floor(twips.x() / 15)), int(std::floor(twips.y() / 15))); }

bool colourNear(const QImage &image, QPoint at, QRgb colour)
{
    // The 3 by 3 block around the pixel is searched, so a curve drawn one pixel off the floored
    // point still counts; valid() keeps reads at the image's edge inside it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(at + QPoint(dx, dy)) && image.pixel(at + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

bool measuredAt(const QImage &image, QPoint at) { return image.valid(at) && image.pixel(at) == common::drawing::kMeasuredColour; }

} // namespace

TEST(MeasuredOverlay, ARunLaidOverItselfMarksEachRecordOnItsCurve)
{
    constexpr int n = 18;
    const std::vector<ResultsRecord> run = zigzagRun(n);
    const MeasuredPoints points = measuredRun(run);
    using common::drawing::MarkerShape;
    struct Series {
        QRgb colour;
        MarkerShape shape;
        std::function<std::optional<QPointF>(const AxisMapping &, const ResultsRecord &)> at;
    };
    // A record's place over time: x comes from field 0 (t) and y from the value on the quantity's
    // own axis; if either mapping gives nothing, so does the point.
    const auto overTime = [](Quantity q, std::function<double(const ResultsRecord &)> value) {
        return [q, value](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
            const auto x = m.x(double(r[0])), y = m.y(q, value(r));
            return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
        };
    };
    struct Case {
        const char *name;
        qint16 kind;
        std::vector<Series> series;
    } cases[] = {
        {"time functions, Ia and Omega", ChartKinds::TimeFunctions,
         {{kLightGreen, MarkerShape::Cross, overTime(Quantity::Ia, [](const ResultsRecord &r) { return r[1]; })},
          {0xff00ffff, MarkerShape::Plus, overTime(Quantity::Omega, [](const ResultsRecord &r) { return r[2]; })}}},
        {"power and efficiency, Pel", ChartKinds::PowerEfficiency,
         {{kLightMagenta, MarkerShape::Square,
           overTime(Quantity::ElectricalPower, [](const ResultsRecord &r) { return r[3] * r[1] / 1000.0; })}}},
        {"dynamic characteristic", ChartKinds::DynamicCharacteristic,
         {{kYellow, MarkerShape::Cross, [](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
               // The dynamic characteristic has Omega across and Te up; the starting diagram below
               // swaps the two.
               const auto x = m.x(Quantity::Omega, r[2]), y = m.y(Quantity::Te, r[4]);
               return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
           }}}},
        {"starting diagram", ChartKinds::StartingDiagram,
         {{kYellow, MarkerShape::Cross, [](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
               const auto x = m.x(Quantity::Te, r[4]), y = m.y(Quantity::Omega, r[2]);
               return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
           }}}},
    };
    // Ia and Omega are both shown, so the time-functions case finds both their curves.
    PlotSelection shown;
    shown.ShowIa = shown.ShowOmega = true;
    shown.ShowTload = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRecords records(run);
        ChartScene scene = drawChart(c.kind, shown, records, nullptr, chartInput(QString()));
        // This image is rendered before the markers are laid, so each series colour is checked on
        // the curves alone.
        const QImage curves = shapesOnly(scene.drawing);
        // The markers go into the same drawing through the scene's own mapping, so the next image
        // holds curves and markers together.
        layMeasuredPoints(scene.drawing, scene.mapping, c.kind, &points, 15, fixedMeasure);
        const QImage marked = shapesOnly(scene.drawing);
        for (const Series &s : c.series) {
            // r - 1 starts at 2, the first data record after the two headers.
            for (int r = 3; r < n + 2; ++r) {
                SCOPED_TRACE(r);
                const auto here = s.at(scene.mapping, run[size_t(r - 1)]);
                ASSERT_TRUE(here);
                const QPoint at = pixelOf(*here);
                EXPECT_TRUE(colourNear(curves, at, s.colour));
                // The quantity's own shape: a cross and a plus are marked in
                // their middle, a square is not; a cross and a square have
                // the corners, a plus and a square their edges' middles.
                EXPECT_EQ(measuredAt(marked, at), s.shape != MarkerShape::Square);
                EXPECT_EQ(measuredAt(marked, at + QPoint(2, 2)), s.shape != MarkerShape::Plus);
                EXPECT_EQ(measuredAt(marked, at + QPoint(0, 2)), s.shape != MarkerShape::Cross);
            }
        }
        // The legend line of the measured points is found by its id; it must be shown and end with
        // the file name that measuredRun gives.
        const common::drawing::Label *legend = scene.drawing.findLabel(QStringLiteral("Pomiary(0)"));
        ASSERT_NE(legend, nullptr);
        EXPECT_TRUE(legend->visible);
        EXPECT_TRUE(legend->text.endsWith(QStringLiteral(": oscylogram.csv"))) << legend->text.toStdString();
    }
}

TEST(MeasuredOverlay, EachChartNeedsItsColumnsAndTheReadoutNamesTheNearestPoint)
{
    CurveFlags iaAndTe;
    iaAndTe.ia = iaAndTe.te = true;
    using Need = common::records::MeasuredNeed;
    const auto need = [&](qint16 kind) { return measuredNeed(kind, iaAndTe); };
    ASSERT_TRUE(need(ChartKinds::TimeFunctions));
    // The time functions always need t, and need any one of the columns of the checked curves,
    // here ia and Te.
    EXPECT_EQ(need(ChartKinds::TimeFunctions)->all, QStringList{"t"});
    EXPECT_EQ(need(ChartKinds::TimeFunctions)->any, (QStringList{"ia", "Te"}));
    // Both characteristics need omega and Te, with nothing optional.
    for (const qint16 kind : {ChartKinds::DynamicCharacteristic, ChartKinds::StartingDiagram}) {
        const std::optional<Need> path = need(kind);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->all, (QStringList{"omega", "Te"}));
        EXPECT_TRUE(path->any.isEmpty());
    }
    EXPECT_EQ(need(ChartKinds::PowerEfficiency)->all, (QStringList{"t", "u", "ia", "Te", "omega"}));
    // The resistor powers take no measured points.
    EXPECT_FALSE(need(ChartKinds::ResistorPowers));

    const std::vector<ResultsRecord> run = zigzagRun(18);
    const MeasuredPoints points = measuredRun(run);
    MemoryRecords records(run);
    PlotSelection shown;
    // Only Ia is shown, so the readout below names t and Ia alone.
    shown.ShowIa = true;
    shown.ShowOmega = shown.ShowTload = false;
    const ChartScene scene = drawChart(ChartKinds::TimeFunctions, shown, records, nullptr, chartInput(QString()));
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // Record 5 (t = 0,1 s, Ia = 14 A), a little off its place.
    const QPointF fifth(*scene.mapping.x(0.1), *scene.mapping.y(Quantity::Ia, 14));
    // k = 2 gives t = 2 × 0.05 = 0.1 s and Ia = zigzag(2) = 10 + 4 = 14 A, run index 4 once the
    // headers are counted; the pointer is 40 and 60 twips off, about 72 twips away, and 300 is
    // passed in.
    const auto line = nearestMeasured(scene.mapping, ChartKinds::TimeFunctions, points, fifth + QPointF(40, 60), 300, polish);
    ASSERT_TRUE(line);
    // Polish locale: decimal commas, with t written to four decimals and Ia to two.
    EXPECT_EQ(line->text, QStringLiteral("Pomiar: t = 0,1000 s; Ia = 14,00 A"));
    EXPECT_EQ(line->colour, common::drawing::kMeasuredColour);
    // With the same 300, a pointer 2000 twips below the record names nothing.
    EXPECT_FALSE(nearestMeasured(scene.mapping, ChartKinds::TimeFunctions, points, fifth + QPointF(0, 2000), 300, polish));
}
