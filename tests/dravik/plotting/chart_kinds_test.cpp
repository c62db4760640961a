// SPDX-License-Identifier: GPL-3.0-or-later
// Scales, captions and curve placement of the five charts.
#include "plot_fixtures.h"

#include <cmath>

using namespace plotfix;
using namespace dravik;

namespace {

constexpr double kL = 460.8;                  // 0.04 H at H = 11520
constexpr double kG = 0.95 * 11520 / 7;       // row pitch
constexpr double kBottomAxis = 10944 - kL;    // zero row of the "bottom" way
constexpr double kLowAxis = 10936 - kL;       // round(G + 0.8136 H) - L

QStringList captions(const Drawing &d, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << text(d, QStringLiteral("Lbl(%1)").arg(i));
    return out;
}

// The horizontal white line that spans the plot.
double horizontalAxisY(const Drawing &d)
{
    for (const Line &l : lines(d, kWhite))
        if (l.from.y() == l.to.y())
            return l.from.y();
    return NAN;
}

double verticalAxisX(const Drawing &d)
{
    for (const Line &l : lines(d, kWhite))
        if (l.from.x() == l.to.x())
            return l.from.x();
    return NAN;
}

// The curve point of `colour` at x: the end of a piece that ends there, or a
// point of a piece running along one row past x (such pieces are joined).
std::optional<QPointF> pointAt(const Drawing &d, QRgb colour, double x)
{
    for (const Line &l : lines(d, colour)) {
        if (l.from.x() == l.to.x())
            continue;
        if (l.to.x() == x)
            return l.to;
        if (l.from.y() == l.to.y() && std::min(l.from.x(), l.to.x()) < x && x < std::max(l.from.x(), l.to.x()))
            return QPointF(x, l.from.y());
    }
    return std::nullopt;
}

CurveFlags flags(std::initializer_list<const char *> names)
{
    CurveFlags f;
    for (const char *n : names) {
        const QByteArray s(n);
        f.omega |= s == "omega";
        f.ia |= s == "ia";
        f.te |= s == "te";
        f.tload |= s == "tload";
        f.uzasil |= s == "uzasil";
        f.iff |= s == "if";
        f.ea |= s == "ea";
    }
    return f;
}

struct Charts : ::testing::Test {
    ResultsFolder folder;
};

} // namespace

// ---- time functions ----

TEST_F(Charts, TimeFunctionScales)
{
    // A start: speed up to 150, current from 100 down, torque 50 down, load 5,
    // supply 220, field current 1.5 A; with braking the torque dips to -20 once.
    auto start = [](bool braking) {
        return series(101, 0.01f, [braking](int k, float t) {
            Sample s{0, 100 - 0.5f * k, 1.5f * k, 220, 50 - 0.2f * k, 5, 1.5f, 2 * 1.5f * k};
            if (braking && k == 80)
                s.te = -20;
            return s;
        });
    };
    struct Case {
        const char *name;
        bool braking;
        CurveFlags curves;
        QStringList first;   // Lbl(5)..Lbl(11)
        QStringList second;  // Lbl(13)..Lbl(19)
        double axisY;
    } cases[] = {
        {"start", false, flags({"omega", "ia", "tload"}),
         {"Nm rd/s\n150,00", "125,00", "100,00", "75,00", "50,00", "25,00", "0,00"},
         {" V; A\n110,00", "91,67", "73,33", "55,00", "36,67", "18,33", "0,00"}, kBottomAxis},
        {"braking", true, flags({"te", "ia"}),
         {"Nm rd/s\n50,00", "33,33", "16,67", "0,00", "-16,67", "-33,33", "-50,00"},
         {" V; A\n110,00", "73,33", "36,67", "0,00", "-36,67", "-73,33", "-110,00"}, 5792},
        {"supply and field only", false, flags({"uzasil", "if"}),
         {"Nm rd/s\n1,00", "0,83", "0,67", "0,50", "0,33", "0,17", "0,00"},
         {" V; A\n220,00", "183,33", "146,67", "110,00", "73,33", "36,67", "0,00"}, kBottomAxis},
        {"field current magnified", false, flags({"if"}),
         {"Nm rd/s\n1,00", "0,83", "0,67", "0,50", "0,33", "0,17", "0,00"},
         {" V; A\n150,00", "125,00", "100,00", "75,00", "50,00", "25,00", "0,00"}, kBottomAxis},
        {"mechanical only", false, flags({"omega"}),
         {"Nm rd/s\n150,00", "125,00", "100,00", "75,00", "50,00", "25,00", "0,00"},
         {" V; A\n1,00", "0,83", "0,67", "0,50", "0,33", "0,17", "0,00"}, kBottomAxis},
        {"back EMF widens", false, flags({"ea"}),
         {"Nm rd/s\n1,00", "0,83", "0,67", "0,50", "0,33", "0,17", "0,00"},
         {" V; A\n330,00", "275,00", "220,00", "165,00", "110,00", "55,00", "0,00"}, kBottomAxis},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.write("tf.ch", header1(), header2(), start(c.braking));
        Drawing d;
        drawTimeFunctions(d, chartInput(path), c.curves);
        EXPECT_EQ(captions(d, 5, 11), c.first);
        EXPECT_EQ(captions(d, 13, 19), c.second);
        EXPECT_NEAR(horizontalAxisY(d), c.axisY, 0.01);
        EXPECT_NEAR(verticalAxisX(d), 1843.2, 0.01);
    }
}

TEST_F(Charts, TimeFunctionCurvesLegendsAndPeak)
{
    // Current rises to its peak of 100 at data record 4 (record 6), then decays;
    // the back EMF grows. Ian = 40.
    const auto data = series(100, 0.01f, [](int k, float) {
        const float ia = k <= 3 ? 25.0f * (k + 1) : 100.0f * std::pow(0.97f, float(k - 3));
        return Sample{0, ia, 1.5f * k, 220, 0, 0, 0, 2.0f * k};
    });
    const QString path = folder.write("peak.ch", header1(0, 0, 40), header2(), data);
    Drawing d;
    drawTimeFunctions(d, chartInput(path), flags({"ia", "ea"}));

    const int N = 102;
    const float D = float(0.83 * 15360) / N;
    auto xOf = [&](int r) { return std::nearbyint(float(1843.2f + float(r) * D)); };
    // The first data record only sets the previous points.
    EXPECT_NEAR(lines(d, kLightGreen).front().from.x(), xOf(3), 0.5);
    EXPECT_EQ(lines(d, kLightGreen).back().to.x(), xOf(N));

    // Ia and -Ea legends share record Fix(0.6 N) = 61, each at its own curve's height:
    // the current falls on screen (label to the left), the EMF rises (to the right).
    const auto ia = pointAt(d, kLightGreen, xOf(61));
    const auto ea = pointAt(d, kLightBlue, xOf(61));
    ASSERT_TRUE(ia && ea);
    const auto &iaLabel = label(d, "LabEt(3)");
    const auto &eaLabel = label(d, "LabEt(6)");
    EXPECT_EQ(iaLabel.text, "Ia");
    EXPECT_EQ(eaLabel.text, "-Ea");
    EXPECT_EQ(iaLabel.pos, QPointF(ia->x() - kLineHeight - 2 * 90, ia->y()));
    EXPECT_EQ(eaLabel.pos, QPointF(ea->x() + kLineHeight, ea->y()));
    EXPECT_EQ(iaLabel.colour, kLightGreen);
    EXPECT_FALSE(label(d, "LabEt(2)").visible) << "speed not selected";

    const auto &peak = label(d, "LabEt(7)");
    const auto peakPoint = pointAt(d, kLightGreen, xOf(6));
    ASSERT_TRUE(peakPoint);
    EXPECT_TRUE(peak.visible);
    EXPECT_EQ(peak.text, "Ia/Ian=2,50");
    EXPECT_EQ(peak.pos, QPointF(peakPoint->x() + kLineHeight, peakPoint->y()));
    EXPECT_EQ(peak.colour, kLightGreen);

    // Ian of 0: the ratio stays 0.
    const QString zero = folder.write("zero.ch", header1(0, 0, 0), header2(), data);
    drawTimeFunctions(d, chartInput(zero), flags({"ia"}));
    EXPECT_EQ(text(d, "LabEt(7)"), "Ia/Ian=0,00");

    // A current that never becomes positive draws no annotation.
    const QString negative = folder.write("neg.ch", header1(), header2(), series(100, 0.01f, [](int k, float) {
        return Sample{0, -1.0f - k};
    }));
    drawTimeFunctions(d, chartInput(negative), flags({"ia", "if"}));
    EXPECT_FALSE(label(d, "LabEt(7)").visible);
    EXPECT_EQ(text(d, "LabEt(5)"), "100*If");
}

// ---- dynamic characteristic and starting diagram ----

TEST_F(Charts, DynamicCharacteristicScales)
{
    // Speed up to 157.08 rad/s; torque from 100 down to 20 (and to -50 with braking).
    auto run = [](bool braking) {
        return series(101, 0.01f, [braking](int k, float) {
            float te = 100 - 0.8f * k;
            if (braking && k > 90)
                te = -50;
            return Sample{0, 0, 1.5708f * k, 0, te};
        });
    };
    Drawing d;
    const QString start = folder.write("start.ch", header1(), header2(), run(false));
    drawDynamicCharacteristic(d, chartInput(start));
    EXPECT_EQ(captions(d, 0, 4), (QStringList{"0", "39", "79", "118", " 157\n{rad/s}"}));
    EXPECT_EQ(captions(d, 5, 11),
              (QStringList{"Nm\n100,00", "83,33", "66,67", "50,00", "33,33", "16,67", "0,00"}));
    EXPECT_NEAR(horizontalAxisY(d), kLowAxis, 0.01);
    EXPECT_TRUE(label(d, "Lbl(12)").visible);
    EXPECT_FALSE(label(d, "Lbl(13)").visible);
    // The curve starts at the origin and ends in a circle at the last point.
    const auto curve = lines(d, kYellow);
    ASSERT_EQ(curve.size(), 101u);
    EXPECT_NEAR(curve.front().from.x(), 921.6, 0.01);
    EXPECT_NEAR(curve.front().from.y(), kLowAxis, 0.01);
    const auto *circle = std::get_if<common::drawing::Circle>(&d.shapes.back());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->centre, curve.back().to);
    EXPECT_EQ(circle->radius, 26);
    EXPECT_EQ(circle->colour, kYellow);
    // Top speed lands on XR, top torque on the top row.
    EXPECT_EQ(curve.back().to.x(), std::nearbyint(921.6f + float(0.89 * 15360)));
    EXPECT_EQ(curve.front().to.y(), std::nearbyint(kG - kL));

    const QString braking = folder.write("brake.ch", header1(), header2(), run(true));
    drawDynamicCharacteristic(d, chartInput(braking));
    EXPECT_EQ(captions(d, 5, 11),
              (QStringList{"Nm\n100,00", "75,00", "50,00", "25,00", "0,00", "-25,00", "-50,00"}));
    const double Z = std::nearbyint(kG + 100 * 0.8136 * 11520 / 150);
    EXPECT_NEAR(horizontalAxisY(d), Z - kL, 0.01);

    // A split whose zero level lies just below a half twip (10313.4993): taken
    // in single precision it would round up to the next twip.
    const QString nearHalf = folder.write("half.ch", header1(), header2(), series(3, 0.01f, [](int k, float) {
        return Sample{0, 0, 1.0f + k, 0, k == 1 ? -1.85f : 26.0f};
    }));
    drawDynamicCharacteristic(d, chartInput(nearHalf));
    const double zNearHalf = std::nearbyint(kG + 26 * 0.8136 * 11520 / double(26.0f + 1.85f));
    EXPECT_EQ(zNearHalf, 10313);
    EXPECT_NEAR(horizontalAxisY(d), zNearHalf - kL, 0.01);
}

// The numbers of the one-scale charts' horizontal axes stand on the grid
// lines, where the values they name are drawn: a quarter of the top speed,
// or zero torque of a start with braking a quarter of the way.
TEST_F(Charts, OneScaleAxisNumbersStandOnTheirGridLines)
{
    const QString path = folder.write("path.ch", header1(), header2(), series(101, 0.01f, [](int k, float) {
        return Sample{0, 0, 1.5708f * k, 0, k > 90 ? -50.0f : 150.0f - k};
    }));
    for (const ChartFn draw : {ChartFn(drawDynamicCharacteristic), ChartFn(drawStartingDiagram)}) {
        Drawing d;
        draw(d, chartInput(path));
        std::vector<double> grid;
        for (const Line &l : lines(d, kGrey))
            if (l.from.x() == l.to.x())
                grid.push_back(l.from.x());
        ASSERT_GE(grid.size(), 12u);
        for (int k = 1; k <= 3; ++k) {
            const auto &l = label(d, QStringLiteral("Lbl(%1)").arg(k));
            const double centre = l.pos.x() + 0.5 * fixedMeasure(l.text, {}).width();
            double nearest = 1e9;
            for (const double x : grid)
                nearest = std::min(nearest, std::fabs(x - centre));
            EXPECT_LE(nearest, 1.0) << qPrintable(l.text);
        }
        if (draw == ChartFn(drawStartingDiagram)) {
            const auto &zero = label(d, "Lbl(1)");
            EXPECT_EQ(zero.text, "0,00");
            EXPECT_NEAR(zero.pos.x() + 0.5 * fixedMeasure(zero.text, {}).width(), verticalAxisX(d), 2.0);
        }
    }
}

TEST_F(Charts, StartingDiagramAxes)
{
    auto run = [](bool braking) {
        return series(101, 0.01f, [braking](int k, float) {
            float te = 150 - k;
            if (braking && k > 90)
                te = -50;
            return Sample{0, 0, 1.2f * k, 0, te};
        });
    };
    Drawing d;
    const QString start = folder.write("start.ch", header1(), header2(), run(false));
    drawStartingDiagram(d, chartInput(start));
    EXPECT_NEAR(verticalAxisX(d), 921.6, 0.01) << "no negative torque: axis on the left edge";
    EXPECT_EQ(captions(d, 0, 4), (QStringList{"0,00", "37,50", "75,00", "112,50", "150,00"}));
    EXPECT_EQ(captions(d, 5, 11),
              (QStringList{"rd/s\n120,00", "100,00", "80,00", "60,00", "40,00", "20,00", "0,00"}));
    EXPECT_NEAR(horizontalAxisY(d), kLowAxis, 0.01);
    const auto curve = lines(d, kYellow);
    EXPECT_NEAR(curve.front().from.x(), 921.6, 0.01);
    EXPECT_NEAR(curve.front().from.y(), kLowAxis, 0.01);

    const QString braking = folder.write("brake.ch", header1(), header2(), run(true));
    drawStartingDiagram(d, chartInput(braking));
    const float P = float(0.89 * 15360);
    const double negW = std::nearbyint(50 * P / 200);
    EXPECT_NEAR(verticalAxisX(d), 921.6 + negW, 0.01);
    EXPECT_EQ(captions(d, 0, 4), (QStringList{"-50,00", "0,00", "50,00", "100,00", "150,00"}));
    // A braking torque of -TeNeg lands on the left edge of the plot.
    const auto last = lines(d, kYellow).back().to;
    EXPECT_EQ(last.x(), std::nearbyint(921.6));
}

// ---- starting-resistor powers ----

TEST_F(Charts, ResistorPowersFollowTheContactors)
{
    // Two steps, td1 = 0.8 s and td2 = 1.6 s, in a run of 3 s with 1000 data records.
    const auto data = series(1000, 3.0f / 999, [](int k, float) { return Sample{0, 50}; });
    const QString path = folder.write("rp.ch", header1(4, 2), header2(0.8f, 1.6f), data);
    Drawing d;
    drawResistorPowers(d, chartInput(path));

    const int N = 1002;
    const float PN = float(0.89 * 15360) / float(N);
    auto xOf = [&](int r) { return double(std::nearbyint(921.6f + float(r) * PN)); };
    const double axis = std::nearbyint(kLowAxis);
    const double top = std::nearbyint(kG - kL);  // the largest power on the top row
    for (const auto &[colour, stop] : {std::pair{kYellow, 267}, std::pair{kLightRed, 533}}) {
        const auto curve = lines(d, colour);
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(curve.front().from.x(), xOf(3));
        EXPECT_EQ(curve.back().to.x(), xOf(N));
        const double inCircuit = colour == kYellow ? top : std::nearbyint(10936 - (10936 - kG) * 0.5 - kL);
        for (int r : {4, stop / 2, stop - 1})
            EXPECT_EQ(pointAt(d, colour, xOf(r))->y(), inCircuit) << r;
        for (int r : {stop, stop + 1, N})
            EXPECT_EQ(pointAt(d, colour, xOf(r))->y(), axis) << r;
    }
    // Legends at Fix(0.8 Stop): records 213 and 426, two heights right of the point.
    const auto &rd1 = label(d, "LabEt(0)");
    EXPECT_EQ(rd1.text, "Rd1=4");
    EXPECT_EQ(rd1.pos.x(), xOf(213) + 2 * kLineHeight);
    EXPECT_EQ(label(d, "LabEt(1)").text, "Rd2=2");
    EXPECT_EQ(label(d, "LabEt(1)").pos.x(), xOf(426) + 2 * kLineHeight);
    EXPECT_EQ(label(d, "LabEt(1)").colour, kLightRed);
    EXPECT_FALSE(label(d, "LabEt(2)").visible);

    EXPECT_EQ(captions(d, 4, 5), (QStringList{" 3\n{s}", "kW\n10,00"}));
    // The axis is drawn once more over the curves.
    const auto &last = std::get<Line>(d.shapes.back());
    EXPECT_EQ(last.colour, kWhite);
    EXPECT_NEAR(last.from.y(), kLowAxis, 0.01);
}

TEST_F(Charts, ResistorEnergiesStackInStepRows)
{
    // 200 records 10 ms apart (tEnd 1.99 s); 100 A through Rd1 = 1 and Rd3 = 0.5.
    // Step 1 stays until record round(1.2 * 200 / 1.99) = 121: 118 intervals of
    // 10 kW for 10 ms = 11.8 kWs.
    const auto data = series(200, 0.01f, [](int, float) { return Sample{0, 100}; });
    const QString path = folder.write("e.ch", header1(1, 7, 40, 0.5f), header2(1.2f, 0, 220, 0.5f), data);
    Drawing d;
    drawResistorPowers(d, chartInput(path));
    const auto &e1 = label(d, "LabEt(4)");
    EXPECT_EQ(e1.text, "Ad1(t=0;1,20) = 11,80 kWs");
    EXPECT_TRUE(e1.visible);
    EXPECT_EQ(e1.colour, kYellow);
    EXPECT_EQ(e1.pos, QPointF(0.72 * 15360, 0.1 * 11520));
    EXPECT_FALSE(label(d, "LabEt(5)").visible) << "step 2 not in use";
    const auto &e3 = label(d, "LabEt(6)");
    EXPECT_TRUE(e3.text.startsWith("Ad3(t=0;0,50) = "));
    EXPECT_EQ(e3.pos.y(), 0.1 * 11520 + 1.2 * 2 * kLineHeight) << "keeps its own row";
    EXPECT_EQ(e3.colour, 0xff00ffffu);
    EXPECT_TRUE(lines(d, kLightGreen).empty());
}

TEST_F(Charts, ResistorPowerTimeAxisInMilliseconds)
{
    const auto data = series(18, 0.05f, [](int, float) { return Sample{0, 10}; });  // tEnd 0.85 s
    const QString path = folder.write("ms.ch", header1(1), header2(0.3f), data);
    Drawing d;
    drawResistorPowers(d, chartInput(path));
    EXPECT_EQ(text(d, "Lbl(4)"), " 850\n{ms}");
    EXPECT_EQ(text(d, "Lbl(1)"), "212,50");
}

// ---- power and efficiency ----

TEST_F(Charts, PowerEfficiencyScalesAndCurves)
{
    // Supplied at 220 V with 10 A and Te * omega = 1100 W: eta 0.5, Pel 2.2 kW,
    // Pmech 1.1 kW. The current goes negative under supply for records 43..47 and
    // 63..72; from record 73 the supply is off and the back EMF takes over.
    const auto data = series(100, 0.01f, [](int k, float) {
        Sample s{0, 10, 110, 220, 10, 0, 1, 200};
        if ((k >= 40 && k < 45) || (k >= 60 && k < 70))
            s.ia = -10;
        if (k >= 70) {
            s.u = 0;
            s.ia = -5;
        }
        return s;
    });
    const QString path = folder.write("pe.ch", header1(), header2(), data);
    Drawing d;
    drawPowerEfficiency(d, chartInput(path));
    EXPECT_EQ(captions(d, 5, 11), (QStringList{"%\n110,00", "91,67", "73,33", "55,00", "36,67", "18,33", "0,0"}));
    EXPECT_EQ(captions(d, 13, 19), (QStringList{"kW\n2,20", "1,83", "1,47", "1,10", "0,73", "0,37", "0,00"}));
    EXPECT_EQ(captions(d, 0, 4), (QStringList{"0", "247,50", "495,00", "742,50", "990,00 {ms}"}));
    EXPECT_NEAR(horizontalAxisY(d), kBottomAxis, 0.01);
    for (const char *id : {"LabEt(0)", "LabEt(1)", "LabEt(2)"})
        EXPECT_TRUE(label(d, id).visible) << id;
    EXPECT_EQ(text(d, "LabEt(0)"), "Sprawność");

    // The first point of every curve lies on the vertical axis.
    for (QRgb colour : {kYellow, kLightRed, kLightMagenta})
        EXPECT_EQ(lines(d, colour).front().from.x(), std::nearbyint(1843.2)) << colour;

    // Hatching: vertical red lines from the axis at records divisible by 5 while
    // the current is not positive under supply, kept through the braking part.
    std::vector<double> hatchXs;
    for (const Line &l : lines(d, kLightRed))
        if (l.from.x() == l.to.x()) {
            EXPECT_NEAR(l.from.y(), kBottomAxis, 0.01);
            hatchXs.push_back(l.from.x());
        }
    const float D = float(0.83 * 15360) / 102;
    auto xOf = [&](int r) { return double(std::nearbyint(float(r) * D + (1843.2f - 3 * D))); };
    std::vector<double> expected;
    for (int r : {45, 65, 70, 75, 80, 85, 90, 95, 100})
        expected.push_back(xOf(r));
    EXPECT_EQ(hatchXs, expected);
}

TEST_F(Charts, PowerEfficiencyWithoutNegativeCurrentHasNoHatching)
{
    const auto data = series(60, 0.05f, [](int k, float) { return Sample{0, 10.0f + k, 2.0f * k, 220, 10, 0, 1, 2.0f * k}; });
    const QString path = folder.write("pe.ch", header1(), header2(), data);
    Drawing d;
    drawPowerEfficiency(d, chartInput(path));
    for (const Line &l : lines(d, kLightRed))
        EXPECT_NE(l.from.x(), l.to.x());
    EXPECT_EQ(text(d, "Lbl(4)"), "2,95 {s}");
}

// ---- pieces along one row are joined, without losing any point ----

// Legends that would land on one another are moved apart, whatever the
// picture's size: current and back EMF at the same record and height, the
// torque and load beside them, the power chart's long "Sprawność".
TEST_F(Charts, LegendLabelsNeverOverlap)
{
    const QString flat = folder.write("plaski.ch", header1(), header2(), series(400, 0.01f, [](int k, float) {
        return Sample{0, 50, 100, 200, 60 - 0.01f * k, 60, 0.5f, 50};
    }));
    const QString ramp = folder.write("narastanie.ch", header1(), header2(), series(400, 0.01f, [](int k, float) {
        return Sample{0, 100, float(k), 100, 1, 0, 0, 100};
    }));
    CurveFlags all;
    all.omega = all.ia = all.te = all.tload = all.uzasil = all.iff = all.ea = true;
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        for (const QString &path : {flat, ramp}) {
            for (const qint16 kind : {ChartKinds::TimeFunctions, ChartKinds::PowerEfficiency}) {
                SCOPED_TRACE(testing::Message() << screen.width() << " " << kind << " " << qPrintable(path));
                Drawing d;
                drawTimeFunctions(d, chartInput(path, screen.width() * 15, screen.height() * 15), all);
                if (kind == ChartKinds::PowerEfficiency)
                    drawPowerEfficiency(d, chartInput(path, screen.width() * 15, screen.height() * 15));
                std::vector<std::pair<QString, QRectF>> shown;
                for (int i = 0; i < 8; ++i) {
                    const auto &l = label(d, QStringLiteral("LabEt(%1)").arg(i));
                    if (l.visible)
                        shown.emplace_back(l.text, QRectF(l.pos, fixedMeasure(l.text, {})));
                }
                ASSERT_GE(shown.size(), kind == ChartKinds::TimeFunctions ? 7u : 3u);
                for (size_t a = 0; a < shown.size(); ++a) {
                    EXPECT_GE(shown[a].second.top(), 0);
                    EXPECT_LE(shown[a].second.bottom(), screen.height() * 15);
                    for (size_t b = a + 1; b < shown.size(); ++b)
                        EXPECT_FALSE(shown[a].second.intersects(shown[b].second))
                            << qPrintable(shown[a].first) << " / " << qPrintable(shown[b].first);
                }
            }
        }
    }
}

TEST_F(Charts, PiecesAlongOneRowAreJoined)
{
    // Constant load torque: one line from the first to the last record.
    const auto data = series(300, 0.01f, [](int k, float) { return Sample{0, 0, 0.5f * k, 0, 0, 25}; });
    Drawing d;
    CurveFlags load;
    load.tload = true;
    drawTimeFunctions(d, chartInput(folder.write("tl.ch", header1(), header2(), data)), load);
    const auto tl = lines(d, kLightRed);
    ASSERT_EQ(tl.size(), 1u);
    const float D = float(0.83 * 15360) / 302;
    EXPECT_EQ(tl[0].from.x(), std::nearbyint(1843.2f + 3 * D));
    EXPECT_EQ(tl[0].to.x(), std::nearbyint(1843.2f + 302 * D));
    EXPECT_EQ(tl[0].from.y(), std::nearbyint(kG - kL));

    // A path that runs right and comes back along the same row keeps its far end.
    const float speeds[] = {10, 20, 30, 20, 10};
    std::vector<ResultsRecord> back;
    for (float w : speeds)
        back.push_back(Sample{0, 0, w, 0, 50}.record());
    drawDynamicCharacteristic(d, chartInput(folder.write("back.ch", header1(), header2(), back)));
    const auto path = lines(d, kYellow);
    double farthest = 0;
    for (const Line &l : path)
        farthest = std::max({farthest, l.from.x(), l.to.x()});
    const float P = float(0.89 * 15360);
    EXPECT_EQ(farthest, std::nearbyint(921.6f + P));
    EXPECT_EQ(path.back().to.x(), std::nearbyint(921.6f + P * 10 / 30));
}
