// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/axis_mapping.h"

#include <cmath>

namespace dravik {

double RecordAxis::x(int record) const
{
    // Doing the sum in float repeats the chart's own arithmetic, so each position rounds to the
    // same twip as the drawn point.
    if (singlePrecision)
        return double(float(x0) + float(record) * float(dx));
    return x0 + record * dx;
}

std::optional<double> TimeScale::x(double t) const
{
    // The negated test also rejects a NaN step; a run with one record has a step of 0 and no time
    // scale.
    if (!(step > 0))
        return std::nullopt;
    // The records are evenly spaced from record 3, so a time of t3 + 2·step lies at x0 + 5·dx.
    const double at = x0 + dx * (3 + (t - t3) / step);
    if (!std::isfinite(at))
        return std::nullopt;
    return at;
}

std::optional<double> AxisMapping::Placed::at(double value) const
{
    // The value is first turned into drawn units, so 1.5 kW × 1000 gives 1500 before scaling.
    const auto position = scale.at(float(value * perShown));
    if (!position || !std::isfinite(*position))
        return std::nullopt;
    return double(*position);
}

std::optional<double> AxisMapping::x(double t) const
{
    return m_time ? m_time->x(t) : std::nullopt;
}

std::optional<double> AxisMapping::x(Quantity quantity, double value) const
{
    if (!m_across || m_across->quantity != quantity)
        return std::nullopt;
    return m_across->at(value);
}

std::optional<double> AxisMapping::y(Quantity quantity, double value) const
{
    // addCurve keeps one entry per quantity, so the first match is the only one.
    for (const Placed &p : m_curves)
        if (p.quantity == quantity)
            return p.at(value);
    return std::nullopt;
}

std::optional<double> AxisMapping::recordX(int record, int run) const
{
    if (run < 0 || size_t(run) >= m_runs.size() || !(m_runs[size_t(run)].dx > 0))
        return std::nullopt;
    const double at = m_runs[size_t(run)].x(record);
    if (!std::isfinite(at))
        return std::nullopt;
    return at;
}

void AxisMapping::setRun(int run, const RecordAxis &axis)
{
    if (run < 0)
        return;
    // Gap entries get a default dx of 0, which recordX refuses until a run is set there.
    if (m_runs.size() <= size_t(run))
        m_runs.resize(size_t(run) + 1);
    m_runs[size_t(run)] = axis;
}

void AxisMapping::setAcross(Quantity quantity, const ValueScale &scale, double perShown)
{
    m_across = Placed{quantity, scale, perShown};
}

void AxisMapping::addCurve(Quantity quantity, const ValueScale &scale, double perShown)
{
    // Replacing an entry in place keeps the curve's order and one entry per quantity.
    for (Placed &p : m_curves) {
        if (p.quantity == quantity) {
            p = Placed{quantity, scale, perShown};
            return;
        }
    }
    m_curves.push_back(Placed{quantity, scale, perShown});
}

} // namespace dravik
