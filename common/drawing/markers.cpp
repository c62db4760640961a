// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drawing/markers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace common::drawing {

namespace {

// A marker's strokes in device pixels from its centre.
struct Stroke {
    // Offsets in −2..2 device pixels, so each marker spans five pixels.
    int x1, y1, x2, y2;
};

// Indexed by the enum's value, so the table must list one entry per shape in the enum's order.
const std::vector<Stroke> &strokes(MarkerShape shape)
{
    static const std::array<std::vector<Stroke>, kMarkerShapes> all = {{
        {{-2, -2, 2, 2}, {-2, 2, 2, -2}},                                     // Cross
        {{-2, 0, 2, 0}, {0, -2, 0, 2}},                                       // Plus
        {{-2, -2, 2, -2}, {2, -2, 2, 2}, {2, 2, -2, 2}, {-2, 2, -2, -2}},     // Square
        {{0, -2, 2, 0}, {2, 0, 0, 2}, {0, 2, -2, 0}, {-2, 0, 0, -2}},         // Diamond
        {{0, -2, 2, 2}, {2, 2, -2, 2}, {-2, 2, 0, -2}},                       // Triangle
        {{-1, -2, 1, -2}, {1, -2, 2, -1}, {2, -1, 2, 1}, {2, 1, 1, 2},        // Ring
         {1, 2, -1, 2}, {-1, 2, -2, 1}, {-2, 1, -2, -1}, {-2, -1, -1, -2}},
        {{-2, -2, 2, 2}, {-2, 2, 2, -2}, {-2, 0, 2, 0}, {0, -2, 0, 2}},       // Star
    }};
    return all[size_t(shape)];
}

// No bigger bit field of marked cells than this; a picture so large that its
// plot has more pixels is marked in cells of several pixels.
constexpr int64_t kMostCells = int64_t(1) << 24;

// Each pixel offset is multiplied by `cell` twips, so a marker is five cells across.
void drawStrokes(Drawing &drawing, QPointF centre, MarkerShape shape, double cell, QRgb colour)
{
    for (const Stroke &s : strokes(shape))
        drawing.line(QPointF(centre.x() + s.x1 * cell, centre.y() + s.y1 * cell),
                     QPointF(centre.x() + s.x2 * cell, centre.y() + s.y2 * cell), colour);
}

} // namespace

// A width per pixel that is not positive or not finite falls back to 15 twips (96 dots per inch).
MarkerLayer::MarkerLayer(const QRectF &plot, double twipsPerPixel, QRgb colour)
    : m_cell(twipsPerPixel > 0 && std::isfinite(twipsPerPixel) ? twipsPerPixel : 15.0), m_colour(colour)
{
    // An invalid or non-finite plot leaves m_marked empty; add then ignores every point and
    // nothing is drawn.
    if (!plot.isValid() || !std::isfinite(plot.width()) || !std::isfinite(plot.height()))
        return;
    // Half a pixel beyond the edges: a curve worked out in single precision
    // starts a hair off the axis it is drawn from.
    m_plot = plot.adjusted(-m_cell / 2, -m_cell / 2, m_cell / 2, m_cell / 2);
    const auto extent = [&] {
        // Counts pixels inclusively from the one holding the left edge to the one holding the
        // right. Example: cell 15 and plot 0..30 widened to −7.5..37.5: pixel −1 to pixel 2, four
        // columns.
        m_columns = pixel(m_plot.right()) - pixel(m_plot.left()) + 1;
        m_rows = pixel(m_plot.bottom()) - pixel(m_plot.top()) + 1;
    };
    extent();
    // Each doubling halves both counts. Example: 8000 × 6000 = 48M cells is too many; 4000 × 3000
    // = 12M is at most 2^24.
    while (m_columns * m_rows > kMostCells) {
        m_cell *= 2;
        extent();
    }
    // One bit per cell per shape, rounded up to whole 64-bit words.
    m_marked.assign(size_t((m_columns * m_rows * kMarkerShapes + 63) / 64), 0);
}

int64_t MarkerLayer::pixel(double twips) const { return int64_t(std::floor(twips / m_cell)); }

void MarkerLayer::add(double x, double y, MarkerShape shape)
{
    // Written as a negation so that NaN, for which every comparison is false, is rejected too.
    if (m_marked.empty() || !(x >= m_plot.left() && x <= m_plot.right() && y >= m_plot.top() && y <= m_plot.bottom()))
        return;
    const int64_t column = pixel(x) - pixel(m_plot.left());
    const int64_t row = pixel(y) - pixel(m_plot.top());
    // Keeps floor rounding at the widened edges from indexing outside the grid.
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    // Each cell has kMarkerShapes bits, one per shape, so different shapes can share a cell.
    const auto bit = size_t((row * m_columns + column) * kMarkerShapes + int(shape));
    uint64_t &word = m_marked[bit / 64];
    const uint64_t mask = uint64_t(1) << (bit % 64);
    // A second point of the same shape in an already marked cell adds nothing.
    if (word & mask)
        return;
    word |= mask;
    m_markers.push_back({int32_t(column), int32_t(row), shape});
}

void MarkerLayer::drawInto(Drawing &drawing) const
{
    if (m_markers.empty())
        return;
    const int64_t left = pixel(m_plot.left());
    const int64_t top = pixel(m_plot.top());
    if (m_markers.size() <= kMostVectorMarkers) {
        // Lines are painted without smoothing, and one whose ends lie a
        // quarter into pixels paints those pixels, free of rounding either way.
        for (const Marker &m : m_markers)
            drawStrokes(drawing,
                        QPointF((double(left + m.column) + 0.25) * m_cell, (double(top + m.row) + 0.25) * m_cell),
                        m.shape, m_cell, m_colour);
        return;
    }
    // One image pixel per cell; an image that could not be made leaves the drawing without
    // markers.
    QImage image(int(m_columns), int(m_rows), QImage::Format_Mono);
    if (image.isNull())
        return;
    // Index 0 is transparent and 1 is the marker colour; fill(0) clears the bits the new image
    // holds.
    image.setColorTable({qRgba(0, 0, 0, 0), m_colour});
    image.fill(0);
    for (const Marker &m : m_markers) {
        for (const Stroke &s : strokes(m.shape)) {
            // Steps along the longer axis, with integer division placing the pixels between.
            // Example: stroke (0,−2)→(2,2) gives 4 steps, x offsets 0,0,1,1,2 and y offsets −2..2.
            const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
            for (int i = 0; i <= steps; ++i) {
                const int x = m.column + s.x1 + (steps ? i * (s.x2 - s.x1) / steps : 0);
                const int y = m.row + s.y1 + (steps ? i * (s.y2 - s.y1) / steps : 0);
                // Strokes of markers near the edge are clipped to the image.
                if (x >= 0 && y >= 0 && x < m_columns && y < m_rows)
                    image.setPixel(x, y, 1);
            }
        }
    }
    // The raster covers exactly the cell grid, in twips.
    drawing.shapes.push_back(Raster{
        QRectF(double(left) * m_cell, double(top) * m_cell, double(m_columns) * m_cell, double(m_rows) * m_cell),
        image});
}

void setMarkerLegend(Drawing &drawing, const QString &idPrefix, const std::vector<MarkerLegendLine> &lines,
                     const QRectF &plot, const TextMeasure &measure, double twipsPerPixel, QRgb colour)
{
    // Every label of the prefix is hidden first and only those for the given lines are shown
    // again, so labels past them stay hidden.
    const QString start = idPrefix + QLatin1Char('(');
    for (Label &label : drawing.labels) {
        if (label.id.startsWith(start))
            label.visible = false;
    }
    const double cell = twipsPerPixel > 0 ? twipsPerPixel : 15.0;
    // The first line starts four pixels below the plot's top.
    double top = plot.top() + 4 * cell;
    for (size_t i = 0; i < lines.size(); ++i) {
        Label &label = drawing.label(start + QString::number(i) + QLatin1Char(')'));
        label.text = lines[i].text;
        label.colour = colour;
        label.opaque = true;
        label.background = drawing.background;
        label.role = FontRole::Normal;
        const QSizeF size = measure(label.text, label.role);
        label.pos = QPointF(plot.right() - 4 * cell - size.width(), top);
        label.visible = true;
        // The marker centre sits five pixels left of the text; its strokes reach two pixels,
        // leaving a three-pixel gap. It is centred on the line's height.
        drawStrokes(drawing, QPointF(label.pos.x() - 5 * cell, top + size.height() / 2), lines[i].shape, cell, colour);
        // Lines are stacked by each text's own measured height.
        top += size.height();
    }
}

} // namespace common::drawing
