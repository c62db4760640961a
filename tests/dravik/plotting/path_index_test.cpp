// SPDX-License-Identifier: GPL-3.0-or-later
// The grid search of a path against a walk over every piece: the same piece,
// the same place on it, the earlier piece where two are equally near.
#include "dravik/plotting/chart_readout.h"
#include "dravik/plotting/path_index.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace dravik {
namespace {

// The first of the nearest pieces, walking the whole path.
PieceDistance walk(const std::vector<PathPoint> &path, QPointF point)
{
    PieceDistance best;
    best.squared = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < path.size(); ++i) {
        const PieceDistance d = pieceDistance(path, i, point.x(), point.y());
        if (d.squared < best.squared)
            best = d;
    }
    return best;
}

struct PathCase {
    unsigned seed;
    size_t points;
    int step;     // the largest move between drawn points, twips
    int jumpEvery; // a long jump across the plot now and then; 0: none
};

// Whole-twip paths, as drawn: they cross and retrace themselves, so many
// pointers lie equally near two or more pieces; the pointers are whole and
// half twips, inside the path's extent and well outside it.
TEST(PathIndex, FindsThePieceAWalkFinds)
{
    const PathCase cases[] = {
        {1, 1, 5, 0},       {2, 2, 5, 0},       {3, 7, 1, 0},      {4, 300, 2, 0},
        {5, 5000, 3, 0},    {6, 5000, 40, 97},  {7, 20000, 1, 0},  {8, 20000, 300, 0},
        {9, 3000, 0, 0},  // every point on one twip after the first: a line of length zero
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int> move(-c.step, c.step);
        std::uniform_int_distribution<int> anywhere(0, 2000);
        std::vector<PathPoint> path;
        int x = 1000, y = 700;
        for (size_t k = 0; k < c.points; ++k) {
            if (c.jumpEvery > 0 && k % size_t(c.jumpEvery) == 0) {
                x = anywhere(random);
                y = anywhere(random) / 2;
            } else {
                x += move(random);
                y += move(random);
            }
            path.push_back(PathPoint{float(x), float(y), int(k) + 3});
        }
        const PathIndex index(path);
        std::uniform_int_distribution<int> pointer(-3000, 5000);
        for (int k = 0; k < 250; ++k) {
            // Near the path for most pointers, anywhere for the rest.
            const PathPoint &near = path[size_t(random()) % path.size()];
            const QPointF at = k % 4 ? QPointF(near.x + move(random) + 0.5 * (k % 3), near.y + move(random))
                                     : QPointF(pointer(random) / 2.0, pointer(random) / 2.0);
            const PieceDistance expected = walk(path, at);
            const auto found = index.nearest(path, at);
            ASSERT_TRUE(found);
            ASSERT_EQ(found->piece, expected.piece) << at.x() << ", " << at.y();
            EXPECT_EQ(found->along, expected.along);
            EXPECT_EQ(found->squared, expected.squared);
        }
    }
}

TEST(PathIndex, NothingToFindOnAnEmptyPathOrAtNoNumber)
{
    const std::vector<PathPoint> none;
    EXPECT_FALSE(PathIndex(none).nearest(none, QPointF(1, 1)));
    const std::vector<PathPoint> two{{0, 0, 3}, {10, 0, 4}};
    EXPECT_FALSE(PathIndex(two).nearest(two, QPointF(std::nan(""), 1)));
}

} // namespace
} // namespace dravik
