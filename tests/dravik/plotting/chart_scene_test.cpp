// SPDX-License-Identifier: GPL-3.0-or-later
// A chart's scene: records from memory draw what the same records in a file
// draw, and the scene's mapping puts a record's values where its curve is.
#include "dravik/plotting/charts.h"

#include "common/drawing/renderer.h"

#include "plot_fixtures.h"

#include <QImage>
#include <cmath>

using namespace plotfix;
using namespace dravik;

namespace {

const QSize kPicture(1024, 768);  // 15360 x 11520 twips at 15 twips a pixel

// A run with four starting steps, the supply switched off for its last
// quarter and every field moving.
std::vector<ResultsRecord> varyingRun(int n)
{
    std::vector<ResultsRecord> run{header1(2, 1, 40, 0.5f, 0.25f), header2(0.1f, 0.2f, 220, 0.3f, 0.4f)};
    for (const ResultsRecord &r : series(n, 0.01f, [n](int k, float t) {
             const float s = std::sin(7 * t);
             return Sample{0, 80 * s + 20, 3 * float(k), k < 3 * n / 4 ? 220.0f : 0.0f, 60 * s - 10, 5 + t,
                           0.8f, -0.9f * float(k)};
         }))
        run.push_back(r);
    return run;
}

QImage picture(const Drawing &d) { return common::drawing::renderImage(d, kPicture, common::drawing::FontSet::standard()); }

QImage shapesOnly(const Drawing &d)
{
    Drawing shapes;
    shapes.shapes = d.shapes;
    return common::drawing::renderImage(shapes, kPicture, common::drawing::FontSet::standard());
}

} // namespace

// Every kind drawn from records in memory, named as the file, is the picture
// drawn from the file, labels and all; the time functions also with a
// compared run from memory.
TEST(ChartScene, RecordsInMemoryDrawWhatTheirFileDraws)
{
    ResultsFolder folder;
    const std::vector<ResultsRecord> own = varyingRun(240), other = varyingRun(150);
    const auto fileOf = [&](const QString &name, const std::vector<ResultsRecord> &run) {
        return folder.write(name, run[0], run[1], std::vector<ResultsRecord>(run.begin() + 2, run.end()));
    };
    const QString ownPath = fileOf("own.ch", own), otherPath = fileOf("other.ch", other);
    PlotSelection all;
    all.ShowOmega = all.ShowIa = all.ShowTe = all.ShowTload = all.ShowUzasil = all.ShowIf = all.ShowEa = true;
    for (qint16 kind = ChartKinds::DynamicCharacteristic; kind <= ChartKinds::PowerEfficiency; ++kind) {
        for (const bool compared : {false, true}) {
            if (compared && kind != ChartKinds::TimeFunctions)
                continue;
            SCOPED_TRACE(testing::Message() << "kind " << kind << (compared ? " with a comparison" : ""));
            ResultsFileSource fromFile(ownPath), otherFile(otherPath);
            MemoryRecords inMemory(own, ownPath), otherInMemory(other, otherPath);
            const ChartScene a = drawChart(kind, all, fromFile, compared ? &otherFile : nullptr, chartInput(QString()));
            const ChartScene b = drawChart(kind, all, inMemory, compared ? &otherInMemory : nullptr, chartInput(QString()));
            ASSERT_GT(b.drawing.shapes.size(), 20u);
            EXPECT_EQ(picture(a.drawing), picture(b.drawing));
            EXPECT_EQ(text(a.drawing, "Lbl(12)"), text(b.drawing, "Lbl(12)"));
            EXPECT_EQ(label(b.drawing, "Lbl(20)").visible, compared);
            EXPECT_TRUE(b.readProblem.isEmpty());
        }
    }
}

// The mapping places each record's values on its drawn curve: the pixel at
// the mapped point of every data record is painted in the curve's colour.
//
// The records stand about 40 pixels apart and each moves its curve by 25
// pixels or more up or down, so a mapping off by one record (x of record
// r + 1 with the value of record r, as a readout that counts records from
// the wrong one would have it) lands on no pixel of the curve; the test
// checks that for every point too, so it tells such a mapping from the
// right one.
TEST(ChartScene, MappingPutsEachRecordOnItsDrawnCurve)
{
    constexpr int n = 18;
    // A zig-zag: every record far from its neighbours in value.
    const auto zigzag = [](int k) { return float((k % 2 ? 70 : 10) + 2 * k); };
    std::vector<ResultsRecord> run{header1(), header2()};
    for (const ResultsRecord &r : series(n, 0.05f, [&](int k, float) {
             return Sample{0, zigzag(k), zigzag(k + 1), 220, 10 + 3 * float(k), 0, 0, 0};
         }))
        run.push_back(r);

    struct Case {
        const char *name;
        qint16 kind;
        QRgb colour;
        // Where record k of the run is drawn, by the scene's mapping.
        std::function<std::optional<QPointF>(const AxisMapping &, const ResultsRecord &)> at;
    } cases[] = {
        {"time functions, Ia", ChartKinds::TimeFunctions, kLightGreen,
         [](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
             const auto x = m.x(double(r[0])), y = m.y(Quantity::Ia, r[1]);
             return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
         }},
        {"power and efficiency, Pel", ChartKinds::PowerEfficiency, kLightMagenta,
         [](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
             const auto x = m.x(double(r[0])), y = m.y(Quantity::ElectricalPower, r[3] * r[1] / 1000.0);
             return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
         }},
        {"dynamic characteristic", ChartKinds::DynamicCharacteristic, kYellow,
         [](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
             const auto x = m.x(Quantity::Omega, r[2]), y = m.y(Quantity::Te, r[4]);
             return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
         }},
        {"starting diagram", ChartKinds::StartingDiagram, kYellow,
         [](const AxisMapping &m, const ResultsRecord &r) -> std::optional<QPointF> {
             const auto x = m.x(Quantity::Te, r[4]), y = m.y(Quantity::Omega, r[2]);
             return x && y ? std::optional(QPointF(*x, *y)) : std::nullopt;
         }},
    };
    PlotSelection ia;
    ia.ShowIa = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRecords records(run);
        const ChartScene scene = drawChart(c.kind, ia, records, nullptr, chartInput(QString()));
        const QImage image = shapesOnly(scene.drawing);
        // A pixel of the curve's colour within a pixel of the point.
        const auto onCurve = [&](QPointF twips) {
            const int px = int(std::floor(std::nearbyint(twips.x()) / 15)), py = int(std::floor(std::nearbyint(twips.y()) / 15));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.valid(px + dx, py + dy) && image.pixel(px + dx, py + dy) == c.colour)
                        return true;
            return false;
        };
        for (int r = 3; r < n + 2; ++r) {
            const auto here = c.at(scene.mapping, run[size_t(r - 1)]);
            ASSERT_TRUE(here) << r;
            EXPECT_TRUE(scene.mapping.plot.adjusted(-1, -1, 1, 1).contains(*here)) << r;
            EXPECT_TRUE(onCurve(*here)) << "record " << r << " at " << here->x() << ", " << here->y();
            // Record r's value where the next record is drawn: off the curve.
            const auto next = c.at(scene.mapping, run[size_t(r)]);
            ASSERT_TRUE(next) << r;
            EXPECT_FALSE(onCurve(QPointF(next->x(), here->y()))) << "record " << r << " shifted by one";
        }
    }
}

// What a chart over time draws each record at is what the readout reads the
// record under: the readout's runs are the mapping's record axes.
TEST(ChartScene, ReadoutRunsAreTheMappingsRecordAxes)
{
    MemoryRecords own(varyingRun(120)), other(varyingRun(60));
    const ChartScene scene = drawTimeFunctions(own, &other, chartInput(QString()), CurveFlags{true, true, true, true, true, true, true});
    ASSERT_EQ(scene.readout.runs.size(), 2u);
    ASSERT_EQ(scene.mapping.runs().size(), 2u);
    for (int run = 0; run < 2; ++run) {
        const ReadoutRun &read = scene.readout.runs[size_t(run)];
        for (const int r : {3, 40, read.lastRecord}) {
            const auto x = scene.mapping.recordX(r, run);
            ASSERT_TRUE(x);
            EXPECT_NEAR((*x - read.x0) / read.dx, r, 1e-3) << run << " " << r;
        }
    }
}
