// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values under the pointer on a chart window, read through the positions
// the last redraw drew each curve's points at: the speed the speed axis gives
// there, and of every curve drawn there its value and, where that curve's own
// speed at the pointer differs from the axis's, its speed, both taken from
// the family's tables by linear interpolation between the two drawn points
// around the pointer.
#include "common/drawing/readout.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/chart_style.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QPointF>
#include <optional>

namespace velmora {

// What the pointer at `twips` (client coordinates) reads on the chart laid
// out by `mapping`, last redrawn from `model` in `style`: nullopt above or
// below the plot, left or right of both the plot and every drawn point,
// otherwise the axis's speed (over the plot), then one line per curve drawn at
// that x, in the curve's colour and the chart's unit, numbers in `locale`.
std::optional<common::drawing::Readout> chartReadout(const ChartMapping &mapping, const ComputedFamily &model,
                                                     const ChartStyle &style, QPointF twips,
                                                     const QLocale &locale);

// The unit the readout writes after a value of `style`'s chart: "Nm" for "{Nm}".
QString readoutUnit(const ChartStyle &style);

// chartReadout with, as its last line, the point of `state.measured` nearest
// the pointer (see nearestMeasured); the same as chartReadout without points.
std::optional<common::drawing::Readout> chartReadoutWithMeasured(const ChartWindowState &state,
                                                                 const ComputedFamily &model, const ChartStyle &style,
                                                                 QPointF twips, const QLocale &locale);

} // namespace velmora
