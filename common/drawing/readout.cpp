// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drawing/readout.h"

#include <algorithm>
#include <cmath>

namespace common::drawing {

std::optional<double> interpolateAt(const std::vector<QPointF> &points, double x)
{
    if (points.empty() || !std::isfinite(x) || x < points.front().x() || x > points.back().x())
        return std::nullopt;
    // The first point beyond x; the one before it is at or left of x.
    const auto after = std::upper_bound(points.begin(), points.end(), x,
                                        [](double value, const QPointF &p) { return value < p.x(); });
    const QPointF &a = *(after - 1);
    if (after == points.end() || a.x() == x)
        return a.y();
    const QPointF &b = *after;
    return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
}

QString readoutText(const QString &name, double value, const QString &unit, const QLocale &locale)
{
    int decimals = 0;
    if (value != 0 && std::isfinite(value)) {
        const int magnitude = int(std::floor(std::log10(std::fabs(value))));
        decimals = std::clamp(3 - magnitude, 0, 4);
    }
    // A value that rounds to nothing is a plain 0, never "-0,0000".
    const bool zero = std::round(value * std::pow(10.0, decimals)) == 0;
    const QString number = locale.toString(zero ? 0.0 : value, 'f', zero ? 0 : decimals);
    QString text = name + QStringLiteral(" = ") + number;
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

} // namespace common::drawing
