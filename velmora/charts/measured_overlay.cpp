// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/measured_overlay.h"

#include "velmora/charts/chart_style.h"

#include "common/drawing/renderer.h"

#include <cmath>
#include <limits>

namespace velmora {

// Each member pointer is compared with the known tables; the torque table and any table not listed
// here both map to "M".
QString measuredColumn(Table CharacteristicFamily::*table)
{
    using F = CharacteristicFamily;
    if (table == &F::I1)
        return QStringLiteral("I1");
    if (table == &F::P1)
        return QStringLiteral("P1");
    if (table == &F::P2)
        return QStringLiteral("P2");
    if (table == &F::Eta)
        return QStringLiteral("Eta");
    if (table == &F::CosFi)
        return QStringLiteral("CosFi");
    return QStringLiteral("M");
}

common::records::MeasuredNeed measuredNeed(int kind)
{
    // The speed column "n" is always requested together with the kind's own column. That column is
    // chosen through chartStyle, so an out-of-range kind asks for "M".
    return {{QStringLiteral("n")}, {measuredColumn(chartStyle(kind).ValueTable)}};
}

void layMeasuredPoints(common::drawing::Drawing &drawing, const ChartMapping &mapping,
                       const common::records::MeasuredPoints *points, const QString &column, double twipsPerPixel,
                       const common::drawing::TextMeasure &measure, QRgb colour)
{
    using namespace common::drawing;
    const std::vector<float> *speeds = points ? points->column(QStringLiteral("n")) : nullptr;
    const std::vector<float> *values = points ? points->column(column) : nullptr;
    // Null points, a missing column or a plot not laid out yet all lead here: the legend is set
    // with no entries, which hides one left by an earlier overlay, and no markers are added.
    if (!speeds || !values || mapping.plot.isEmpty()) {
        setMarkerLegend(drawing, kMeasuredLegendId, {}, mapping.plot, measure, twipsPerPixel, colour);
        return;
    }
    MarkerLayer layer(mapping.plot, twipsPerPixel, colour);
    // The i-th speed is paired with the i-th value and placed through speedX and valueY, the same
    // mapping the curves were drawn with, so a marker stands where a curve of that speed and value
    // would pass.
    for (size_t i = 0; i < speeds->size(); ++i)
        layer.add(mapping.speedX((*speeds)[i]), mapping.valueY((*values)[i]), MarkerShape::Cross);
    layer.drawInto(drawing);
    setMarkerLegend(drawing, kMeasuredLegendId,
                    {{MarkerShape::Cross, QStringLiteral("Pomiary: %1").arg(points->fileName)}}, mapping.plot,
                    measure, twipsPerPixel, colour);
}

void layMeasuredPoints(PrintedChart &page, int kind, const common::records::MeasuredPoints *points,
                       const PrintSetup &setup)
{
    // The column comes from the printed kind, not the screen style. Markers use kPrintMarkerCell
    // as their twips per pixel, text is measured with the setup's fonts at its dpi, and the colour
    // is the printout's.
    layMeasuredPoints(page.drawing, page.mapping, points, measuredColumn(printKind(kind).ValueTable), kPrintMarkerCell,
                      common::drawing::fontMeasure(setup.fonts, setup.dpi), kPrintMeasuredColour);
}

std::optional<common::drawing::ReadoutLine> nearestMeasured(const ChartMapping &mapping,
                                                            const common::records::MeasuredPoints &points,
                                                            const QString &column, const QString &unit,
                                                            QPointF twips, double reach, const QLocale &locale)
{
    const std::vector<float> *speeds = points.column(QStringLiteral("n"));
    const std::vector<float> *values = points.column(column);
    if (!speeds || !values || mapping.plot.isEmpty())
        return std::nullopt;
    // Squared distances are compared, so no square root is needed. Starting at reach² admits only
    // points within reach, border included; for example, dx = 30 and dy = 40 give 2500, which a
    // reach of 50 just accepts. An infinite reach accepts any point.
    double best = reach * reach;
    std::optional<size_t> found;
    for (size_t i = 0; i < speeds->size(); ++i) {
        const double dx = mapping.speedX((*speeds)[i]) - twips.x();
        const double dy = double(mapping.valueY((*values)[i])) - twips.y();
        const double distance = dx * dx + dy * dy;
        // Using `<=` means that of two equally near points the later one in the file is reported.
        if (distance <= best) {
            best = distance;
            found = i;
        }
    }
    if (!found)
        return std::nullopt;
    using common::drawing::readoutText;
    // The line gives the point's speed in obr/min, then its value under the column's own name with
    // the chart's unit, in the locale's number format.
    return common::drawing::ReadoutLine{
        QStringLiteral("Pomiar: ") + readoutText(QStringLiteral("n"), (*speeds)[*found], QStringLiteral("obr/min"), locale)
            + QStringLiteral("; ") + readoutText(column, (*values)[*found], unit, locale),
        common::drawing::kMeasuredColour};
}

} // namespace velmora
