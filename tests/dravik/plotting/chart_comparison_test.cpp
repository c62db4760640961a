// SPDX-License-Identifier: GPL-3.0-or-later
// A second run laid over the time functions: common scales, its own share of
// the time axis, dashed curves under the chart's own, its file line.
#include "plot_fixtures.h"

#include "dravik/plotting/curve_sink.h"
#include "support/example_runs.h"

#include <QFile>
#include <cmath>
#include <limits>

using namespace plotfix;
using namespace dravik;
using dravik::chart::DashedPath;

namespace {

constexpr QRgb kCyan = 0xff00ffff;
constexpr QRgb kCurveColours[] = {kLightRed, kCyan, kLightGreen};  // tload, omega, ia
constexpr int kW = 15360, kH = 11520;                               // 1024 x 768

struct Comparison : ::testing::Test {
    static void SetUpTestSuite()
    {
        runs = new QTemporaryDir;
        example = vdtest::writeExampleRun(runs->path(), QStringLiteral("Przyklad"));
        limited = vdtest::writeExampleRun(runs->path(), QStringLiteral("Ograniczenie"), true);
    }
    static void TearDownTestSuite() { delete runs; }
    void SetUp() override
    {
        ASSERT_FALSE(example.isEmpty());
        ASSERT_FALSE(limited.isEmpty());
    }

    static Drawing draw(const QString &path, const QString &compare, int w = kW, int h = kH)
    {
        FileChart in = chartInput(path, w, h);
        in.comparePath = compare;
        in.keepEveryPiece = true;  // every piece a line, in drawing order
        Drawing d;
        drawTimeFunctions(d, in, curveFlags(PlotSelection{}));
        return d;
    }

    static inline QTemporaryDir *runs = nullptr;
    static inline QString example, limited;
};

double length(const Line &l) { return std::hypot(l.to.x() - l.from.x(), l.to.y() - l.from.y()); }

double rightmost(const std::vector<Line> &pieces)
{
    double x = -1;
    for (const Line &l : pieces)
        x = std::max({x, l.from.x(), l.to.x()});
    return x;
}

} // namespace

// The scales and the time axis hold both runs: the current-limited start
// draws more current and ends sooner than the example.
TEST_F(Comparison, ScalesAndTimeAxisComeFromBothRuns)
{
    const Drawing alone = draw(example, {});
    const Drawing limitedAlone = draw(limited, {});
    const Drawing both = draw(example, limited);
    const Drawing reversed = draw(limited, example);

    // Electrical top: 1.1 times the larger peak current, the limited run's.
    const QString limitedTop = text(limitedAlone, "Lbl(13)");
    ASSERT_NE(text(alone, "Lbl(13)"), limitedTop);
    EXPECT_GT(limitedTop.section(u'\n', 1).replace(u',', u'.').toDouble(),
              text(alone, "Lbl(13)").section(u'\n', 1).replace(u',', u'.').toDouble());
    EXPECT_EQ(text(both, "Lbl(13)"), limitedTop);
    EXPECT_EQ(text(reversed, "Lbl(13)"), limitedTop);
    // Mechanical top: the larger of both runs' speeds and load torques.
    const auto top = [](const Drawing &d) { return text(d, "Lbl(5)").section(u'\n', 1).replace(u',', u'.').toDouble(); };
    EXPECT_EQ(top(both), std::max(top(alone), top(limitedAlone)));
    EXPECT_EQ(text(both, "Lbl(5)"), text(reversed, "Lbl(5)"));

    // The time axis runs to the later end, whichever run is the chart's own.
    EXPECT_EQ(text(limitedAlone, "Lbl(4)"), QStringLiteral("4,00 {s}"));
    EXPECT_EQ(text(both, "Lbl(4)"), QStringLiteral("6,00 {s}"));
    EXPECT_EQ(text(reversed, "Lbl(4)"), QStringLiteral("6,00 {s}"));

    // The run that ends last keeps x = XL + r D and reaches XR; the shorter
    // one is laid by its times on it, ending about 4/6 of the way. The compared run's
    // pieces come first, the chart's own (as many as drawn alone) after them.
    // The shorter run ends where the longer one's time scale puts its end.
    const double XL = 0.12 * kW, XR = 0.95 * kW;
    ResultsReader longer(example);
    const int N = longer.lastRecordNumber();
    const double t3 = (*longer.read(3))[0], tN = (*longer.read(N))[0];
    const double shortEnd = (*ResultsReader(limited).read(ResultsReader(limited).lastRecordNumber()))[0];
    ASSERT_NEAR(shortEnd, vdtest::kCurrentLimitRunEnd, 0.02);
    ASSERT_NEAR(tN, vdtest::kExampleRunEnd, 0.02);
    const double shorter = XL + 0.83 * kW / N * (3 + (shortEnd - t3) * (N - 3) / (tN - t3));
    const auto split = [](const Drawing &d, const Drawing &own, QRgb colour) {
        std::vector<Line> all = lines(d, colour);
        const size_t ownCount = lines(own, colour).size();
        EXPECT_GT(all.size(), ownCount);
        const auto cut = all.end() - std::ptrdiff_t(std::min(ownCount, all.size()));
        return std::pair{std::vector<Line>(all.begin(), cut), std::vector<Line>(cut, all.end())};
    };
    constexpr double kLastGap = DashedPath::kGap + 1;  // a gap may end the dashes
    for (const QRgb colour : kCurveColours) {
        SCOPED_TRACE(colour);
        EXPECT_NEAR(rightmost(lines(alone, colour)), XR, 1);
        EXPECT_NEAR(rightmost(lines(limitedAlone, colour)), XR, 1);
        const auto [limitedDashes, exampleOwn] = split(both, alone, colour);
        EXPECT_NEAR(rightmost(exampleOwn), XR, 1);
        EXPECT_NEAR(rightmost(limitedDashes), shorter, kLastGap);
        EXPECT_LE(rightmost(limitedDashes), shorter + 1);
        const auto [exampleDashes, limitedOwn] = split(reversed, limitedAlone, colour);
        EXPECT_NEAR(rightmost(limitedOwn), shorter, 1);
        EXPECT_NEAR(rightmost(exampleDashes), XR, kLastGap);
    }
}

// A copy of the chart's own run as the comparison: nothing moves, so the
// chart's own curves are exactly the ones drawn without it, laid after the
// compared run's, and the compared run is its own path cut into dashes.
TEST_F(Comparison, ComparedRunIsDashedAndLaidUnderTheChartsOwn)
{
    const QString copy = runs->filePath(QStringLiteral("Kopia.ch"));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(example, copy));
    const Drawing alone = draw(example, {});
    const Drawing both = draw(example, copy);

    // Everything drawn without the comparison is drawn with it, in the same
    // order; the compared run's pieces come before the first curve piece.
    size_t firstCurve = 0;
    while (firstCurve < alone.shapes.size()) {
        const auto *l = std::get_if<Line>(&alone.shapes[firstCurve]);
        if (l && l->colour != kGrey && l->colour != kWhite)
            break;
        ++firstCurve;
    }
    ASSERT_LT(firstCurve, alone.shapes.size());
    const size_t added = both.shapes.size() - alone.shapes.size();
    ASSERT_GT(added, 0u);
    for (size_t k = 0; k < alone.shapes.size(); ++k) {
        const auto *a = std::get_if<Line>(&alone.shapes[k]);
        const auto *b = std::get_if<Line>(&both.shapes[k < firstCurve ? k : k + added]);
        ASSERT_TRUE(a && b) << k;
        ASSERT_TRUE(a->from == b->from && a->to == b->to && a->colour == b->colour && a->dash == b->dash) << k;
    }

    for (const QRgb colour : kCurveColours) {
        SCOPED_TRACE(colour);
        std::vector<Line> dashes;
        for (size_t k = firstCurve; k < firstCurve + added; ++k) {
            const auto &l = std::get<Line>(both.shapes[k]);
            if (l.colour == colour)
                dashes.push_back(l);
        }
        const std::vector<Line> solid = lines(alone, colour);
        ASSERT_GT(dashes.size(), 50u);
        double dashed = 0, full = 0;
        for (const Line &l : dashes) {
            EXPECT_EQ(l.dash, common::drawing::Dash::Solid);  // the dashes are cut, not a pen's pattern
            EXPECT_EQ(l.widthPx, 1);
            dashed += length(l);
        }
        for (const Line &l : solid)
            full += length(l);
        // 120 twips on, 60 off along the path.
        EXPECT_NEAR(dashed / full, 2.0 / 3.0, 0.03);
        // Gaps: where one piece does not start where the previous one ended.
        // A gap is 60 twips along the path, at least a pixel apart.
        int gaps = 0;
        for (size_t k = 1; k < dashes.size(); ++k) {
            const QPointF jump = dashes[k].from - dashes[k - 1].to;
            if (std::hypot(jump.x(), jump.y()) > 15)
                ++gaps;
        }
        EXPECT_NEAR(gaps, full / 180, full / 180 * 0.1 + 2);
        // Every dash lies on the run's path: each end within a twip of a piece.
        for (size_t k = 0; k < dashes.size(); k += 37) {
            double nearest = 1e9;
            for (const Line &s : solid) {
                const QPointF d = s.to - s.from;
                const double len2 = d.x() * d.x() + d.y() * d.y();
                const QPointF p = dashes[k].from;
                const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - s.from, d) / len2, 0.0, 1.0) : 0;
                const QPointF q = s.from + t * d;
                nearest = std::min(nearest, std::hypot(p.x() - q.x(), p.y() - q.y()));
            }
            EXPECT_LT(nearest, 1.0) << k;
        }
    }
}

// Runs of different steps stand at the same x at the same time, whichever
// is the chart's own and whichever ends last: a speed rising as 100 t, the
// same in both runs, draws its dashes on the chart's own line, and the
// readout reads the same speed for both at any x where both are drawn.
TEST_F(Comparison, RunsOfDifferentStepsMeetAtTheSameTimes)
{
    ResultsFolder folder;
    const auto ramp = [](int, float t) { return Sample{0, 0, 100 * t, 0, 0, 0}; };
    // One step, its records' number, and the time of its first data record.
    const struct {
        float step;
        int count;
        float first;
    } runs[] = {{0.01f, 101, 0}, {0.04f, 26, 0.04f}, {0.005f, 301, 0.005f}};
    const auto writeRun = [&](int n) {
        std::vector<ResultsRecord> data = series(runs[n].count, runs[n].step, ramp);
        for (ResultsRecord &rec : data) {
            rec[0] += runs[n].first;
            rec[2] = 100 * rec[0];
        }
        return folder.write(QStringLiteral("r%1.ch").arg(n), header1(), header2(), data);
    };
    const QString paths[] = {writeRun(0), writeRun(1), writeRun(2)};
    PlotSelection s;
    s.ShowOmega = true;
    s.ShowIa = s.ShowTload = false;
    for (const auto &[own, other] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1 over %2").arg(other).arg(own).toStdString());
        s.ResultsPath = paths[own];
        s.ComparePath = paths[other];
        FileChart in = chartInput(paths[own]);
        in.keepEveryPiece = true;
        ReadoutMap map;
        in.readout = &map;
        Drawing d;
        drawChart(d, ChartKinds::TimeFunctions, s, in);
        Drawing alone;
        FileChart plain = chartInput(paths[own]);
        plain.keepEveryPiece = true;
        s.ComparePath.clear();
        drawChart(alone, ChartKinds::TimeFunctions, s, plain);

        // The chart's own line y = a + b x over its x range, from its ends.
        const std::vector<Line> all = lines(d, kCyan);
        const size_t ownCount = lines(alone, kCyan).size();
        ASSERT_GT(all.size(), ownCount);
        const std::vector<Line> solid(all.end() - std::ptrdiff_t(ownCount), all.end());
        const QPointF from = solid.front().from, to = solid.back().to;
        const double b = (to.y() - from.y()) / (to.x() - from.x());
        int checked = 0;
        for (size_t k = 0; k + ownCount < all.size(); ++k) {
            for (const QPointF &p : {all[k].from, all[k].to}) {
                if (p.x() < from.x() || p.x() > to.x())
                    continue;
                ++checked;
                EXPECT_NEAR(p.y(), from.y() + b * (p.x() - from.x()), 1.5) << p.x();
            }
        }
        EXPECT_GT(checked, 20);

        ASSERT_EQ(map.runs.size(), 2u);
        ChartReadout readout(map);
        int read = 0;
        for (double x = map.plot.left(); x <= map.plot.right(); x += 97) {
            const auto shown = readout.at(QPointF(x, map.plot.center().y()), in.locale);
            if (!shown || shown->lines.size() != 3)
                continue;
            ++read;
            const auto number = [](const QString &line) {
                return line.section(u'=', 1).trimmed().section(u' ', 0, 0).replace(u',', u'.').toDouble();
            };
            EXPECT_TRUE(shown->lines[2].text.startsWith(QStringLiteral("Omega (porówn.) =")));
            EXPECT_NEAR(number(shown->lines[2].text), number(shown->lines[1].text), 0.15) << x;
        }
        EXPECT_GT(read, 50);
    }
}

// The second file line names the compared run as the first names the chart's
// own, right under it and inside the picture on the smallest screens; it is
// gone from the next chart drawn without a comparison.
TEST_F(Comparison, SecondFileLineNamesTheComparedRun)
{
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
        SCOPED_TRACE(screen.width());
        const int w = screen.width() * 15, h = screen.height() * 15;
        Drawing d = draw(example, limited, w, h);
        const auto &first = label(d, "Lbl(12)");
        const auto &second = label(d, "Lbl(20)");
        EXPECT_TRUE(first.text.startsWith(QStringLiteral("Plik z danymi: ") + example + QStringLiteral("    (")));
        const qint64 bytes = QFileInfo(limited).size();
        EXPECT_EQ(second.text, QStringLiteral("Porównanie (linie przerywane): ") + limited + QStringLiteral("    (")
                                   + QString::number(double(bytes) / 1000.0, 'f', 3) + QStringLiteral(" kB; Ilość danych: ")
                                   + QString::number(bytes / 32 - 2) + QStringLiteral(")"));
        EXPECT_TRUE(second.visible);
        EXPECT_EQ(second.colour, kGrey);
        EXPECT_EQ(second.pos.x(), first.pos.x());
        EXPECT_EQ(second.pos.y(), first.pos.y() + kLineHeight);
        EXPECT_LE(second.pos.y() + kLineHeight, h);
        // Below the time axis captions.
        EXPECT_GE(first.pos.y(), label(d, "Lbl(4)").pos.y() + kLineHeight * 0.5);

        // The first line stays where it is without a comparison.
        const Drawing alone = draw(example, {}, w, h);
        EXPECT_EQ(label(alone, "Lbl(12)").pos, first.pos);
        EXPECT_FALSE(label(alone, "Lbl(20)").visible);

        // The same drawing next without a comparison, or as another chart.
        FileChart in = chartInput(example, w, h);
        drawTimeFunctions(d, in, curveFlags(PlotSelection{}));
        EXPECT_FALSE(label(d, "Lbl(20)").visible);
        d = draw(example, limited, w, h);
        in.comparePath = limited;
        drawDynamicCharacteristic(d, in);
        EXPECT_FALSE(label(d, "Lbl(20)").visible);
    }
    // A very low picture moves both lines up rather than cut the second off.
    const Drawing low = draw(example, limited, 15 * 800, 15 * 200);
    EXPECT_LE(label(low, "Lbl(20)").pos.y() + kLineHeight, 15 * 200);
    EXPECT_EQ(label(low, "Lbl(20)").pos.y(), label(low, "Lbl(12)").pos.y() + kLineHeight);
}

// A compared file that is no results file, or gone, compares nothing.
TEST_F(Comparison, ForeignOrMissingComparedFileDrawsTheChartAlone)
{
    ResultsFolder folder;
    const QString foreign = folder.writeBytes("obcy.ch", QByteArray(96, 'x'));
    const Drawing alone = draw(example, {});
    for (const QString &compare : {foreign, folder.path("brak.ch")}) {
        SCOPED_TRACE(compare.toStdString());
        const Drawing d = draw(example, compare);
        EXPECT_EQ(d.shapes.size(), alone.shapes.size());
        EXPECT_FALSE(label(d, "Lbl(20)").visible);
        for (int i = 0; i <= 19; ++i) {
            const QString id = QStringLiteral("Lbl(%1)").arg(i);
            EXPECT_EQ(text(d, id), text(alone, id)) << qPrintable(id);
        }
    }
}

// The chart window and the CLI draw through the selection: the time
// functions compare with its ComparePath, the other charts never do, and the
// chart's own file is not laid over itself.
TEST_F(Comparison, ChartsTakeTheComparisonFromTheSelection)
{
    PlotSelection s;
    s.ResultsPath = example;
    s.ComparePath = limited;
    const FileChart in = chartInput(example);
    const struct {
        qint16 kind;
        QString compare;
        bool compared;
    } cases[] = {
        {ChartKinds::TimeFunctions, limited, true},
        {ChartKinds::TimeFunctions, example, false},
        {ChartKinds::TimeFunctions, QString(), false},
        {ChartKinds::DynamicCharacteristic, limited, false},
        {ChartKinds::PowerEfficiency, limited, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        s.ComparePath = c.compare;
        Drawing d;
        drawChart(d, c.kind, s, in);
        EXPECT_EQ(label(d, "Lbl(20)").visible, c.compared) << qPrintable(c.compare);
    }
    // The selection decides, whatever the caller put into the input.
    FileChart other = in;
    other.comparePath = limited;
    s.ComparePath.clear();
    Drawing d;
    drawChart(d, ChartKinds::TimeFunctions, s, other);
    EXPECT_FALSE(label(d, "Lbl(20)").visible);
}

// Wild samples in the compared run (a damaged file) neither hang the dashes
// nor leave a line that is not finite; the dashes stay near the picture.
TEST_F(Comparison, WildComparedSamplesChartWithinThePicture)
{
    ResultsFolder folder;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float wild[] = {1e30f, -1e30f, inf, -inf, nan, 3e9f};
    const Drawing alone = draw(example, {});
    for (const float value : wild) {
        SCOPED_TRACE(value);
        const QString path = folder.write("dziki.ch", header1(), header2(),
                                          series(200, 0.01f, [value](int k, float) {
                                              return Sample{0, k % 7 == 3 ? value : 50.0f, float(k), 220, 0, 5};
                                          }));
        const Drawing d = draw(example, path);
        EXPECT_TRUE(label(d, "Lbl(20)").visible);
        for (const auto &shape : d.shapes) {
            const auto *l = std::get_if<Line>(&shape);
            ASSERT_NE(l, nullptr);
            ASSERT_TRUE(std::isfinite(l->from.x()) && std::isfinite(l->from.y()) && std::isfinite(l->to.x())
                        && std::isfinite(l->to.y()));
        }
        // The compared current's pieces come before the example's own.
        const std::vector<Line> green = lines(d, kLightGreen);
        const size_t dashes = green.size() - lines(alone, kLightGreen).size();
        EXPECT_GT(dashes, 0u);
        for (size_t k = 0; k < dashes; ++k) {
            EXPECT_GT(std::min(green[k].from.y(), green[k].to.y()), -DashedPath::kDash - DashedPath::kGap - 1);
            EXPECT_LT(std::max(green[k].from.y(), green[k].to.y()), kH + DashedPath::kDash + DashedPath::kGap + 1);
        }
        EXPECT_LT(d.shapes.size(), 200000u);
    }
}

// A compared run of many records to a twip is cut into dashes once per
// column it covers, not once per record: what it hands over follows the
// picture, however long the file.
TEST_F(Comparison, ALongComparedRunIsCutPerColumnNotPerRecord)
{
    ResultsFolder folder;
    constexpr int kRecords = 20000, kSide = 1500;
    // A current swinging over the whole scale at every record.
    const QString longRun = folder.write("dlugi.ch", header1(), header2(), series(kRecords, 1e-4f, [](int k, float) {
        return Sample{0, k % 2 ? 100.0f : -100.0f, 10, 220, 0, 5};
    }));
    const Drawing d = draw(example, longRun, kSide, kSide);
    const Drawing alone = draw(example, {}, kSide, kSide);
    const size_t dashes = lines(d, kLightGreen).size() - lines(alone, kLightGreen).size();
    const double columns = 0.83 * kSide;  // twips the compared run spans at most
    const double perColumn = kSide / (DashedPath::kDash + DashedPath::kGap) + 2;
    EXPECT_GT(dashes, size_t(columns / 4));
    EXPECT_LT(double(dashes), 2 * columns * perColumn);
}

// The dash pattern runs on across the pieces of a path, whatever their
// length, and a piece reaching far off the picture is walked only where it
// can be seen.
TEST(DashedPath, PatternRunsAcrossPiecesAndOnlyInsideThePicture)
{
    Drawing d;
    const FileChart in = chartInput(QStringLiteral("/nonexistent/none.ch"), 1500, 1500);
    {
        dravik::chart::CurveSink sink(d, in);
        DashedPath path;
        // 0..900 twips along y = 100 in pieces of 7 twips, then one of 0.
        for (int x = 0; x < 900; x += 7)
            path.segment(sink, float(x), 100, float(std::min(x + 7, 900)), 100, kWhite, 0);
        path.segment(sink, 900, 100, 900, 100, kWhite, 0);
        path.finish(sink);
        // Straight down far beyond the picture's bottom, on another curve.
        DashedPath far;
        far.segment(sink, 300, 0, 300, 1e12f, kGrey, 1);
        far.finish(sink);
        sink.finish();
    }
    // Pieces along one row are joined: the dashes are whole; the piece of no
    // length at 900 starts a dash, so it is a point of its own.
    std::vector<std::pair<double, double>> dashes;
    for (const Line &l : lines(d, kWhite))
        dashes.emplace_back(l.from.x(), l.to.x());
    const std::vector<std::pair<double, double>> expected{{0, 120}, {180, 300}, {360, 480}, {540, 660}, {720, 840}, {900, 900}};
    EXPECT_EQ(dashes, expected);
    const std::vector<Line> down = lines(d, kGrey);
    EXPECT_LE(down.size(), 1500u / 180 + 3);
    for (const Line &l : down)
        EXPECT_LE(std::max(l.from.y(), l.to.y()), 1500 + DashedPath::kDash + DashedPath::kGap);
}
