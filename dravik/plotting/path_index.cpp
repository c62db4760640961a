// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/path_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dravik {

namespace {
// About four pieces to a cell, and never more cells than a small search can
// afford to pass over when the pointer is far from the path.
constexpr size_t kPiecesPerCell = 4;
constexpr size_t kMostCells = size_t(1) << 16;
} // namespace

PieceDistance pieceDistance(const std::vector<PathPoint> &path, size_t i, double px, double py)
{
    const PathPoint &a = path[i];
    const PathPoint &b = path[std::min(i + 1, path.size() - 1)];
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    double f = 0;
    if (length2 > 0)
        f = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0);
    const double ex = a.x + f * dx - px, ey = a.y + f * dy - py;
    return {i, f, ex * ex + ey * ey};
}

PathIndex::PathIndex(const std::vector<PathPoint> &path)
{
    if (path.empty())
        return;
    double left = path.front().x, right = left, top = path.front().y, bottom = top;
    for (const PathPoint &p : path) {
        left = std::min(left, double(p.x));
        right = std::max(right, double(p.x));
        top = std::min(top, double(p.y));
        bottom = std::max(bottom, double(p.y));
    }
    const double width = right - left, height = bottom - top;
    const double cells = double(std::clamp(path.size() / kPiecesPerCell, size_t(1), kMostCells));
    double side = width > 0 && height > 0 ? std::sqrt(width * height / cells) : std::max(width, height) / cells;
    if (!(side > 0) || !std::isfinite(side))
        side = 1;
    // A long thin path gets more cells along than the area asks for: as many
    // as the cap allows.
    while ((std::floor(width / side) + 1) * (std::floor(height / side) + 1) > double(kMostCells))
        side *= 1.25;
    m_left = left;
    m_top = top;
    m_side = side;
    m_slack = 1e-6 * (1 + std::max({std::abs(left), std::abs(right), std::abs(top), std::abs(bottom)}));
    m_columns = int(std::floor(width / side)) + 1;
    m_rows = int(std::floor(height / side)) + 1;

    // Counted first, then filled: each cell's pieces lie together, in path order.
    const size_t cellCount = size_t(m_columns) * size_t(m_rows);
    m_first.assign(cellCount + 1, 0);
    for (size_t i = 0; i < path.size(); ++i)
        forEachCell(path, i, [&](size_t cell) { ++m_first[cell + 1]; });
    for (size_t c = 0; c < cellCount; ++c)
        m_first[c + 1] += m_first[c];
    m_pieces.resize(m_first.back());
    std::vector<uint32_t> next(m_first.begin(), m_first.end() - 1);
    for (size_t i = 0; i < path.size(); ++i)
        forEachCell(path, i, [&](size_t cell) { m_pieces[next[cell]++] = uint32_t(i); });
}

int PathIndex::column(double x) const
{
    return int(std::clamp(std::floor((x - m_left) / m_side), 0.0, double(m_columns - 1)));
}

int PathIndex::row(double y) const
{
    return int(std::clamp(std::floor((y - m_top) / m_side), 0.0, double(m_rows - 1)));
}

template <class Visit>
void PathIndex::forEachCell(const std::vector<PathPoint> &path, size_t piece, Visit visit) const
{
    // Row by row, the cells the piece crosses within that row's band, the
    // piece widened by the slack all round.
    const PathPoint &a = path[piece];
    const PathPoint &b = path[std::min(piece + 1, path.size() - 1)];
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const int firstRow = row(std::min(ay, by) - m_slack), lastRow = row(std::max(ay, by) + m_slack);
    for (int r = firstRow; r <= lastRow; ++r) {
        double from = std::min(ax, bx), to = std::max(ax, bx);
        if (ay != by) {
            const double bandTop = m_top + r * m_side - m_slack, bandBottom = m_top + (r + 1) * m_side + m_slack;
            double t0 = (bandTop - ay) / (by - ay), t1 = (bandBottom - ay) / (by - ay);
            if (t0 > t1)
                std::swap(t0, t1);
            t0 = std::clamp(t0, 0.0, 1.0);
            t1 = std::clamp(t1, 0.0, 1.0);
            const double x0 = ax + t0 * (bx - ax), x1 = ax + t1 * (bx - ax);
            from = std::min(x0, x1);
            to = std::max(x0, x1);
        }
        const int lastColumn = column(to + m_slack);
        for (int c = column(from - m_slack); c <= lastColumn; ++c)
            visit(size_t(r) * size_t(m_columns) + size_t(c));
    }
}

std::optional<PieceDistance> PathIndex::nearest(const std::vector<PathPoint> &path, QPointF point) const
{
    const double px = point.x(), py = point.y();
    if (path.empty() || m_columns == 0 || !std::isfinite(px) || !std::isfinite(py))
        return std::nullopt;
    PieceDistance best;
    best.squared = std::numeric_limits<double>::infinity();
    const auto look = [&](int c, int r) {
        const size_t cell = size_t(r) * size_t(m_columns) + size_t(c);
        for (uint32_t k = m_first[cell]; k < m_first[cell + 1]; ++k) {
            const PieceDistance d = pieceDistance(path, m_pieces[k], px, py);
            // The first in path order among equally near pieces, as a walk finds.
            if (d.squared < best.squared || (d.squared == best.squared && d.piece < best.piece))
                best = d;
        }
    };
    const int cx = column(px), cy = row(py);
    for (int k = 0;; ++k) {
        if (k == 0) {
            look(cx, cy);
        } else {
            const int c0 = std::max(0, cx - k), c1 = std::min(m_columns - 1, cx + k);
            if (cy - k >= 0)
                for (int c = c0; c <= c1; ++c)
                    look(c, cy - k);
            if (cy + k < m_rows)
                for (int c = c0; c <= c1; ++c)
                    look(c, cy + k);
            const int r0 = std::max(0, cy - k + 1), r1 = std::min(m_rows - 1, cy + k - 1);
            if (cx - k >= 0)
                for (int r = r0; r <= r1; ++r)
                    look(cx - k, r);
            if (cx + k < m_columns)
                for (int r = r0; r <= r1; ++r)
                    look(cx + k, r);
        }
        // A piece not seen yet lies wholly beyond one of the square's sides
        // that has cells behind it; the nearest of those sides bounds how
        // near such a piece can come.
        double reach = std::numeric_limits<double>::infinity();
        if (cx - k > 0)
            reach = std::min(reach, px - (m_left + (cx - k) * m_side));
        if (cx + k < m_columns - 1)
            reach = std::min(reach, m_left + (cx + k + 1) * m_side - px);
        if (cy - k > 0)
            reach = std::min(reach, py - (m_top + (cy - k) * m_side));
        if (cy + k < m_rows - 1)
            reach = std::min(reach, m_top + (cy + k + 1) * m_side - py);
        if (std::isinf(reach))
            break;  // every cell seen
        reach -= m_slack;
        if (reach > 0 && reach * reach > best.squared * (1 + 1e-9))
            break;
    }
    return best;
}

} // namespace dravik
