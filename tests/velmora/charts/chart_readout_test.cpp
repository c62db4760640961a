// SPDX-License-Identifier: GPL-3.0-or-later
// The values under the pointer: read from the tables between the two drawn
// points around the pointer, in the chart's unit and the user's number
// format, only over the plot or a drawn point and only where a curve is drawn.
#include "velmora/charts/chart_readout.h"

#include "chart_fixture.h"
#include "velmora/velmora_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

using coretest::polish;

const QSizeF kOuter(15360, 9000);  // plot 768..14592 × 459..7803

QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// The pointer's x at `rpm` on the speed axis the redraw laid out.
double xAtSpeed(const ChartWindowState &state, double rpm)
{
    return state.plot.left() + state.plot.width() * rpm / state.axisSpeed;
}

// The value of curve k at `rpm`, straight between the points around it.
std::optional<double> between(const VelmoraModel &model, const Table &table, int k, double rpm)
{
    for (int j = kPoints - 1; j > 0; --j) {
        const double n0 = model.family.n[k][j];
        const double n1 = model.family.n[k][j - 1];
        if (n0 <= rpm && rpm <= n1) {
            EXPECT_LT(n0, rpm);  // truly between two points, not on one
            EXPECT_LT(rpm, n1);
            return table[k][j] + (table[k][j - 1] - table[k][j]) * (rpm - n0) / (n1 - n0);
        }
    }
    return std::nullopt;
}

// Where the drawing put point j of the curve drawn in `colour`: the curve's
// first line is its standstill point 199, line 199 - j ends at point j.
QPointF drawnPoint(const common::drawing::Drawing &drawing, QRgb colour, int j)
{
    const auto lines = chart_fixture::linesIn(drawing, colour);
    EXPECT_EQ(lines.size(), size_t(kPoints));
    return lines.at(size_t(kPoints - 1 - j)).to;
}

// Table `table` of curve k where the drawing shows it at x: between the two
// drawn points around x.
std::optional<double> drawnAt(const common::drawing::Drawing &drawing, const VelmoraModel &model, const Table &table,
                              int k, double x)
{
    for (int j = kPoints - 1; j > 0; --j) {
        const double x0 = drawnPoint(drawing, model.CurveColours[k], j).x();
        const double x1 = drawnPoint(drawing, model.CurveColours[k], j - 1).x();
        if (x0 < x && x < x1)
            return table[k][j] + (table[k][j - 1] - table[k][j]) * (x - x0) / (x1 - x0);
    }
    return std::nullopt;
}

// The number of a readout line "name = number unit" or "... unit; n = ...".
double numberIn(const QString &line, const QString &unit, const QLocale &locale)
{
    const QString value = line.section(QStringLiteral("; n = "), 0, 0).section(QStringLiteral(" = "), 1);
    EXPECT_TRUE(value.endsWith(unit)) << line.toStdString();
    bool ok = false;
    const double number = locale.toDouble(value.chopped(unit.size()), &ok);
    EXPECT_TRUE(ok) << line.toStdString();
    return number;
}

TEST(ChartReadout, ExampleFamilyReadsInterpolatedValuesInUnitAndLocale)
{
    struct Unit {
        int kind;
        const char *unit;
    } const units[] = {{1, " Nm"}, {2, " A"}, {3, " W"}, {4, " W"}, {5, " %"}, {6, ""}};
    struct Setting {
        QLocale locale;
        QString speed, lastCurve;
    } const settings[] = {
        {polish(), QStringLiteral("n = 987,6 obr/min"), QStringLiteral("380,0 V; 50,0 Hz")},
        {english(), QStringLiteral("n = 987.6 obr/min"), QStringLiteral("380.0 V; 50.0 Hz")},
    };
    for (const Setting &setting : settings) {
        SCOPED_TRACE(setting.locale.name().toStdString());
        // Five curves from 28.9 Hz (868 rpm) to 50 Hz (1500 rpm).
        const VelmoraModel model =
            coretest::computedModel(UfVaried, exampleRangeFields(UfVaried, setting.locale), setting.locale);
        ASSERT_EQ(model.CurveCount, 5);
        for (const Unit &u : units) {
            SCOPED_TRACE(u.kind);
            const ChartStyle &style = chartStyle(u.kind);
            ChartWindowState state;
            redrawChart(state, model, style, kOuter, chart_fixture::fixedMeasure(), setting.locale);
            const double rpm = 987.6;
            const auto readout =
                chartReadout(state, model, style, {xAtSpeed(state, rpm), 4000}, setting.locale);
            ASSERT_TRUE(readout);
            EXPECT_DOUBLE_EQ(readout->x, xAtSpeed(state, rpm));
            EXPECT_DOUBLE_EQ(readout->top, 0.05 * 9180);
            EXPECT_DOUBLE_EQ(readout->bottom, 0.85 * 9180);
            // The first curve ends at its synchronous speed of 868 rpm.
            ASSERT_EQ(readout->lines.size(), 5u);
            EXPECT_EQ(readout->lines[0].text, setting.speed);
            EXPECT_EQ(readout->lines[0].colour, kAxisColour);
            EXPECT_TRUE(readout->lines[4].text.startsWith(setting.lastCurve + QStringLiteral(" = ")))
                << readout->lines[4].text.toStdString();

            // Each curve reads where it is drawn. The lower frequencies step
            // by their own speed ratio, so they stand apart from the speed
            // axis and name the speed they are read at; the 50 Hz curve stands
            // on the axis.
            const Table &table = model.family.*style.ValueTable;
            const QString unit = QString::fromUtf8(u.unit);
            const double x = xAtSpeed(state, rpm);
            for (int k = 2; k <= 5; ++k) {
                const auto &line = readout->lines[size_t(k - 1)];
                SCOPED_TRACE(line.text.toStdString());
                EXPECT_EQ(line.colour, model.CurveColours[k]);
                const auto value = drawnAt(state.drawing, model, table, k, x);
                const auto speed = drawnAt(state.drawing, model, model.family.n, k, x);
                ASSERT_TRUE(value && speed);
                // Four significant figures.
                EXPECT_NEAR(numberIn(line.text, unit, setting.locale), *value, 5.1e-4 * std::fabs(*value));
                if (k == 5) {
                    EXPECT_FALSE(line.text.contains(QStringLiteral("; n = ")));
                    EXPECT_NEAR(*value, *between(model, table, 5, rpm), 1e-3 * std::fabs(*value));
                } else {
                    EXPECT_GT(*speed, rpm + 0.5);
                    EXPECT_TRUE(line.text.endsWith(QStringLiteral("; ") +
                                                   common::drawing::readoutText(QStringLiteral("n"), *speed,
                                                                                QStringLiteral("obr/min"),
                                                                                setting.locale)));
                }
            }
        }
    }
}

TEST(ChartReadout, EveryDrawnPointReadsBackItsOwnSpeedAndValue)
{
    // The U/f family: curve 1 at 28.9 Hz steps by a ratio of 0.578, and its
    // point 150 lies where the speed axis says 210.7 rpm though it belongs
    // to 213.8 rpm; its standstill point lies left of the value axis.
    const QLocale locale = polish();
    const VelmoraModel model = coretest::computedModel(UfVaried, exampleRangeFields(UfVaried, locale), locale);
    ASSERT_EQ(model.CurveCount, 5);
    for (const int kind : {int(ChartTorque), int(ChartInputPower)}) {
        SCOPED_TRACE(kind);
        const ChartStyle &style = chartStyle(kind);
        const Table &table = model.family.*style.ValueTable;
        ChartWindowState state;
        const auto &drawing = redrawChart(state, model, style, kOuter, chart_fixture::fixedMeasure(), locale);
        const QString unit = kind == ChartTorque ? QStringLiteral("Nm") : QStringLiteral("W");
        for (int k = 1; k <= 5; ++k) {
            for (const int j : {199, 150, 120, 40, 0}) {
                SCOPED_TRACE(testing::Message() << "curve " << k << ", point " << j);
                const QPointF at = drawnPoint(drawing, model.CurveColours[k], j);
                const auto readout = chartReadout(state, model, style, {at.x(), 4000}, locale);
                ASSERT_TRUE(readout);
                const QString name = model.CurveLabels[size_t(k - 1)].section(QLatin1Char('\r'), 0, 0).trimmed();
                const auto line = std::find_if(readout->lines.begin(), readout->lines.end(), [&](const auto &l) {
                    return l.colour == model.CurveColours[k] && l.text.startsWith(name);
                });
                ASSERT_NE(line, readout->lines.end());
                const QString value = common::drawing::readoutText(
                    line->text.section(QStringLiteral(" = "), 0, 0), table[k][j], unit, locale);
                const QString speed = common::drawing::readoutText(QStringLiteral("n"), model.family.n[k][j],
                                                                   QStringLiteral("obr/min"), locale);
                EXPECT_EQ(line->text, k < 5 ? value + QStringLiteral("; ") + speed : value);
                if (j == 199 && k < 5) {
                    EXPECT_LT(at.x(), state.plot.left());
                    EXPECT_NE(readout->lines.front().colour, kAxisColour);
                }
                if (k == 1 && j == 150) {
                    EXPECT_EQ(speed, QStringLiteral("n = 213,8 obr/min"));
                    EXPECT_EQ(readout->lines.front().text, QStringLiteral("n = 210,7 obr/min"));
                }
            }
        }
    }
}

TEST(ChartReadout, NothingOutsideThePlotNorBeforeTheFirstRedraw)
{
    const VelmoraModel model = chart_fixture::family(UVaried, {380}, [](int, int) { return 1.0f; });
    ChartWindowState state;
    EXPECT_FALSE(chartReadout(state, model, chartStyle(1), {5000, 4000}, polish()));
    redrawChart(state, model, chartStyle(1), kOuter, chart_fixture::fixedMeasure(), polish());
    const struct {
        QPointF at;
        bool inside;
    } cases[] = {
        {{767, 4000}, false},   {{14593, 4000}, false}, {{5000, 458}, false}, {{5000, 7804}, false},
        {{5000, 8500}, false},  {{768, 459}, true},     {{14592, 7803}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at.x());
        SCOPED_TRACE(c.at.y());
        EXPECT_EQ(chartReadout(state, model, chartStyle(1), c.at, polish()).has_value(), c.inside);
    }
}

TEST(ChartReadout, CurvesReadOnlyWhereTheyAreDrawn)
{
    // Current of curve 2 is positive from standstill only up to point 101;
    // curve 1 is positive everywhere.
    VelmoraModel model = chart_fixture::family(UVaried, {300, 380}, [](int k, int j) {
        return k == 2 && j <= 100 ? 0.0f : 10.0f + float(j) / 10.0f;
    });
    for (int k = 1; k <= 2; ++k)
        for (int j = 0; j < kPoints; ++j)
            model.family.n[k][j] = 1500.0f * (1.0f - float(j) / 199.0f);
    const ChartStyle &current = chartStyle(ChartCurrent);
    ChartWindowState state;
    redrawChart(state, model, current, kOuter, chart_fixture::fixedMeasure(), english());
    const auto linesAt = [&](double rpm, const ChartStyle &style) {
        const auto readout = chartReadout(state, model, style, {xAtSpeed(state, rpm), 4000}, english());
        return readout ? readout->lines.size() : 0u;
    };
    EXPECT_EQ(linesAt(300, current), 3u);
    // Point 101 is at 738.7 rpm, point 100 (0 A, where the curve ends) at 746.2.
    EXPECT_EQ(linesAt(738, current), 3u);
    EXPECT_EQ(linesAt(742, current), 2u);
    EXPECT_EQ(linesAt(1200, current), 2u);
    EXPECT_EQ(chartReadout(state, model, current, {xAtSpeed(state, 742), 4000}, english())->lines[1].text,
              QStringLiteral("c1 = 20.06 A"));  // point 100.56

    // Torque draws every curve throughout.
    redrawChart(state, model, chartStyle(ChartTorque), kOuter, chart_fixture::fixedMeasure(), english());
    EXPECT_EQ(linesAt(742, chartStyle(ChartTorque)), 3u);
    // An efficiency chart with nothing positive draws no curve: the speed alone.
    const VelmoraModel flat = chart_fixture::family(UVaried, {380}, [](int, int) { return 0.0f; });
    redrawChart(state, flat, chartStyle(ChartEfficiency), kOuter, chart_fixture::fixedMeasure(), english());
    const auto alone = chartReadout(state, flat, chartStyle(ChartEfficiency), {5000, 4000}, english());
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->lines.size(), 1u);
}

} // namespace
} // namespace velmora
