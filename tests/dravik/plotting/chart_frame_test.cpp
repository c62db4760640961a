// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every chart shares, at the reference screen of 1024 x 768 pixels.
#include "plot_fixtures.h"

#include "dravik/plotting/chart_layout.h"

#include <cmath>
#include <set>

using namespace plotfix;
using namespace dravik;

namespace {

// A start without braking: current falling, speed rising, all non-negative.
std::vector<ResultsRecord> startSeries(int n, float dt)
{
    return series(n, dt, [](int k, float t) {
        return Sample{0, 100 * std::exp(-t), 150 * (1 - std::exp(-t)), 220, 50 * std::exp(-t) + 5, 5, 1.2f, 200};
    });
}

std::vector<double> sorted(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(ChartFrame, GridAtTheReferenceScreen)
{
    ResultsFolder folder;
    const QString path = folder.write("Run.ch", header1(2, 1), header2(0.5f, 1), startSeries(100, 0.03f));
    const std::vector<double> rows = {1103, 2666, 4229, 5792, 7355, 8918, 10481};
    struct Case {
        qint16 kind;
        double xl;      // left end of the rows
        int verticals;
        double step;
        double lastX;
    } cases[] = {
        {ChartKinds::TimeFunctions, 1843.2, 13, 1062, 1848},
        {ChartKinds::PowerEfficiency, 1843.2, 13, 1062, 1848},
        {ChartKinds::DynamicCharacteristic, 921.6, 12, 1139, 2063},
        {ChartKinds::ResistorPowers, 921.6, 12, 1139, 2063},
        {ChartKinds::StartingDiagram, 921.6, 13, 1139, 924},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Drawing d;
        drawChart(d, c.kind, PlotSelection{}, chartInput(path));
        std::vector<double> ys, xs;
        for (const Line &l : lines(d, kGrey)) {
            if (l.from.y() == l.to.y()) {
                ys.push_back(l.from.y());
                EXPECT_NEAR(l.from.x(), c.xl, 0.01);
                EXPECT_NEAR(l.to.x(), 14592, 0.01);
            } else {
                xs.push_back(l.from.x());
                EXPECT_NEAR(std::min(l.from.y(), l.to.y()), 1563.4286 - 460.8, 0.01);
                EXPECT_NEAR(std::max(l.from.y(), l.to.y()), 10944 - 460.8, 0.01);
            }
        }
        EXPECT_EQ(sorted(ys), rows);
        ASSERT_EQ(int(xs.size()), c.verticals);
        xs = sorted(xs);
        EXPECT_EQ(xs.back(), 14592);
        EXPECT_EQ(xs.front(), c.lastX);
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_EQ(xs[i] - xs[i - 1], c.step);
    }
}

// Screens wider or taller than about 2180 pixels keep their whole grid: seven
// rows and, in the two-scale frame, thirteen lines from XR down to about XL,
// at the same proportions as the reference screen.
TEST(ChartFrame, GridOfLargeScreens)
{
    ResultsFolder folder;
    const QString path = folder.write("Run.ch", header1(2, 1), header2(0.5f, 1), startSeries(100, 0.03f));
    struct Case {
        int w, h;  // twips
    } cases[] = {{15360, 11520}, {38400, 21600}, {57600, 32400}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        const double L = 0.04 * c.h, G = 0.95 * c.h / 7, XL = 0.12 * c.w, XR = 0.95 * c.w;
        Drawing d;
        drawChart(d, ChartKinds::TimeFunctions, PlotSelection{}, chartInput(path, c.w, c.h));
        std::vector<double> ys, xs;
        for (const Line &l : lines(d, kGrey)) {
            if (l.from.y() == l.to.y()) {
                ys.push_back(l.from.y());
                EXPECT_NEAR(l.from.x(), XL, 0.01);
                EXPECT_NEAR(l.to.x(), XR, 0.01);
            } else {
                xs.push_back(l.from.x());
                EXPECT_NEAR(std::min(l.from.y(), l.to.y()), G - L, 0.01);
                EXPECT_NEAR(std::max(l.from.y(), l.to.y()), 0.95 * c.h - L, 0.01);
            }
        }
        ASSERT_EQ(ys.size(), 7u);
        ys = sorted(ys);
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(ys[k], (k + 1) * G - L, 7.0) << k;
        ASSERT_EQ(xs.size(), 13u);
        xs = sorted(xs);
        EXPECT_EQ(xs.back(), std::nearbyint(XR));
        EXPECT_NEAR(xs.front(), XL, 12.0);
        const double step = std::nearbyint((XR - XL) / 12);
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_EQ(xs[i] - xs[i - 1], step);
    }
}

TEST(ChartFrame, TimeAxisInSecondsOrMilliseconds)
{
    struct Case {
        int records;
        float dt;
        QStringList captions;  // Lbl(0)..Lbl(4)
    } cases[] = {
        {10, 0.1f, {"0", "225,00", "450,00", "675,00", "900,00 {ms}"}},
        {11, 0.1f, {"0", "0,25", "0,50", "0,75", "1,00 {s}"}},
        {31, 0.1f, {"0", "0,75", "1,50", "2,25", "3,00 {s}"}},
    };
    ResultsFolder folder;
    for (const Case &c : cases) {
        const QString path = folder.write("t.ch", header1(), header2(), startSeries(c.records, c.dt));
        Drawing d;
        drawTimeFunctions(d, chartInput(path), curveFlags(PlotSelection{}));
        QStringList got;
        for (int i = 0; i < 5; ++i) {
            got << text(d, QStringLiteral("Lbl(%1)").arg(i));
            EXPECT_TRUE(label(d, QStringLiteral("Lbl(%1)").arg(i)).visible);
            EXPECT_TRUE(label(d, QStringLiteral("Lbl(%1)").arg(i)).opaque);
        }
        EXPECT_EQ(got, c.captions);
    }
}

// The three charts against time draw one time axis: the captions of each are
// those of the frame's time axis, the resistor powers' end rounded to
// hundredths over its unit.
TEST(ChartFrame, ChartsAgainstTimeShareTheTimeAxis)
{
    using chart::ChartLayout;
    using chart::FrameKind;
    namespace Field = chart::Field;
    struct Case {
        int records;
        float dt;
        const char *endBelow;  // Lbl(4) of the resistor powers: a plain number, any locale
    } cases[] = {
        {10, 0.1f, " 900\n{ms}"},
        {31, 0.1f, " 3\n{s}"},
        {26, 0.05f, " 1.25\n{s}"},
    };
    using DrawFn = void (*)(Drawing &, const FileChart &);
    // Where each chart draws record r of N (twips at 1024 x 768).
    using PlaceFn = double (*)(double r, int N);
    const struct {
        const char *name;
        DrawFn draw;
        ChartLayout::TimeEnd end;
        PlaceFn place;
    } charts[] = {
        {"time functions",
         [](Drawing &d, const FileChart &in) { drawTimeFunctions(d, in, curveFlags(PlotSelection{})); },
         ChartLayout::TimeEnd::UnitBeside, [](double r, int N) { return 0.12 * 15360 + r * 0.83 * 15360 / N; }},
        {"power and efficiency", drawPowerEfficiency, ChartLayout::TimeEnd::UnitBeside,
         [](double r, int N) { return 0.12 * 15360 + (r - 3) * 0.83 * 15360 / N; }},
        {"resistor powers", drawResistorPowers, ChartLayout::TimeEnd::UnitBelow,
         [](double r, int N) { return 0.06 * 15360 + r * 0.89 * 15360 / N; }},
    };
    ResultsFolder folder;
    for (const Case &c : cases) {
        const QString path = folder.write("t.ch", header1(2, 1), header2(0.5f, 1), startSeries(c.records, c.dt));
        for (const auto &chart : charts) {
            SCOPED_TRACE(testing::Message() << chart.name << ", " << c.records << " records");
            const FileChart input = chartInput(path);
            Drawing d;
            chart.draw(d, input);
            Drawing scratch;
            prepareChartLabels(scratch);
            const ChartLayout layout(scratch, input, FrameKind::OneScale);
            ResultsFileSource records(path);
            const float tEnd = (*records.read(records.lastRecord()))[Field::t];
            const auto expected = layout.timeCaptions(tEnd, chart.end);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(text(d, QStringLiteral("Lbl(%1)").arg(i)), expected[size_t(i)].value_or(QString()));
            if (chart.end == ChartLayout::TimeEnd::UnitBelow) {
                EXPECT_EQ(text(d, QStringLiteral("Lbl(4)")), QString::fromUtf8(c.endBelow));
            }
            // Each quarter's number stands under the point where its time
            // is drawn: record 3 + t / dt, not the quarter of the plot.
            for (int k = 1; k <= 3; ++k) {
                const auto &l = label(d, QStringLiteral("Lbl(%1)").arg(k));
                const double centre = l.pos.x() + 0.5 * fixedMeasure(l.text, {}).width();
                const double t = double(tEnd) * k / 4;
                EXPECT_NEAR(centre, chart.place(3 + t / c.dt, c.records + 2), 2) << k;
            }
        }
    }
}

TEST(ChartFrame, LabelPlacesFollowTheirSizes)
{
    ResultsFolder folder;
    const QString path = folder.write("Run.ch", header1(), header2(), startSeries(1000, 0.003f));
    Drawing d;
    drawTimeFunctions(d, chartInput(path), curveFlags(PlotSelection{}));
    const double h = kLineHeight, y0 = 10944 - 460.8;

    // Horizontal axis: Lbl(0) at the axis, Lbl(2) centred under half the end
    // time (record 3 + 499.5 of 1002), Lbl(4) under XR.
    const auto &l0 = label(d, "Lbl(0)");
    EXPECT_NEAR(l0.pos.x(), 1843.2 + 0.2 * h, 0.01);
    EXPECT_NEAR(l0.pos.y(), y0 + 0.4 * h, 0.01);
    const auto &l2 = label(d, "Lbl(2)");
    EXPECT_NEAR(l2.pos.x() + 0.5 * fixedMeasure(l2.text, {}).width(), 1843.2 + 502.5 * double(float(0.83 * 15360) / 1002),
                0.5);
    const auto &l4 = label(d, "Lbl(4)");
    EXPECT_NEAR(l4.pos.x(), 14592 - 0.45 * fixedMeasure(l4.text, {}).width(), 0.01);
    EXPECT_NEAR(l4.pos.y(), y0 + 0.17 * h, 0.01);

    // Value columns: right edge at 0.05 W - c h; the second column 0.06 W further right.
    const double G = 11520 * 0.95 / 7;
    for (int k = 0; k <= 6; ++k) {
        const auto &first = label(d, QStringLiteral("Lbl(%1)").arg(5 + k));
        const auto &second = label(d, QStringLiteral("Lbl(%1)").arg(13 + k));
        const QSizeF size = fixedMeasure(first.text, {});
        const double c = k == 0 ? 0.06 : 0.2;
        EXPECT_NEAR(first.pos.x() + size.width(), 0.05 * 15360 - c * size.height(), 0.01) << k;
        EXPECT_NEAR(first.pos.y(), (k + 1) * G - size.height() / 1.6 - 460.8, 0.05) << k;
        EXPECT_NEAR(second.pos.x(), first.pos.x() + 0.06 * 15360, 0.01) << k;
        EXPECT_EQ(second.pos.y(), first.pos.y()) << k;
        EXPECT_TRUE(first.visible && second.visible) << k;
        EXPECT_EQ(first.colour, kWhite);
    }

    // The file line: grey, below the plot, kilobytes with a period.
    const auto &file = label(d, "Lbl(12)");
    EXPECT_EQ(file.text, "Plik z danymi: " + path + "    (32.064 kB; Ilość danych: 1000)");
    EXPECT_EQ(file.colour, kGrey);
    EXPECT_TRUE(file.alignRight);
    EXPECT_NEAR(file.pos.x(), 1843.2, 0.01);
    EXPECT_NEAR(file.pos.y(), 10944 + 1.5 * h - 460.8, 0.01);
}

// A results file deep in long folders: its line keeps within the picture by
// leaving out the middle of the path, never the start or the file's name.
TEST(ChartFrame, AFileLineTooLongForThePictureShortensItsPath)
{
    ResultsFolder folder;
    QDir dir = folder.dir();
    const QString level(60, QLatin1Char('k'));
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(dir.mkdir(level + QString::number(k)));
        ASSERT_TRUE(dir.cd(level + QString::number(k)));
    }
    const QString path = dir.filePath(QStringLiteral("Rozruch.ch"));
    ASSERT_TRUE(QFile::rename(folder.write("Run.ch", header1(), header2(), startSeries(1000, 0.003f)), path));

    for (const int width : {15360, 12000}) {
        SCOPED_TRACE(width);
        Drawing d;
        drawTimeFunctions(d, chartInput(path, width, 11520), curveFlags(PlotSelection{}));
        const auto &file = label(d, "Lbl(12)");
        EXPECT_LE(file.pos.x() + fixedMeasure(file.text, {}).width(), width - 0.006 * width);
        EXPECT_TRUE(file.text.startsWith("Plik z danymi: " + path.left(10)));
        EXPECT_TRUE(file.text.contains(QChar(0x2026)));
        EXPECT_TRUE(file.text.endsWith("/Rozruch.ch    (32.064 kB; Ilość danych: 1000)")) << qPrintable(file.text);
        // As long as fits: one character more would not.
        EXPECT_GT(fixedMeasure(file.text + QLatin1Char('k'), {}).width(), width - 0.006 * width - file.pos.x());
    }
}

// At 800 x 600 pixels the value columns are only 0.05 W = 40 pixels wide; a
// caption wider than that (the unit over the top value) still keeps a margin
// from the screen's edge, the second column keeps clear of the first and of
// the plot, and the end of the horizontal axis stays on the screen.
TEST(ChartFrame, ScaleLabelsKeepAMarginFromTheScreenEdgesOfTheSmallestScreen)
{
    ResultsFolder folder;
    const QString path = folder.write("Run.ch", header1(2, 1), header2(0.5f, 1), startSeries(100, 0.03f));
    const int W = 12000, H = 9000;
    const double margin = 60;  // 4 pixels
    PlotSelection all;
    all.ShowTe = all.ShowUzasil = all.ShowIf = all.ShowEa = true;
    for (qint16 kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        Drawing d;
        drawChart(d, kind, all, chartInput(path, W, H));
        for (int i = 0; i <= 19; ++i) {
            const auto &l = label(d, QStringLiteral("Lbl(%1)").arg(i));
            if (!l.visible || i == 12)  // the file line runs below the plot
                continue;
            const QSizeF size = fixedMeasure(l.text, {});
            EXPECT_GE(l.pos.x(), margin) << i << " " << qPrintable(l.text);
            EXPECT_LE(l.pos.x() + size.width(), W - margin) << i << " " << qPrintable(l.text);
        }
        const bool two = label(d, "Lbl(13)").visible;
        const double XL = (two ? 0.12 : 0.06) * W;
        for (int k = 0; k <= 6; ++k) {
            const auto &first = label(d, QStringLiteral("Lbl(%1)").arg(5 + k));
            const double firstRight = first.pos.x() + fixedMeasure(first.text, {}).width();
            EXPECT_LE(firstRight, XL) << k;
            if (!two)
                continue;
            const auto &second = label(d, QStringLiteral("Lbl(%1)").arg(13 + k));
            EXPECT_GT(second.pos.x(), firstRight) << k;
            EXPECT_LE(second.pos.x() + fixedMeasure(second.text, {}).width(), XL) << k;
        }
    }
}

TEST(ChartFrame, ProgressEveryFiftyRecords)
{
    ResultsFolder folder;
    const QString path = folder.write("Run.ch", header1(), header2(), startSeries(200, 0.01f));
    for (qint16 kind = 1; kind <= 5; ++kind) {
        std::vector<float> values;
        FileChart in = chartInput(path);
        in.progress = [&](float v) { values.push_back(v); };
        Drawing d;
        drawChart(d, kind, PlotSelection{}, in);
        const float N = 202;
        EXPECT_EQ(values, (std::vector<float>{50 * 99.8f / N + 0.1f, 100 * 99.8f / N + 0.1f,
                                              150 * 99.8f / N + 0.1f, 200 * 99.8f / N + 0.1f}))
            << kind;
    }

    // With a compared run of 102 records, drawn first, the bar runs over both.
    PlotSelection compared;
    compared.ResultsPath = path;
    compared.ComparePath = folder.write("Other.ch", header1(), header2(), startSeries(100, 0.01f));
    std::vector<float> values;
    FileChart in = chartInput(path);
    in.progress = [&](float v) { values.push_back(v); };
    Drawing d;
    drawChart(d, ChartKinds::TimeFunctions, compared, in);
    const float total = 202 + 102;
    EXPECT_EQ(values, (std::vector<float>{50 * 99.8f / total + 0.1f, 100 * 99.8f / total + 0.1f,
                                          152 * 99.8f / total + 0.1f, 202 * 99.8f / total + 0.1f,
                                          252 * 99.8f / total + 0.1f, 302 * 99.8f / total + 0.1f}));
}

TEST(ChartFrame, LabelsPersistAndLegendsAreHiddenAtEachChart)
{
    ResultsFolder folder;
    const QString path = folder.write("Run.ch", header1(), header2(), startSeries(100, 0.03f));
    Drawing d;
    drawTimeFunctions(d, chartInput(path), curveFlags(PlotSelection{}));
    EXPECT_TRUE(label(d, "LabEt(3)").visible);      // "Ia"
    EXPECT_TRUE(label(d, "Lbl(19)").visible);
    drawStartingDiagram(d, chartInput(path));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(label(d, QStringLiteral("LabEt(%1)").arg(i)).visible) << i;
    for (int i = 13; i <= 19; ++i)
        EXPECT_FALSE(label(d, QStringLiteral("Lbl(%1)").arg(i)).visible) << i;
    EXPECT_EQ(d.labels.size(), 29u);  // Lbl(0)..Lbl(20), LabEt(0)..LabEt(7)
}
