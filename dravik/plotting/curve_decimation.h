// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first step of a curve's pieces on their way to the kept lines. A long
// run lays hundreds of records on one twip of the time axis: their pieces
// stand on one x, one on top of the next. Overlapping vertical pieces in one
// colour paint exactly the pixels of the one line from their lowest to their
// highest point, so they are gathered into that line here, at the cost of a
// few comparisons a piece, before anything is stored or looked up.
#include "common/drawing/drawing.h"

#include <QRgb>

#include <algorithm>
#include <optional>
#include <vector>

namespace dravik::chart {

// A piece of curve in twips.
struct CurvePiece {
    float x0, y0, x1, y1;
    QRgb colour;
    bool operator==(const CurvePiece &) const = default;
};

class VerticalGather {
public:
    // Takes the piece (x0, y0)-(x1, y1) in `colour`. True when nothing more
    // is to be done with it: it joined the vertical line being gathered,
    // began a new one, or repeats the latest piece of no length. A false
    // piece is the caller's to keep as it is. Either way a line closed by
    // this piece waits in handOver() and must be kept first.
    bool absorb(float x0, float y0, float x1, float y1, QRgb colour)
    {
        if (x0 == x1 && y0 != y1) {
            const float lo = std::min(y0, y1), hi = std::max(y0, y1);
            if (m_open && x0 == m_x && colour == m_colour && lo <= m_hi && hi >= m_lo) {
                m_lo = std::min(m_lo, lo);
                m_hi = std::max(m_hi, hi);
                m_joined = true;
                return true;
            }
            return startVertical(x0, y0, y1, colour);
        }
        // A curve standing still: the same point again adds nothing.
        if (x0 == x1 && y0 == y1 && m_hasPoint && x0 == m_point.x0 && y0 == m_point.y0 && colour == m_point.colour)
            return true;
        return other(x0, y0, x1, y1, colour);
    }
    // The line closed by the latest absorb(), once.
    std::optional<CurvePiece> handOver()
    {
        if (!m_closed)
            return std::nullopt;
        m_closed = false;
        return m_closedPiece;
    }
    // Closes the line being gathered: the end of the curve, or a point from
    // which the order of what is kept matters. Its piece, when there is one.
    std::optional<CurvePiece> close();

private:
    bool startVertical(float x, float y0, float y1, QRgb colour);
    bool other(float x0, float y0, float x1, float y1, QRgb colour);
    void closeInto();
    void forgetPointUnless(QRgb colour);

    // The vertical line being gathered.
    bool m_open = false;
    float m_x = 0, m_lo = 0, m_hi = 0;
    QRgb m_colour = 0;
    // A line of one piece is handed on as it came, ends in their order;
    // one joined from several runs from its lowest to its highest point.
    bool m_joined = false;
    float m_y0 = 0, m_y1 = 0;
    // A line closed and not yet handed over.
    bool m_closed = false;
    CurvePiece m_closedPiece{};
    // The latest piece of no length let through, while no other colour came.
    bool m_hasPoint = false;
    CurvePiece m_point{};
};

// Lines about to be painted at `deviceScale` device pixels per twip, as one
// picture of pixels: solid one-pixel vertical lines of one colour that fall
// in the same device column and overlap become one line, which paints the
// pixels they paint. Thousands of records to a pixel column otherwise paint
// the same band of pixels over and over. The order of the lines is not kept,
// so it is for lines that do not cover each other in other colours. A line
// whose column the painter might choose either way (its x next to where the
// columns part) is left alone.
void joinVerticalsPerDeviceColumn(std::vector<common::drawing::Line> &lines, double deviceScale);

} // namespace dravik::chart
