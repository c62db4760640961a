// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of a family's curves, as the chart windows, the readout, the
// printout's legend and the CLI write them. A value is written in "###,#0.0";
// when two curves of the family would then read alike (R2 from 0.05 to 0.5 by
// 0.05 gives "0.1" twice) every value of that quantity gets as many decimals
// as set them apart, up to four.
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QString>
#include <vector>

namespace velmora {

inline constexpr int kMaxLabelDecimals = 4;

// The fewest decimals (1..4) at which no two of `values` read alike; 4 when
// even four leave two alike.
int labelDecimals(const std::vector<float> &values, const QLocale &locale);

// A curve value with `decimals` decimals, thousands grouped.
QString curveValueText(float value, int decimals, const QLocale &locale);

struct CurveLabel {
    QString chart;  // beside the curve and in the readout; U/f on two lines
    QString print;  // in the printout's legend, on one line
};

// The label of curve c (1..CurveCount) of the model's scenario, from
// FamilyValues (and the U/f ratio); empty texts without a scenario.
CurveLabel curveLabel(const VelmoraModel &model, int c, const QLocale &locale);

} // namespace velmora
