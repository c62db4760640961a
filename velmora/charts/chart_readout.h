// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values under the pointer on a chart window: the speed the pointer
// stands at, read off the speed axis the last redraw laid out, and the value
// of every curve drawn there, taken from the family's tables by linear
// interpolation in speed between the two points around it.
#include "common/drawing/readout.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/chart_style.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QPointF>
#include <optional>

namespace velmora {

// What the pointer at `twips` (client coordinates) reads on the chart that
// `state` holds, last redrawn from `model` in `style`: nullopt outside the plot,
// otherwise the speed, then one line per curve drawn at that speed, in the
// curve's colour and the chart's unit, numbers in `locale`.
std::optional<common::drawing::Readout> chartReadout(const ChartWindowState &state, const VelmoraModel &model,
                                                     const ChartStyle &style, QPointF twips,
                                                     const QLocale &locale);

} // namespace velmora
