// SPDX-License-Identifier: GPL-3.0-or-later
// The row a value is drawn on, worked out four values at a time: the same
// row as the scale and the rounding give it, value by value, whatever the
// direction of the scale and whatever the values, a position half-way
// between two rows included.
#include "dravik/plotting/chart_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using dravik::ValueScale;
using dravik::chart::RowOfValue;

TEST(RowOfValue, EveryValueLandsWhereTheScaleAndTheRoundingPutIt)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Scale {
        const char *name;
        ValueScale scale;
    } scales[] = {
        {"time functions, both signs", ValueScale::uniform(8100, 6930, 37.5f, 1, 105)},
        {"field current magnified", ValueScale::uniform(15390, 14175, 311.7f, 100, 105)},
        {"negative span: upwards to the right", ValueScale::uniform(1843, -25300, 157.1f)},
        {"negative range", ValueScale::uniform(8100, 6930, -37.5f, 1, 105)},
        {"rows finer than the values' steps", ValueScale::uniform(8100, 6930, 1e-4f)},
        {"every value on one row", ValueScale::uniform(8100, 1e-3f, 1e6f)},
        {"positions beyond the whole numbers", ValueScale::uniform(8100, 3e9f, 1.0f)},
        {"range of zero: nothing placed", ValueScale::uniform(8100, 6930, 0)},
        {"own span below zero", ValueScale{1843, 25300, 310.0f, 4000, -95.0f, 1, 0}},
        {"nothing placed below zero", ValueScale{1843, 25300, 310.0f, 4000, 0, 1, 0}},
    };
    std::mt19937 random(11);
    std::normal_distribution<float> step(0, 0.002f);
    std::uniform_real_distribution<float> anywhere(-60, 60);
    // Slow drifts many values to a row, jumps, and what is not a number.
    std::vector<float> values;
    float v = -3;
    for (int k = 0; k < 200000; ++k) {
        v += step(random) + (k < 100000 ? 0.0001f : -0.0001f);
        values.push_back(k % 5000 == 0 ? anywhere(random) : v);
    }
    for (const float special : {nan, inf, -inf, 0.0f, -0.0f, 3e38f, -3e38f, 1e-42f, 12.5f, nan, 12.5f})
        values.push_back(special);
    for (const Scale &s : scales) {
        RowOfValue rows(s.scale);
        int expected = 123, y = 123;
        std::vector<int> expectedRows;
        size_t wrong = 0;
        for (size_t k = 0; k < values.size(); ++k) {
            if (const auto at = s.scale.at(values[k]))
                dravik::chart::assignRounded(expected, *at);
            expectedRows.push_back(expected);
            rows.place(y, values[k]);
            if (y != expected && wrong++ == 0)
                ADD_FAILURE() << s.name << ": value " << values[k] << " (number " << k << ") on row " << y
                              << " instead of " << expected;
        }
        EXPECT_EQ(wrong, 0u) << s.name;

        // The same values a block at a time, in blocks of every length
        // modulo four, a block with what is not a number among them included.
        std::vector<int> blockRows(values.size());
        int carried = 123;
        for (size_t k = 0, length = 2045; k < values.size(); k += length, length = length % 7 + 2041) {
            const int count = int(std::min(length, values.size() - k));
            rows.placeAll(carried, values.data() + k, blockRows.data() + k, count);
            ASSERT_EQ(carried, blockRows[k + size_t(count) - 1]) << s.name;
        }
        for (size_t k = 0; k < values.size(); ++k)
            ASSERT_EQ(blockRows[k], expectedRows[k]) << s.name << ": value " << values[k] << " (number " << k << ")";
    }
}
