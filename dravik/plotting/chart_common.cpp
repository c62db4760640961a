// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_common.h"

namespace dravik::chart {

RowOfValue::RowOfValue(const ValueScale &scale) : m_scale(scale)
{
    m_monotonic = scale.span == scale.spanBelow && scale.range == scale.rangeBelow && std::isfinite(scale.origin)
                  && std::isfinite(scale.span) && std::isfinite(scale.range) && std::isfinite(scale.factor)
                  && std::isfinite(scale.shift);
}

bool RowOfValue::lands(float v, int row) const
{
    const auto at = m_scale.at(v);
    if (!at)
        return false;
    const auto rounded = common::text::roundToInt32(*at);
    return rounded && *rounded == row;
}

void RowOfValue::widen(float v)
{
    m_low = std::min(m_low, v);
    m_high = std::max(m_high, v);
    if (m_reached)
        return;
    m_reached = true;
    // The values whose exact position lies half a twip from the row's
    // middle, drawn in by a margin far beyond the error of single precision.
    // Each is taken only once seen to land on the row, so the interval never
    // holds a value that lands elsewhere.
    const double perValue = double(m_scale.span) * double(m_scale.factor) / double(m_scale.range);
    if (!(perValue != 0) || !std::isfinite(perValue))
        return;
    const double middle = (double(m_scale.origin) - double(m_scale.shift) - double(m_row)) / perValue;
    const double reach = 0.45 / std::fabs(perValue);
    for (const double end : {middle - reach, middle + reach}) {
        const float candidate = common::text::toSingle(end);
        if (lands(candidate, m_row)) {
            m_low = std::min(m_low, candidate);
            m_high = std::max(m_high, candidate);
        }
    }
}

} // namespace dravik::chart
