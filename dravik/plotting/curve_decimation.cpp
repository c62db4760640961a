// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/curve_decimation.h"

#include <cmath>

namespace dravik::chart {

void VerticalGather::closeInto()
{
    if (!m_open)
        return;
    m_open = false;
    m_closed = true;
    m_closedPiece = m_joined ? CurvePiece{m_x, m_lo, m_x, m_hi, m_colour} : CurvePiece{m_x, m_y0, m_x, m_y1, m_colour};
}

std::optional<CurvePiece> VerticalGather::close()
{
    closeInto();
    return handOver();
}

void VerticalGather::forgetPointUnless(QRgb colour)
{
    // Once another colour may have covered the point, drawing it again is
    // not nothing.
    if (m_hasPoint && colour != m_point.colour)
        m_hasPoint = false;
}

bool VerticalGather::startVertical(float x, float y0, float y1, QRgb colour)
{
    const float lo = std::min(y0, y1), hi = std::max(y0, y1);
    closeInto();
    forgetPointUnless(colour);
    // Only a line of finite ends can be measured against the next piece.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(x))
        return false;
    m_open = true;
    m_x = x;
    m_lo = lo;
    m_hi = hi;
    m_y0 = y0;
    m_y1 = y1;
    m_joined = false;
    m_colour = colour;
    return true;
}

bool VerticalGather::other(float x0, float y0, float x1, float y1, QRgb colour)
{
    // A point in the gathered line's colour may be kept before it: lines of
    // one colour paint the same pixels in any order. Any other piece is kept
    // after the line, as it came: another colour is laid over it, and a
    // curve moving on keeps its pieces in the order of their x.
    const bool point = x0 == x1 && y0 == y1;
    if (m_open && (colour != m_colour || !point))
        closeInto();
    forgetPointUnless(colour);
    if (point) {
        // A piece of no length paints a pixel of its own, which the same
        // piece again adds nothing to.
        const CurvePiece point{x0, y0, x1, y1, colour};
        if (m_hasPoint && point == m_point)
            return true;
        m_hasPoint = true;
        m_point = point;
    }
    return false;
}

} // namespace dravik::chart
