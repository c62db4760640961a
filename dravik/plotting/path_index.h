// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nearest piece of a drawn path to a point, without walking the whole
// path: the pieces (each drawn point to the next, the last point alone) are
// sorted once into a uniform grid of square cells over the path, every piece
// into every cell it passes through. A search looks at the pointer's cell,
// then at the rings of cells around it, and stops once no piece outside the
// rings seen can come as near as the nearest found. It gives the piece a walk
// over the whole path gives, the first in path order among equally near ones.
#include <QPointF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace dravik {

// A drawn point of a path in the torque-speed plane and its record.
struct PathPoint {
    float x = 0, y = 0;
    int record = 0;
};

// Where `point` lies from piece `i` of `path`: the squared distance to its
// nearest point, and how far along the piece that is (0..1).
struct PieceDistance {
    size_t piece = 0;
    double along = 0;
    double squared = 0;
};
PieceDistance pieceDistance(const std::vector<PathPoint> &path, size_t i, double px, double py);

class PathIndex {
public:
    PathIndex() = default;
    // Sorts the pieces of `path`; the path must stay as it is while searched.
    explicit PathIndex(const std::vector<PathPoint> &path);

    // The nearest piece of the path the index was made of; nullopt for an
    // empty path or a point that is not a number.
    std::optional<PieceDistance> nearest(const std::vector<PathPoint> &path, QPointF point) const;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

private:
    int column(double x) const;
    int row(double y) const;
    template <class Visit> void forEachCell(const std::vector<PathPoint> &path, size_t piece, Visit visit) const;

    double m_left = 0, m_top = 0;  // twips: the corner of cell (0, 0)
    double m_side = 1;             // twips
    double m_slack = 0;            // twips a piece is widened by, for rounding
    int m_columns = 0, m_rows = 0;
    // Cell c holds the pieces m_pieces[m_first[c] .. m_first[c + 1]), in path order.
    std::vector<uint32_t> m_first;
    std::vector<uint32_t> m_pieces;
};

} // namespace dravik
