// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_readout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

// The speed axis is labelled in rpm; a user reads it as "obr/min".
const QString kSpeedUnit = QStringLiteral("obr/min");

// "{Nm}" on the chart, "Nm" after a number.
QString unitOf(const ChartStyle &style)
{
    QString unit = style.UnitText;
    unit.remove(QLatin1Char('{'));
    unit.remove(QLatin1Char('}'));
    return unit.trimmed();
}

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

std::optional<common::drawing::Readout> chartReadout(const ChartWindowState &state, const VelmoraModel &model,
                                                     const ChartStyle &style, QPointF twips,
                                                     const QLocale &locale)
{
    const QRectF &plot = state.plot;
    if (plot.isEmpty() || twips.x() < plot.left() || twips.x() > plot.right() || twips.y() < plot.top() ||
        twips.y() > plot.bottom())
        return std::nullopt;

    common::drawing::Readout readout;
    readout.x = twips.x();
    readout.top = plot.top();
    readout.bottom = plot.bottom();

    const double speed = (twips.x() - plot.left()) / plot.width() * state.axisSpeed;
    readout.lines.push_back(
        {common::drawing::readoutText(QStringLiteral("n"), speed, kSpeedUnit, locale), kAxisColour});

    const Table &table = model.family.*style.ValueTable;
    const QString unit = unitOf(style);
    const int N = std::clamp<int>(model.CurveCount, 0, kMaxCurves);
    std::vector<QPointF> points;
    points.reserve(kPoints);
    for (int k = 1; k <= N; ++k) {
        // Point 199 is standstill: the points run up in speed as j falls.
        points.clear();
        for (int j = kPoints - 1; j >= state.drawnFrom[k]; --j)
            points.emplace_back(model.family.n[k][j], table[k][j]);
        const auto value = common::drawing::interpolateAt(points, speed);
        if (!value || !std::isfinite(*value))
            continue;
        const QString name = oneLine(model.CurveLabels[static_cast<size_t>(k - 1)]);
        readout.lines.push_back({common::drawing::readoutText(name, *value, unit, locale), model.CurveColours[k]});
    }
    return readout;
}

} // namespace velmora
