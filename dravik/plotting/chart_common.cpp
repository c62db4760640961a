// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_common.h"

#include <cstring>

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

void RowOfValue::placeAll(int &y, const float *values, int *rows, int count) const
{
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int __attribute__((vector_size(16)));
    constexpr int lanes = 4;
    const ValueScale &s = m_scale;
    int k = 0;
    if (s.span == s.spanBelow && s.range == s.rangeBelow && s.range != 0) {
        // Below 2^22 adding 1.5 * 2^23 leaves no fraction, halves rounded to
        // even as the constant is even, and the subtraction is exact: the
        // row of a position as roundHalfEven gives it. A lane beyond that,
        // or not a number, sends the values back one at a time.
        constexpr float whole = 12582912.0f, within = 4194304.0f;
        const float origin = s.origin, span = s.span, factor = s.factor, range = s.range, shift = s.shift;
        Ints outside = {};
        for (; k + lanes <= count; k += lanes) {
            Floats v;
            std::memcpy(&v, values + k, sizeof v);
            const Floats at = origin - span * (factor * v) / range - shift;
            const Floats row = (at + whole) - whole;
            outside |= !(at < within && at > -within);
            const Ints r = __builtin_convertvector(row, Ints);
            std::memcpy(rows + k, &r, sizeof r);
        }
        bool clear = true;
        for (int lane = 0; lane < lanes; ++lane)
            clear = clear && outside[lane] == 0;
        if (!clear)
            k = 0;
        else if (k > 0)
            y = rows[k - 1];
    }
    for (; k < count; ++k) {
        place(y, values[k]);
        rows[k] = y;
    }
}

void RowOfValue::placeExactly(int &y, float v) const
{
    if (const auto at = m_scale.at(v))
        assignRounded(y, *at);
}

} // namespace dravik::chart
