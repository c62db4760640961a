// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the chart window and the printout compute alike: the full scale of a
// table, the speed texts under the speed axis and the horizontal stretch of a
// curve. Quantities the drawings hold in single precision are floats here.
#include "common/text/blanks.h"
#include "velmora/charts/chart_style.h"
#include "velmora/model/velmora_model.h"

#include <QString>
#include <optional>

namespace velmora {

// The dialogs and the printout trim their texts of blanks only.
using common::text::trimBlanks;

// Ymax over curves 1..curveCount, points 0..199. NaN never wins a comparison,
// so it does not affect the scale; an infinity does.
float fullScale(const Table &table, int curveCount, velmora::ScaleRule rule);

// The speed at fraction q of the synchronous speed `syncSpeed` [rad/s], in rpm.
double speedRpm(float syncSpeed, double q);

// The same as a whole number; nullopt when it does not fit a 32-bit integer.
std::optional<QString> speedText(float syncSpeed, double q);

// How much of the speed axis curve k spans: lower frequencies end at their own,
// lower synchronous speed.
float speedRatio(const ComputedFamily &model, int curve);

// The point of curve k that carries its label on screen.
int curveLabelPoint(int scenarioKind, int curve);

// Both drawings count their loops in 16-bit integers; a bound that does not
// convert skips the loop, and a step that is not positive would never end it.
// Wider counters are allowed where a window may outgrow the 16-bit range.
template <typename Int, typename Body>
void countingLoop(std::optional<Int> from, std::optional<Int> to, std::optional<Int> step, Body body)
{
    if (!from || !to || !step || *step <= 0)
        return;
    for (long long v = *from; v <= *to; v += *step)
        body(static_cast<double>(v));
}

// A coordinate a line or a label position can take; anything else makes the
// statement that uses it fail.
inline bool usable(double v) { return v > -2147483648.0 && v < 2147483647.0; }

} // namespace velmora
