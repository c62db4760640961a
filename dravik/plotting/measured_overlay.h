// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points measured on a real drive (an oscillogram, a recorded or exported
// run) laid over a chart of a run: markers placed through the scene's axis
// mapping, one shape per quantity, and a legend line per quantity naming the
// file. The file's columns are those of the run's CSV conversion: t and the
// record's fields over time (time functions; the power chart computes its
// powers from t, u, ia, Te and omega as it does from a record), omega and Te
// for the torque-speed paths.
#include "common/drawing/markers.h"
#include "common/drawing/readout.h"
#include "common/records/measured_points.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/plot_selection.h"

#include <QLocale>
#include <optional>

namespace dravik {

// What a chart of `kind` showing `curves` (the time functions) needs of a
// measurement file; nullopt for a chart that takes no measured points
// (the starting resistor powers).
std::optional<common::records::MeasuredNeed> measuredNeed(qint16 kind, const CurveFlags &curves);

// The legend labels' id: "Pomiary(0)", ...
inline const QString kMeasuredLegendId = QStringLiteral("Pomiary");

// Lays `points` over the chart of `kind` drawn into `drawing` through
// `mapping` (the chart's scene), for a picture of `twipsPerPixel` twips per
// device pixel. With no points the legend of an earlier overlay is hidden.
void layMeasuredPoints(common::drawing::Drawing &drawing, const AxisMapping &mapping, qint16 kind,
                       const common::records::MeasuredPoints *points, double twipsPerPixel,
                       const common::drawing::TextMeasure &measure);

// The readout's line for the measured point nearest `twips` (within `reach`
// twips) on the chart of `kind` laid out by `mapping`, in the marker colour.
std::optional<common::drawing::ReadoutLine> nearestMeasured(const AxisMapping &mapping, qint16 kind,
                                                            const common::records::MeasuredPoints &points,
                                                            QPointF twips, double reach, const QLocale &locale);

} // namespace dravik
