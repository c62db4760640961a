// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_procedure.h"

#include "chart_fixture.h"
#include "common/drawing/renderer.h"
#include "velmora/velmora_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmora;
using chart_fixture::family;
using chart_fixture::fixedMeasure;
using chart_fixture::kLineHeight;
using chart_fixture::linesIn;
using common::drawing::Drawing;
using common::drawing::FilledRect;
using common::drawing::Line;

namespace {

// Most tests check labels in English number formats: a dot for decimals and a comma between
// thousands, as in "1,234.5".
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// Horizontal positions below are fractions of the width 15360. Vertical ones are fractions of H' =
// 9180, not of the height 9000.
const QSizeF kWorkedSize(15360, 9000);  // H' = 9180
// 0.85 × 9180 = 7803: the y of the speed axis and of the lower end of every grid column.
constexpr double kAxisY = 7803;         // 0.85 H'
// 0.05 × 9180 = 459: the y of the top grid row, of full scale and of the upper end of the value
// axis.
constexpr double kTopY = 459;           // 0.05 H'

// Curve k is picked out of the drawn lines by this colour, which chart_fixture::family sets for
// each curve index.
QRgb curveColour(const VelmoraModel &model, int k) { return model.CurveColours[static_cast<size_t>(k)]; }

// The drawn position of point j of a curve: segment 199 - j ends there.
QPointF pointOf(const std::vector<Line> &curve, int j) { return curve[static_cast<size_t>(199 - j)].to; }

// With the fixed measure, a one-line text takes 90 twips per character, so "c1" is 180 wide and
// "Mm=23.7" is 630.
double widthOf(const QString &text) { return fixedMeasure()(text, common::drawing::FontRole::Normal).width(); }

} // namespace

// Every expected number in this test is worked out by hand from kWorkedSize and the fractions
// noted beside the constants above.
TEST(ChartProcedure, WorkedExampleGeometry)
{
    // One curve rises linearly from 1.0 at point 0 to 20.9 at point 199, so its largest value is
    // at point 199.
    const VelmoraModel model = family(UVaried, {220}, [](int, int j) { return 1.0f + 0.1f * float(j); });
    ChartWindowState state;
    const Drawing &d = redrawChart(state, model, chartStyle(ChartTorque), kWorkedSize, fixedMeasure(), kEnglish);

    std::vector<double> rows, columns;
    // Grid lines are told apart by direction: ends with equal y make a row, anything else is a
    // column.
    for (const Line &l : linesIn(d, kGridColour)) {
        if (l.from.y() == l.to.y()) {
            rows.push_back(l.from.y());
            // Rows start at 0.051 × 15360 = 783.36 and end at 0.95 × 15360 = 14592, which is the
            // right end of the speed axis.
            EXPECT_DOUBLE_EQ(l.from.x(), 0.051 * 15360);
            EXPECT_DOUBLE_EQ(l.to.x(), 14592);
        } else {
            columns.push_back(l.from.x());
            EXPECT_DOUBLE_EQ(l.from.y(), kTopY);
            EXPECT_DOUBLE_EQ(l.to.y(), kAxisY);
        }
    }
    // There are eleven rows, from the top level down to the axis, and eighteen columns.
    ASSERT_EQ(rows.size(), 11u);
    ASSERT_EQ(columns.size(), 18u);
    // Rows step by a whole 734 twips, not by (7803 − 459) / 10 = 734.4. So the eleventh row lands
    // at 459 + 7340 = 7799, four twips above the axis.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], 459 + 734 * double(i));
    EXPECT_EQ(rows.back(), 7799);
    // Columns start at 0.1 × 15360 = 1536 and step by 0.05 × 15360 = 768, so the eighteenth is at
    // 1536 + 17 × 768 = 14592.
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i], 1536 + 768 * double(i));

    // Axes come last, over the band that hides what runs below the speed axis.
    ASSERT_GE(d.shapes.size(), 3u);
    // The last three shapes must be, in this order, the hiding band, the speed axis and the value
    // axis. std::get throws if a different shape type sits there.
    const auto &band = std::get<FilledRect>(d.shapes[d.shapes.size() - 3]);
    // The band spans x from the value axis at 768 to 14592, and y from the axis at 7803 down to
    // 0.95 × 9180 = 8721.
    EXPECT_EQ(band.rect, QRectF(QPointF(768, kAxisY), QPointF(14592, 0.95 * 9180)));
    const auto &speedAxis = std::get<Line>(d.shapes[d.shapes.size() - 2]);
    const auto &valueAxis = std::get<Line>(d.shapes.back());
    EXPECT_EQ(speedAxis.colour, kAxisColour);
    EXPECT_EQ(speedAxis.from, QPointF(768, kAxisY));
    EXPECT_EQ(speedAxis.to, QPointF(14592, kAxisY));
    EXPECT_EQ(valueAxis.from, QPointF(768, kTopY));
    EXPECT_EQ(valueAxis.to, QPointF(768, kAxisY));

    const auto curve = linesIn(d, curveColour(model, 1));
    // There are 200 segments for 200 points. The first begins one step left of point 199, as the
    // frequency test below spells out.
    ASSERT_EQ(curve.size(), 200u);
    EXPECT_NEAR(pointOf(curve, 199).x(), 768, 0.01);
    EXPECT_NEAR(pointOf(curve, 0).x(), 14592, 0.05);
    // The step is 0.9 × 15360 / 199 = 13824 / 199 ≈ 69.467 twips, so 199 steps span exactly 768 to
    // 14592.
    EXPECT_NEAR(pointOf(curve, 198).x() - pointOf(curve, 199).x(), 69.467, 0.001);
    // Full scale is the largest value (point 199), drawn at the top edge.
    EXPECT_NEAR(pointOf(curve, 199).y(), kTopY, 0.01);
}

TEST(ChartProcedure, ScaleLabelsOfTheWorkedExample)
{
    const VelmoraModel model = family(UVaried, {220}, [](int, int j) { return 1.0f + 0.1f * float(j); });
    ChartWindowState state;
    redrawChart(state, model, chartStyle(ChartTorque), kWorkedSize, fixedMeasure(), kEnglish);

    // Speeds run from 0 to 1500 in quarters. Only the last label carries the unit, on a second
    // line.
    const QString speeds[] = {"0", "375", "750", "1125", "1500\n{Obr/min}"};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(state.Lbl(i).text, speeds[i]);
        EXPECT_TRUE(state.Lbl(i).visible);
        EXPECT_EQ(state.Lbl(i).colour, kAxisColour);
    }
    // "0" is 90 wide, and its left edge is 45 twips right of the axis start. Lbl(0) and Lbl(2) sit
    // 0.4 of a line (78 twips) below the axis.
    EXPECT_EQ(state.Lbl(0).pos, QPointF(768 + 45, kAxisY + 0.4 * kLineHeight));
    // "750" is 270 wide, so a left edge at 7680 − 135 centres it on 768 + 6912 = 7680, the middle
    // of the axis.
    EXPECT_EQ(state.Lbl(2).pos, QPointF(7680 - 135, kAxisY + 0.4 * kLineHeight));
    // The last label's longest line, "{Obr/min}", is 810 wide. The label starts 0.45 of that width
    // left of the axis end and 0.34 of a line (66.3 twips) below the axis.
    EXPECT_EQ(state.Lbl(4).pos, QPointF(14592 - 0.45 * 810, kAxisY + 0.17 * 2 * kLineHeight));

    // Value labels: right-aligned against the value axis, centred on their level.
    EXPECT_EQ(state.Lbl(5).text, "{Nm}\n20.9");
    // "{Nm}\n20.9" is 360 wide and two lines high. It ends 0.12 of a line left of the axis and
    // begins one line above kTopY, so its second line, the full scale, starts at kTopY.
    EXPECT_EQ(state.Lbl(5).pos, QPointF(768 - 360 - 0.06 * 2 * kLineHeight, kTopY - kLineHeight));
    // The seven levels are fractions of 9180. Index 0 is the unit label's level, so the loop
    // starts at 1.
    const double levels[] = {0.05, 0.18, 0.31, 0.45, 0.58, 0.71, 0.85};
    for (int i = 1; i <= 6; ++i) {
        const auto &label = state.Lbl(5 + i);
        EXPECT_TRUE(label.visible);
        // Lbl(6) to Lbl(11) each end 0.2 of a line (39 twips) left of the value axis and are
        // centred on their level. For example, Lbl(11) sits at 0.85 × 9180 − 97.5 = 7705.5.
        EXPECT_DOUBLE_EQ(label.pos.x(), 768 - widthOf(label.text) - 0.2 * kLineHeight) << i;
        EXPECT_DOUBLE_EQ(label.pos.y(), levels[i] * 9180 - kLineHeight / 2) << i;
    }
    EXPECT_EQ(state.Lbl(11).text, "0.0");
}

// valueLabelText is called directly, with no drawing, for index 0 (full scale) down to index 6
// (zero).
TEST(ChartProcedure, ValueLabelTexts)
{
    struct Case {
        int kind;
        float ymax;
        std::array<const char *, 7> texts;
    };
    // Each kind formats in its own way, and the rows pin the exact strings. For example, torque
    // 1234.5 × 5/6 = 1028.75 gives "1.03k".
    const Case cases[] = {
        {ChartTorque, 1234.5f, {"1.23k", "1.03k", "0.82k", "0.62k", "0.41k", "0.21k", "0.00k"}},
        {ChartCurrent, 0.5f, {"500.m", "416.7m", "333.3m", "250.m", "166.7m", "83.3m", ".m"}},
        {ChartInputPower, 4000.0f, {"4.0k", "3.3k", "2.7k", "2.0k", "1.3k", "0.7k", "0.0"}},
        {ChartOutputPower, 0.5f, {"500.0m", "416.7m", "333.3m", "250.0m", "166.7m", "83.3m", "0.0m"}},
        {ChartEfficiency, 1234.5f, {"1,234.5", "1,028.8", "823.0", "617.3", "411.5", "205.8", "0.0"}},
        {ChartPowerFactor, 0.87f, {"0.9", "0.7", "0.6", "0.4", "0.3", "0.1", "0.0"}},
    };
    for (const Case &c : cases) {
        for (int i = 0; i <= 6; ++i)
            EXPECT_EQ(valueLabelText(chartStyle(c.kind), c.ymax, i, kEnglish), QString(c.texts[size_t(i)]))
                << "kind " << c.kind << ", Ymax " << c.ymax << ", label " << i;
    }
    // For 12.34 the step is 12.34 / 6 ≈ 2.057, giving 10.283, 8.227 and so on, and every kind
    // gives these same texts.
    const char *const twelve[] = {"12.3", "10.3", "8.2", "6.2", "4.1", "2.1", "0.0"};
    for (int kind = 1; kind <= kChartKinds; ++kind) {
        for (int i = 0; i <= 6; ++i)
            EXPECT_EQ(valueLabelText(chartStyle(kind), 12.34f, i, kEnglish), QString(twelve[i])) << kind;
    }
    // Polish separators reach the labels.
    EXPECT_EQ(valueLabelText(chartStyle(ChartTorque), 1234.5f, 0, QLocale(QLocale::Polish, QLocale::Poland)),
              "1,23k");
    // A full scale that is not finite yields no text at all.
    EXPECT_EQ(valueLabelText(chartStyle(ChartTorque), std::numeric_limits<float>::infinity(), 0, kEnglish),
              std::nullopt);
}

TEST(ChartProcedure, NoPositiveEfficiencyShowsLabelsOnly)
{
    // Every efficiency is −1, so no curve has a positive value.
    const VelmoraModel model = family(UVaried, {220, 380}, [](int, int) { return -1.0f; });
    ChartWindowState state;
    const Drawing &d = redrawChart(state, model, chartStyle(ChartEfficiency), kWorkedSize, fixedMeasure(), kEnglish);
    // Not even the grid or the axes are drawn in this case.
    EXPECT_TRUE(d.shapes.empty());
    // The scale falls back to a full scale of zero, so the unit label and every value label read
    // "0.0".
    EXPECT_EQ(state.Lbl(5).text, "{%}\n0.0");
    for (int i = 0; i <= 11; ++i) {
        EXPECT_TRUE(state.Lbl(i).visible) << i;
        if (i > 5) {
            EXPECT_EQ(state.Lbl(i).text, "0.0");
        }
    }
    // Curve labels stay hidden.
    EXPECT_FALSE(state.LabelL(1).visible);
}

TEST(ChartProcedure, MaximumTorqueLabels)
{
    // Curve 1 peaks at 23.68 at point 50; curve 2 at point 195, next to
    // standstill; curve 3 has two equal largest magnitudes, -30 at 20 and 30
    // at 60; curves 4 and 5 peak on either side of the last labelled point.
    VelmoraModel model = family(R2Varied, {1, 2, 3, 4, 5}, [](int k, int j) {
        switch (k) {
        case 1: return 23.68f - 0.01f * float(std::abs(j - 50));
        case 2: return j == 195 ? 15.0f : 10.0f;
        case 3: return j == 20 ? -30.0f : j == 60 ? 30.0f : 5.0f;
        case 4: return j == 194 ? 15.0f : 10.0f;
        default: return j == 193 ? 15.0f : 10.0f;
        }
    });
    ChartWindowState state;
    const Drawing &d = redrawChart(state, model, chartStyle(ChartTorque), kWorkedSize, fixedMeasure(), kEnglish);

    // PeakIndex records the point found even when no label is shown for it, as for curve 2 at 195.
    EXPECT_EQ(state.PeakIndex[1], 50);
    EXPECT_EQ(state.PeakIndex[2], 195);
    EXPECT_EQ(state.PeakIndex[3], 20);

    const auto &mm1 = state.LabMm(1);
    ASSERT_TRUE(mm1.visible);
    // The text is "Mm=" and the peak rounded to one decimal, so 23.68 gives 23.7.
    EXPECT_EQ(mm1.text, "Mm=23.7");
    EXPECT_EQ(mm1.colour, curveColour(model, 1));
    const QPointF peak = pointOf(linesIn(d, curveColour(model, 1)), 50);
    // The label is centred horizontally on the drawn peak, and its top is 1.2 lines (234 twips)
    // above the peak.
    EXPECT_NEAR(mm1.pos.x() + widthOf(mm1.text) / 2, peak.x(), 1e-3);
    EXPECT_NEAR(mm1.pos.y() + 1.2 * kLineHeight, peak.y(), 1e-3);

    // Peaks at points 194 and 195, next to standstill, leave the label hidden, while a peak at 193
    // still shows one.
    EXPECT_FALSE(state.LabMm(2).visible);
    EXPECT_FALSE(state.LabMm(4).visible);
    EXPECT_TRUE(state.LabMm(5).visible);
    EXPECT_EQ(state.LabMm(5).text, "Mm=15.0");

    const auto &mm3 = state.LabMm(3);
    ASSERT_TRUE(mm3.visible);
    // The peak was chosen by magnitude, with the earlier index 20 winning the tie, yet the text
    // keeps the minus sign.
    EXPECT_EQ(mm3.text, "Mm=-30.0");
    EXPECT_NEAR(mm3.pos.x() + widthOf(mm3.text) / 2, pointOf(linesIn(d, curveColour(model, 3)), 20).x(), 1e-3);

    // A later redraw that finds the peak next to standstill leaves the label
    // where it was.
    const QPointF before = mm1.pos;
    // Raising point 197 to 100 moves the peak into the points that get no label.
    model.family.M[1][197] = 100.0f;
    // The size changes as well, yet the label keeps the text and position from the earlier redraw.
    redrawChart(state, model, chartStyle(ChartTorque), QSizeF(12000, 8000), fixedMeasure(), kEnglish);
    EXPECT_EQ(state.PeakIndex[1], 197);
    EXPECT_TRUE(state.LabMm(1).visible);
    EXPECT_EQ(state.LabMm(1).text, "Mm=23.7");
    EXPECT_EQ(state.LabMm(1).pos, before);
}

TEST(ChartProcedure, CurveLabelPlacement)
{
    // Values chosen so that the curve falls, rises or hugs the speed axis where
    // its label sits (point 90 for curve 1 of a voltage family).
    struct Case {
        const char *name;
        float (*fill)(int, int);
        bool hangsLeft;
        bool raised;
    };
    // In "falls" the value grows with j, so moving right (j falling) the curve drops. In "rises"
    // it climbs. In "near axis", point 0 at 100 sets full scale, so point 90 at 1 sits 1% above
    // the axis.
    const Case cases[] = {
        {"falls", [](int, int j) { return 10.0f + 0.1f * float(j); }, true, false},
        {"rises", [](int, int j) { return 30.0f - 0.1f * float(j); }, false, false},
        {"near axis", [](int, int j) { return j == 0 ? 100.0f : 1.0f; }, false, true},
    };
    for (const Case &c : cases) {
        const VelmoraModel model = family(UVaried, {380}, c.fill);
        ChartWindowState state;
        const Drawing &d = redrawChart(state, model, chartStyle(ChartTorque), kWorkedSize, fixedMeasure(), kEnglish);
        const auto curve = linesIn(d, curveColour(model, 1));
        // Placement is measured from point 91, the drawn point just left of point 90.
        const QPointF previous = pointOf(curve, 91);
        const double dx = pointOf(curve, 90).x() - previous.x();
        const auto &label = state.LabelL(1);
        ASSERT_TRUE(label.visible) << c.name;
        EXPECT_EQ(label.text, "c1");
        EXPECT_EQ(label.colour, curveColour(model, 1));
        // On a falling curve the label hangs left and ends at point 91 ("c1" is 180 wide).
        // Otherwise it starts at point 90, one step right of point 91.
        const double left = c.hangsLeft ? previous.x() - widthOf("c1") : previous.x() + dx;
        // Near the axis the label is raised to a fixed 0.185 × 9000 = 1665. This is a fraction of
        // the plain height 9000, not of 9180.
        const double top = c.raised ? 0.185 * 9000 : previous.y();
        EXPECT_NEAR(label.pos.x(), left, 1e-3) << c.name;
        EXPECT_NEAR(label.pos.y(), top, 1e-3) << c.name;
    }
}

TEST(ChartProcedure, FrequencyFamilyEndsAtOwnSyncSpeed)
{
    // The family values are 30, 40 and 50, and the largest one sets the end of the speed scale.
    const VelmoraModel model = family(FVaried, {30, 40, 50}, [](int, int j) { return 5.0f + float(j); });
    ChartWindowState state;
    const Drawing &d = redrawChart(state, model, chartStyle(ChartInputPower), kWorkedSize, fixedMeasure(), kEnglish);
    // One step is 13824 / 199 ≈ 69.467 twips, as in the worked example.
    const double dx = 15360 * 0.9 / 199;
    const double start = 768 - dx;  // where the counting starts, one step before point 199
    const double full = pointOf(linesIn(d, curveColour(model, 3)), 0).x() - start;
    // Point 0 of the 50 curve lies 200 steps from start, that is 768 + 199 × dx = 14592, the end
    // of the axis.
    EXPECT_NEAR(full, 200 * dx, 0.05);
    // Smaller values end proportionally earlier: 30/50 = 0.6 and 40/50 = 0.8 of the full length.
    EXPECT_NEAR((pointOf(linesIn(d, curveColour(model, 1)), 0).x() - start) / full, 0.6, 1e-5);
    EXPECT_NEAR((pointOf(linesIn(d, curveColour(model, 2)), 0).x() - start) / full, 0.8, 1e-5);
    // Labels of a frequency family sit at point 10 k.
    EXPECT_NEAR(state.LabelL(2).pos.y(), pointOf(linesIn(d, curveColour(model, 2)), 21).y(), 1e-3);
    // The speed scale still ends at 1500.
    EXPECT_EQ(state.Lbl(4).text, "1500\n{Obr/min}");
}

TEST(ChartProcedure, CurrentChartStopsAtZeroAndPaintsBands)
{
    // Curve 1 reaches 0 A at point 99, before its label point (10); curve 2 never does.
    const VelmoraModel model = family(R2Varied, {1, 2}, [](int k, int j) {
        // Curve 1 is 0 for points 0 to 99, so drawing from point 199 downwards stops after 100
        // segments.
        return (k == 1 && j <= 99) ? 0.0f : 5.0f + 0.01f * float(j);
    });
    ChartWindowState state;
    const Drawing &d = redrawChart(state, model, chartStyle(ChartCurrent), kWorkedSize, fixedMeasure(), kEnglish);
    EXPECT_EQ(linesIn(d, curveColour(model, 1)).size(), 100u);
    EXPECT_EQ(linesIn(d, curveColour(model, 2)).size(), 200u);
    // Curve 1's label point 10 lies in its zero part, so its label is hidden. Curve 2 runs all the
    // way and shows its label.
    EXPECT_FALSE(state.LabelL(1).visible);
    EXPECT_TRUE(state.LabelL(2).visible);

    // Axes under the curves, then the two bands over the whole width.
    size_t firstAxis = d.shapes.size(), firstCurve = d.shapes.size();
    // This loop finds the first axis line and the first curve-1 line in drawing order.
    for (size_t i = 0; i < d.shapes.size(); ++i) {
        const auto *l = std::get_if<Line>(&d.shapes[i]);
        if (l && l->colour == kAxisColour && firstAxis == d.shapes.size())
            firstAxis = i;
        if (l && l->colour == curveColour(model, 1) && firstCurve == d.shapes.size())
            firstCurve = i;
    }
    // On this chart, unlike the torque chart, the axes are drawn before the curves.
    EXPECT_LT(firstAxis, firstCurve);
    ASSERT_GE(d.shapes.size(), 2u);
    // Both bands span the full width 15360. The top one runs from 0 to 0.04 × 9180 = 367.2, the
    // bottom one from 0.86 × 9180 = 7894.8 to the full height 9000.
    EXPECT_EQ(std::get<FilledRect>(d.shapes[d.shapes.size() - 2]).rect, QRectF(QPointF(0, 0), QPointF(15360, 0.04 * 9180)));
    EXPECT_EQ(std::get<FilledRect>(d.shapes.back()).rect, QRectF(QPointF(0, 0.86 * 9180), QPointF(15360, 9000)));
}

TEST(ChartProcedure, FaultyNumbersNeverReachTheDrawing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fills mix NaN, −∞, +∞ and plain values, and the third fill is NaN everywhere.
    const std::function<float(int, int)> fills[] = {
        [=](int, int j) { return j % 7 == 0 ? nan : j % 11 == 0 ? -inf : float(j); },
        [=](int, int j) { return j == 3 ? inf : 1.0f; },
        [=](int, int) { return nan; },
    };
    // Besides the worked size, the sizes are zero, large and 1e12. None of them may push a
    // position out to infinity.
    const QSizeF sizes[] = {kWorkedSize, QSizeF(0, 0), QSizeF(60000, 40000), QSizeF(1e12, 1e12)};
    auto finite = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    for (const auto &fill : fills) {
        for (int16_t scenario : {FVaried, UVaried}) {
            VelmoraModel model = family(scenario, {0, 50}, fill);  // 0 Hz makes r = 0
            // A NaN sync speed is added on top of the faulty tables.
            model.LastSyncSpeed = nan;
            for (const QSizeF &size : sizes) {
                for (int kind = 1; kind <= kChartKinds; ++kind) {
                    ChartWindowState state;
                    const Drawing &d = redrawChart(state, model, chartStyle(kind), size, fixedMeasure(), kEnglish);
                    // Every line end, rectangle corner and label position must be finite, for
                    // every kind and size.
                    for (const auto &shape : d.shapes) {
                        if (const auto *l = std::get_if<Line>(&shape)) {
                            EXPECT_TRUE(finite(l->from) && finite(l->to));
                        }
                        if (const auto *r = std::get_if<FilledRect>(&shape)) {
                            EXPECT_TRUE(finite(r->rect.topLeft()) && finite(r->rect.bottomRight()));
                        }
                    }
                    for (const auto &label : d.labels)
                        EXPECT_TRUE(finite(label.pos)) << label.id.toStdString();
                }
            }
        }
    }
}

TEST(ChartProcedure, PressesOnVisibleLabelsAreFound)
{
    const VelmoraModel model = family(UVaried, {220}, [](int, int j) { return 1.0f + 0.1f * float(j); });
    ChartWindowState state;
    const Drawing &d = redrawChart(state, model, chartStyle(ChartTorque), kWorkedSize, fixedMeasure(), kEnglish);
    const auto measure = fixedMeasure();

    // labelRect gives the rectangle a label covers under the measure, and a press at its centre
    // must find that label.
    const QRectF speedLabel = labelRect(state.Lbl(2), measure);
    const auto *hit = labelAt(d, speedLabel.center(), measure);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->id, "Lbl(2)");
    // A press on an empty part of the plot finds nothing.
    EXPECT_EQ(labelAt(d, QPointF(7000, 3000), measure), nullptr);

    // Hiding Lbl(2) in state, with no redraw, makes the same press miss it, so labelAt sees the
    // state's labels through d.
    state.Lbl(2).visible = false;
    EXPECT_EQ(labelAt(d, speedLabel.center(), measure), nullptr);
}

namespace velmora {
namespace {

TEST(ChartStyle, SavedPictureIsNamedAfterTheChartAndTheVariedQuantities)
{
    const struct {
        int kind;
        const char *label;
        const char *name;
    } cases[] = {
        {ChartTorque, "U = Var", "Moment_U.png"},
        {ChartCurrent, "U = Var; f = Var", "Prad_Uf.png"},
        {ChartEfficiency, "R2p = Var", "Sprawnosc_R2p.png"},
        {ChartPowerFactor, "f = Var", "Wspolczynnik_mocy_f.png"},
        {ChartInputPower, "", "Moc_P1.png"},
    };
    // Each quantity marked "= Var" adds its symbol after an underscore: "U = Var; f = Var" gives
    // "_Uf".
    for (const auto &c : cases)
        EXPECT_EQ(chartFileName(c.kind, QString::fromLatin1(c.label)), QString::fromLatin1(c.name)) << c.name;
}

} // namespace
} // namespace velmora

// Tiled or made small, a window keeps every scale label, unit line, curve
// label and maximum-torque label whole inside what it shows, and no label
// covers another; in a large window no curve runs through a maximum-torque
// label.
TEST(ChartLayout, SmallAndTiledWindowsKeepEveryLabelWholeAndApart)
{
    using velmora::coretest::computedModel;
    using velmora::coretest::polish;
    // Four families built from example ranges with Polish decimal commas. The R2 family gets its
    // fields directly.
    const VelmoraModel families[] = {
        computedModel(UfVaried, exampleRangeFields(UfVaried, polish()), polish()),
        computedModel(R2Varied, {"0,05", "0,5", "0,05", {}}, polish()),
        computedModel(UVaried, exampleRangeFields(UVaried, polish()), polish()),
        computedModel(FVaried, exampleRangeFields(FVaried, polish()), polish()),
    };
    // Outer and shown size in pixels of 15 twips: the frame takes 8 x 26.
    // The large sizes are maximised windows, where the peaks of the R2p family
    // crowd into one corner.
    const QSize sizes[] = {{320, 240}, {400, 260}, {266, 560}, {560, 250}, {1024, 768}, {1225, 870}, {1280, 1024},
                           {1920, 1080}};
    // Pixel sizes are converted to twips at 15 twips per pixel.
    constexpr double kTwips = 15;
    // The fixed sizes of the other tests, and the screen font as drawn.
    const std::pair<const char *, common::drawing::TextMeasure> measures[] = {
        {"fixed", fixedMeasure()},
        {"font", common::drawing::fontMeasure(common::drawing::FontSet::standard(), 96.0)},
    };
    // Every measure, family, kind and size is tried, and SCOPED_TRACE names the combination in any
    // failure.
    for (const auto &[measureName, measure] : measures) {
        for (const VelmoraModel &model : families) {
            for (int kind = 1; kind <= kChartKinds; ++kind) {
                for (const QSize &size : sizes) {
                    SCOPED_TRACE(QStringLiteral("%1, %2, kind %3, %4x%5")
                                     .arg(QLatin1String(measureName))
                                     .arg(model.ScenarioLabel)
                                     .arg(kind)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .toStdString());
                    // The shown area is the outer size less the 8 × 26 frame. For example, 320 ×
                    // 240 gives 312 × 214 pixels, which is 4680 × 3210 twips.
                    const QSizeF shown = QSizeF(size - QSize(8, 26)) * kTwips;
                    ChartWindowState state;
                    // The chart is drawn at the outer size, while its labels must fit the shown
                    // size passed last.
                    const Drawing &d = redrawChart(state, model, chartStyle(kind), QSizeF(size) * kTwips,
                                                   measure, polish(), shown);
                    const QRectF area(QPointF(0, 0), shown);
                    std::vector<std::pair<QString, QRectF>> scale, names, peaks;
                    for (const auto &label : d.labels) {
                        // Hidden or empty labels take no room, so they are skipped.
                        if (!label.visible || label.text.isEmpty())
                            continue;
                        const QRectF rect = labelRect(label, measure);
                        EXPECT_TRUE(area.contains(rect)) << qPrintable(label.id + QLatin1Char(' ') + label.text);
                        // Labels are grouped by id prefix: "Lbl" for scale labels, "LabMm" for
                        // peak labels, and everything else for curve names.
                        auto &group = label.id.startsWith(QStringLiteral("Lbl")) ? scale
                                      : label.id.startsWith(QStringLiteral("LabMm")) ? peaks
                                                                                     : names;
                        group.emplace_back(label.id + QLatin1Char(' ') + label.text, rect);
                    }
                    // No two rectangles within the scale group, or within the names group, may
                    // intersect.
                    for (const auto *group : {&scale, &names}) {
                        for (size_t i = 0; i < group->size(); ++i)
                            for (size_t j = i + 1; j < group->size(); ++j)
                                EXPECT_FALSE((*group)[i].second.intersects((*group)[j].second))
                                    << qPrintable((*group)[i].first + QStringLiteral(" / ") + (*group)[j].first);
                    }
                    // No curve name may touch a scale label either.
                    for (const auto &name : names)
                        for (const auto &other : scale)
                            EXPECT_FALSE(name.second.intersects(other.second))
                                << qPrintable(name.first + QStringLiteral(" / ") + other.first);
                    // A peak label may touch nothing at all, not even another peak. It skips only
                    // an entry whose id and text match its own.
                    for (size_t i = 0; i < peaks.size(); ++i) {
                        for (const auto *group : {&scale, &names, &peaks}) {
                            for (const auto &other : *group) {
                                if (other.first != peaks[i].first) {
                                    EXPECT_FALSE(peaks[i].second.intersects(other.second))
                                        << qPrintable(peaks[i].first + QStringLiteral(" / ") + other.first);
                                }
                            }
                        }
                    }
                    // Where there is room, no curve runs through a maximum-torque
                    // label either.
                    if (size.width() >= 1024) {
                        for (const auto &shape : d.shapes) {
                            const auto *l = std::get_if<Line>(&shape);
                            // Grid lines, axes and segments below the zero line (greater y than
                            // state.zeroY) are skipped. Only curve parts above zero count.
                            if (!l || l->colour == kGridColour || l->colour == kAxisColour || l->from.y() > state.zeroY)
                                continue;
                            for (const auto &peak : peaks) {
                                const QRectF &r = peak.second;
                                const QLineF segment(l->from, l->to);
                                // A segment goes through a label if either end lies inside the
                                // label or it crosses any of the label's four edges.
                                bool through = r.contains(l->from) || r.contains(l->to);
                                for (const QLineF &edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topLeft(), r.bottomLeft()),
                                                           QLineF(r.bottomLeft(), r.bottomRight()),
                                                           QLineF(r.topRight(), r.bottomRight())})
                                    through = through || segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
                                EXPECT_FALSE(through) << qPrintable(peak.first);
                            }
                        }
                    }
                    // The plot the readout reads keeps its place between the labels.
                    EXPECT_TRUE(area.contains(state.plot));
                }
            }
        }
    }
}
