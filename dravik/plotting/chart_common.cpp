// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_common.h"

namespace dravik::chart {

RowOfValue::RowOfValue(const ValueScale &scale) : m_scale(scale)
{
    const bool oneMapping = scale.span == scale.spanBelow && scale.range == scale.rangeBelow;
    const bool near = std::fabs(scale.origin) <= kNear && std::fabs(scale.shift) <= kNear;
    if (!oneMapping || !near || scale.range == 0 || !std::isfinite(scale.span) || !std::isfinite(scale.range)
        || !std::isfinite(scale.factor))
        return;
    m_base = double(scale.origin) - double(scale.shift);
    m_perValue = double(scale.span) * double(scale.factor) / double(scale.range);
}

void RowOfValue::placeExactly(int &y, float v) const
{
    if (const auto at = m_scale.at(v))
        assignRounded(y, *at);
}

} // namespace dravik::chart
