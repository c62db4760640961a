// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_readout.h"

#include "velmora/charts/measured_overlay.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

// The speed axis is labelled in rpm; a user reads it as "obr/min".
const QString kSpeedUnit = QStringLiteral("obr/min");

// A curve label of two lines ("380,0 V" over "50,0 Hz") on one line.
QString oneLine(const QString &label)
{
    QString text = label;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList parts;
    for (const QString &part : text.split(QLatin1Char('\n'))) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            parts << trimmed;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

// "{Nm}" on the chart, "Nm" after a number.
QString readoutUnit(const ChartStyle &style)
{
    QString unit = style.UnitText;
    unit.remove(QLatin1Char('{'));
    unit.remove(QLatin1Char('}'));
    return unit.trimmed();
}

std::optional<common::drawing::Readout> chartReadoutWithMeasured(const ChartWindowState &state,
                                                                 const ComputedFamily &model, const ChartStyle &style,
                                                                 QPointF twips, const QLocale &locale)
{
    auto readout = chartReadout(state, model, style, twips, locale);
    if (readout && state.measured) {
        if (auto line = nearestMeasured(state, *state.measured, measuredColumn(style.ValueTable), readoutUnit(style),
                                        twips, std::numeric_limits<double>::infinity(), locale))
            readout->lines.push_back(*line);
    }
    return readout;
}

std::optional<common::drawing::Readout> chartReadout(const ChartMapping &mapping, const ComputedFamily &model,
                                                     const ChartStyle &style, QPointF twips,
                                                     const QLocale &locale)
{
    using common::drawing::interpolateAt;
    using common::drawing::readoutText;
    const QRectF &plot = mapping.plot;
    if (plot.isEmpty() || twips.y() < plot.top() || twips.y() > plot.bottom())
        return std::nullopt;
    const double x = twips.x();
    // Half a twip either way: the single-precision steps of a curve drawn on
    // the speed axis end a hair beyond its ends.
    constexpr double kHalfTwip = 0.5;
    const bool overAxis = x >= plot.left() - kHalfTwip && x <= plot.right() + kHalfTwip;

    common::drawing::Readout readout;
    readout.x = x;
    readout.top = plot.top();
    readout.bottom = plot.bottom();

    // The speed axis gives a speed only between its ends.
    const double axisSpeed = std::clamp((x - plot.left()) / plot.width(), 0.0, 1.0) * mapping.axisSpeed;
    if (overAxis)
        readout.lines.push_back({readoutText(QStringLiteral("n"), axisSpeed, kSpeedUnit, locale), kAxisColour});
    // What half a twip is worth on the speed axis: a curve whose own speed at
    // x is farther from the axis's is drawn on speed steps of its own.
    const double sameSpeed = kHalfTwip * std::fabs(mapping.axisSpeed) / plot.width();

    const Table &table = model.family.*style.ValueTable;
    const QString unit = readoutUnit(style);
    const int N = std::clamp<int>(model.CurveCount, 0, kMaxCurves);
    std::vector<QPointF> values, speeds;
    values.reserve(kPoints);
    speeds.reserve(kPoints);
    for (int k = 1; k <= N; ++k) {
        // Point 199 is standstill, drawn leftmost: x grows as j falls.
        values.clear();
        speeds.clear();
        const auto &pointX = mapping.pointX[size_t(k)];
        for (int j = kPoints - 1; j >= mapping.drawnFrom[size_t(k)]; --j) {
            values.emplace_back(pointX[size_t(j)], table[k][j]);
            speeds.emplace_back(pointX[size_t(j)], model.family.n[k][j]);
        }
        const auto value = interpolateAt(values, x);
        const auto speed = interpolateAt(speeds, x);
        if (!value || !std::isfinite(*value) || !speed || !std::isfinite(*speed))
            continue;
        QString text = readoutText(oneLine(model.CurveLabels[static_cast<size_t>(k - 1)]), *value, unit, locale);
        // A curve read at another speed than the axis gives says which.
        if (!overAxis || !(std::fabs(*speed - axisSpeed) <= sameSpeed))
            text += QStringLiteral("; ") + readoutText(QStringLiteral("n"), *speed, kSpeedUnit, locale);
        readout.lines.push_back({text, model.CurveColours[k]});
    }
    if (readout.lines.empty())
        return std::nullopt;
    return readout;
}

} // namespace velmora
