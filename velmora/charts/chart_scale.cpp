// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_scale.h"

#include "common/text/rounding.h"

#include <algorithm>
#include <cmath>

namespace velmora {

// Only curves 1..min(curveCount, kMaxCurves) are scanned, so a count of 0 or less gives a scale of
// 0, and row 0 of the table is never read. Under PositiveOnly, `!(v > 0)` skips zero, negatives
// and NaN alike, so a table with nothing positive also scales to 0.
float fullScale(const Table &table, int curveCount, velmora::ScaleRule rule)
{
    float ymax = 0.0f;
    const int last = std::min(curveCount, kMaxCurves);
    for (int k = 1; k <= last; ++k) {
        for (float v : table[k]) {
            if (rule == ScaleRule::PositiveOnly && !(v > 0.0f))
                continue;
            const float magnitude = std::fabs(v);
            if (magnitude > ymax)
                ymax = magnitude;
        }
    }
    return ymax;
}

double speedRpm(float syncSpeed, double q)
{
    // Converts rad/s to rpm by multiplying by 60 and dividing by 2π; for example 157.08 rad/s at q
    // = 0.25 gives about 375 rpm.
    return static_cast<double>(syncSpeed) * q * 60.0 / (2.0 * 3.1415926536);
}

std::optional<QString> speedText(float syncSpeed, double q)
{
    const auto whole = common::text::roundToInt32(speedRpm(syncSpeed, q));
    if (!whole)
        return std::nullopt;
    return QString::number(*whole);
}

float speedRatio(const ComputedFamily &model, int curve)
{
    // Only frequency-varied families stretch their curves: each curve's family value is divided by
    // that of the last curve, so the last curve spans the whole axis and a 25 Hz curve against a
    // 50 Hz last one gets 0.5.
    if (model.Scenario == FVaried || model.Scenario == UfVaried) {
        const int last = std::clamp<int>(model.CurveCount, 0, kMaxCurves);
        return model.FamilyValues[curve] / model.FamilyValues[last];
    }
    return 1.0f;
}

int curveLabelPoint(int scenarioKind, int curve)
{
    // For example, curve 3 carries its label at point 110 when U is varied and at point 30
    // otherwise.
    return scenarioKind == UVaried ? 80 + 10 * curve : 10 * curve;
}

} // namespace velmora
