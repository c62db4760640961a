// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/curve_decimation.h"

#include "common/drawing/renderer.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <tuple>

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

namespace {

// Where the painter parts two device columns for a vertical line: at whole
// pixels (a line at x lies in column floor(x), 0) or half-way (round(x),
// 0.5); none when it does neither. Asked of the painter once, with the pen
// and mapping the curves are painted with.
std::optional<double> columnParting()
{
    static const std::optional<double> parting = []() -> std::optional<double> {
        const auto columnOf = [](double x) {
            QImage probe(8, 8, QImage::Format_RGB32);
            probe.fill(0xff000000);
            {
                QPainter painter(&probe);
                painter.setRenderHint(QPainter::Antialiasing, false);
                const common::drawing::Line line{QPointF(x, 1), QPointF(x, 6), 0xffffffff};
                painter.setPen(common::drawing::linePen(line));
                common::drawing::paintLine(painter, line, 1.0);
            }
            int lit = -1;
            for (int c = 0; c < probe.width(); ++c)
                if (probe.pixel(c, 3) != 0xff000000)
                    lit = lit == -1 ? c : -2;
            return lit;
        };
        const int quarter = columnOf(3.25), threeQuarters = columnOf(3.75);
        if (quarter == 3 && threeQuarters == 3)
            return 0.0;
        if (quarter == 3 && threeQuarters == 4)
            return 0.5;
        return std::nullopt;
    }();
    return parting;
}

} // namespace

void joinVerticalsPerDeviceColumn(std::vector<common::drawing::Line> &lines, double deviceScale)
{
    const std::optional<double> parting = columnParting();
    if (!parting || !(deviceScale > 0) || !std::isfinite(deviceScale))
        return;
    constexpr double kGuard = 1.0 / 16;  // well beyond the painter's 1/64 pixel steps
    struct Vertical {
        qint64 column;
        QRgb colour;
        double lo, hi;
        size_t line;  // where it stood, for a line joined with nothing
    };
    std::vector<Vertical> verticals;
    std::vector<common::drawing::Line> others;
    for (size_t i = 0; i < lines.size(); ++i) {
        const common::drawing::Line &line = lines[i];
        const double x = line.from.x(), y0 = line.from.y(), y1 = line.to.y();
        // A line of no length paints a pixel of its own, not always in its column.
        if (x == line.to.x() && y0 != y1 && line.widthPx == 1 && line.dash == common::drawing::Dash::Solid && std::isfinite(x)
            && std::isfinite(y0) && std::isfinite(y1)) {
            // Shifted so that the columns part at its whole values.
            const double device = x * deviceScale + *parting;
            const double fraction = device - std::floor(device);
            if (std::fabs(device) < 1e9 && fraction >= kGuard && fraction <= 1 - kGuard) {
                verticals.push_back({qint64(std::floor(device)), line.colour, std::min(y0, y1), std::max(y0, y1), i});
                continue;
            }
        }
        others.push_back(line);
    }
    std::sort(verticals.begin(), verticals.end(), [](const Vertical &a, const Vertical &b) {
        return std::tie(a.column, a.colour, a.lo) < std::tie(b.column, b.colour, b.lo);
    });
    for (size_t i = 0; i < verticals.size();) {
        const Vertical &first = verticals[i];
        double hi = first.hi;
        size_t j = i + 1;
        // Overlapping or touching spans in one column paint their union.
        for (; j < verticals.size() && verticals[j].column == first.column && verticals[j].colour == first.colour
               && verticals[j].lo <= hi;
             ++j)
            hi = std::max(hi, verticals[j].hi);
        const common::drawing::Line &line = lines[first.line];
        if (j == i + 1)
            others.push_back(line);  // joined with nothing: as it came
        else
            others.push_back(common::drawing::Line{QPointF(line.from.x(), first.lo), QPointF(line.from.x(), hi), first.colour});
        i = j;
    }
    lines = std::move(others);
}

} // namespace dravik::chart
