// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one drawing procedure of the six chart windows. A chart window keeps a
// ChartWindowState for its whole life and runs redrawChart on every size
// change; the Drawing it gets back is its persistent image, painted as it is on
// every exposure. Labels live in the state across redraws: one that a redraw
// does not place (a curve that ends early, a torque peak that moved next to
// standstill) stays where an earlier redraw put it.
#include "common/drawing/drawing.h"
#include "common/records/measured_points.h"
#include "velmora/charts/chart_style.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace velmora {

constexpr QRgb kChartBackground = qRgb(0, 0, 0);
constexpr QRgb kAxisColour = qRgb(155, 255, 100);
constexpr QRgb kGridColour = qRgb(128, 128, 128);

// How the last redraw laid the family on the picture: the plot between the
// axes (twips; empty before the first redraw), the speed at the right end of
// the speed axis [rpm], and for each curve k where each of its points was
// drawn. The curves of a frequency family step by their own speed ratio from
// one step left of the value axis, so each curve has its own x of a speed;
// whatever is read off or laid over the chart goes through these positions.
struct ChartMapping {
    ChartMapping();

    QRectF plot;
    double axisSpeed = 0;
    // Curve k was drawn through its points drawnFrom[k]..199 (kPoints when
    // nothing of it was drawn); point j lies at x = pointX[k][j].
    std::array<int16_t, kMaxCurves + 1> drawnFrom;
    std::array<std::array<float, kPoints>, kMaxCurves + 1> pointX{};
    // A value v lies at y = valueY(v): the speed axis for 0, the top edge for
    // the full scale.
    double zeroY = 0;
    double valueSpan = 0;
    float fullScale = 0;

    float valueY(float v) const
    {
        return static_cast<float>(zeroY - valueSpan * static_cast<double>(v) / fullScale);
    }
    // A speed n [rpm] lies at x = speedX(n) on the speed axis: its left end
    // for standstill, its right end for axisSpeed.
    double speedX(double n) const { return plot.left() + plot.width() * n / axisSpeed; }
};

struct ChartWindowState : ChartMapping {
    ChartWindowState();

    // Shapes of the last redraw, and the labels Lbl(0..11), LabelL(1..10),
    // LabMm(1..10) in that order, all hidden until a redraw shows them.
    common::drawing::Drawing drawing;
    // Torque window: the point of the largest |M| of curve k; -10 until found.
    std::array<int16_t, kMaxCurves + 1> PeakIndex;

    // Points measured on the motor, laid over the curves on every redraw;
    // none when null. Markers are kept one per device pixel of a picture of
    // twipsPerDevicePixel twips per pixel (15 at 96 dpi).
    std::shared_ptr<const common::records::MeasuredPoints> measured;
    double twipsPerDevicePixel = 15;

    common::drawing::Label &Lbl(int i) { return drawing.labels[static_cast<size_t>(i)]; }
    common::drawing::Label &LabelL(int k) { return drawing.labels[static_cast<size_t>(11 + k)]; }
    common::drawing::Label &LabMm(int k) { return drawing.labels[static_cast<size_t>(21 + k)]; }
};

// Redraws the chart of `style` for a window whose outer size (frame and title
// bar included) is `outerSize` twips and which shows `visibleSize` twips of
// the drawing from its top-left corner (empty: the outer size). Labels are
// measured with `measure`; numbers are written with the separators of
// `locale`. Statements whose numbers fail (NaN, infinities, positions out of
// range) are skipped one by one, so no table content can stop a redraw.
//
// The layout's fractions of the outer size hold wherever they leave every
// scale label, unit line and maximum-torque label whole in the visible area;
// in a window too small for that (tiled, or made small by hand) the plot
// moves in from the edge that would cut a label, just so far as the label
// needs, and value labels too crowded to stand apart are thinned to every
// other one. Curve and maximum-torque labels never leave the visible area;
// one that would cover a scale label or another curve or maximum-torque label
// moves to the nearest free place. A maximum-torque label that cannot stand
// above its peak apart from the other labels and clear of the other curves
// (a crowded family, its peaks close together) is stacked with the others
// like it in a column just left of the curves, highest peak first.
const common::drawing::Drawing &redrawChart(ChartWindowState &state, const ComputedFamily &model,
                                            const ChartStyle &style, QSizeF outerSize,
                                            const common::drawing::TextMeasure &measure,
                                            const QLocale &locale, QSizeF visibleSize = QSizeF());

// The text of value label Lbl(5 + i), i = 0..6, without the unit line;
// nullopt when the number cannot be written (an infinite full scale).
std::optional<QString> valueLabelText(const ChartStyle &style, float ymax, int i, const QLocale &locale);

// A chart window closes on a press on the drawing and ignores presses on its
// labels: common::drawing::labelAt tells them apart.
using common::drawing::labelAt;
using common::drawing::labelRect;

} // namespace velmora
