// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_common.h"

#include <cstring>

namespace dravik::chart {

void RowOfValue::placeAll(int &y, const float *values, int *rows, int count) const
{
    constexpr int lanes = 4;
    // Below 2^22 adding 1.5 * 2^23 leaves no fraction, halves rounded to
    // even as the constant is even, and the subtraction is exact: the row of
    // a position as roundHalfEven gives it. A lane beyond that, not a
    // number, or with a range of zero sends the block back one value at a
    // time.
    constexpr float whole = 12582912.0f, within = 4194304.0f;
    const ValueScale &s = m_scale;
    const float origin = s.origin, factor = s.factor, shift = s.shift;
    const Floats span = {s.span, s.span, s.span, s.span}, range = {s.range, s.range, s.range, s.range};
    const Floats spanBelow = {s.spanBelow, s.spanBelow, s.spanBelow, s.spanBelow};
    const Floats rangeBelow = {s.rangeBelow, s.rangeBelow, s.rangeBelow, s.rangeBelow};
    Ints outside = {};
    int k = 0;
    for (; k + lanes <= count; k += lanes) {
        Floats v;
        std::memcpy(&v, values + k, sizeof v);
        // at()'s own steps, each lane with the span and range of its side of zero.
        const Ints below = v < 0;
        const Floats at = origin - pick(below, spanBelow, span) * (factor * v) / pick(below, rangeBelow, range) - shift;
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
    for (; k < count; ++k) {
        place(y, values[k]);
        rows[k] = y;
    }
}

} // namespace dravik::chart
