// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points measured on a real motor laid over a computed characteristic: a
// marker at each measured speed and value, placed through the mapping the
// chart drew its curves with, and a legend line naming the file. The file's
// columns are those of the spreadsheet export: n and the characteristic's own.
#include "common/drawing/drawing.h"
#include "common/drawing/markers.h"
#include "common/drawing/readout.h"
#include "common/records/measured_points.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/print_chart.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace velmora {

// The export's name of the column of `table`: "M", "I1", "P1", "P2", "Eta" or "CosFi".
QString measuredColumn(Table CharacteristicFamily::*table);

// What a chart of kind 1..6 needs of a measurement file: n and its own column.
common::records::MeasuredNeed measuredNeed(int kind);

// The legend labels' id: "Pomiary(0)".
inline const QString kMeasuredLegendId = QStringLiteral("Pomiary");

// Lays the `column` of `points` over a chart laid out by `mapping`, for a
// picture of `twipsPerPixel` twips per device pixel. With no points the
// legend of an earlier overlay is hidden.
void layMeasuredPoints(common::drawing::Drawing &drawing, const ChartMapping &mapping,
                       const common::records::MeasuredPoints *points, const QString &column, double twipsPerPixel,
                       const common::drawing::TextMeasure &measure,
                       QRgb colour = common::drawing::kMeasuredColour);

// Lays the points over a printout of kind `kind` made for `setup`: in the
// paper's colour, markers as large as on screen.
void layMeasuredPoints(PrintedChart &page, int kind, const common::records::MeasuredPoints *points,
                       const PrintSetup &setup);

// The readout's line for the measured point nearest `twips` on the picture
// (within `reach` twips): its speed and value, in the marker colour.
std::optional<common::drawing::ReadoutLine> nearestMeasured(const ChartMapping &mapping,
                                                            const common::records::MeasuredPoints &points,
                                                            const QString &column, const QString &unit,
                                                            QPointF twips, double reach, const QLocale &locale);

} // namespace velmora
