// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tells the six characteristics apart: the chart window's ChartStyle, the
// printed kind of FrmDrukuj, and the captions the chooser and the print dialog
// offer. Kinds are numbered as ChartKind (1 torque .. 6 power factor).
#include "common/text/patterns.h"
#include "velmora/model/velmora_model.h"

#include <QRgb>
#include <QString>

namespace velmora {

constexpr int kChartKinds = 6;

// How the full-scale value Ymax is found from a table.
enum class ScaleRule {
    AllMagnitudes,  // the largest |v|
    PositiveOnly,   // the largest v > 0; 0 when nothing is positive
};

// How the value-axis labels of a chart window are written.
enum class TickStyle {
    ScaledFixed,    // two decimals with "k", "###.#" with "m"
    ScaledGrouped,  // one decimal with "k" / "m"
    Grouped,        // the style's own pattern, never a prefix
};

// Which areas are painted black, and whether the axes go under the curves.
enum class FramePainting {
    MaskBelowAxis,  // band under the speed axis, then the axes over everything
    MaskBands,      // axes first, then bands above and below the plot
};

struct ChartStyle {
    Table CharacteristicFamily::*ValueTable = &CharacteristicFamily::M;
    velmora::ScaleRule ScaleRule = velmora::ScaleRule::AllMagnitudes;
    velmora::TickStyle TickStyle = velmora::TickStyle::ScaledFixed;
    common::text::Pattern TickPattern = common::text::Pattern::Grouped;  // for Grouped
    QString UnitText;  // empty: no unit line
    bool StopAtNonPositive = false;
    velmora::FramePainting FramePainting = velmora::FramePainting::MaskBelowAxis;
    bool MaxMarkers = false;
};

// The style of chart window `kind` (1..6); kinds out of range give the torque style.
const ChartStyle &chartStyle(int kind);

// Where a printed curve stops at a value <= 0.
enum class CurveCut {
    CutAboveMidSpeed,  // only at points j <= 99
    CutAnywhere,
};

struct PrintKind {
    Table CharacteristicFamily::*ValueTable = &CharacteristicFamily::M;
    velmora::ScaleRule ScaleRule = velmora::ScaleRule::PositiveOnly;
    velmora::CurveCut CurveCut = velmora::CurveCut::CutAboveMidSpeed;
    QString SpeedSuffix;  // after the synchronous speed under the speed axis
    QString UnitRow;      // under the full-scale value
};

// The printed kind `kind` (1..6); kinds out of range give the torque printout.
const PrintKind &printKind(int kind);

// The title of kind 1..6 (empty for others): the chooser's and the print
// dialog's option, and through buildChartCaption the chart window's caption
// and the printout's title row.
QString chartKindCaption(int kind);

// The name a saved picture of the chart is offered under: the chart's topic
// and the varied quantities of the scenario, e.g. "Moment_U.png".
QString chartFileName(int kind, const QString &scenarioLabel);

// The option both dialogs select on opening for the ChartKind held in the model:
// the kind itself for 2..6, otherwise 1.
int preselectedChartKind(int chartKind);

// ChartCaption for a chart or printout of `kind`: the trimmed option caption,
// then the scenario label in parentheses.
QString buildChartCaption(int kind, const QString &scenarioLabel);

// What "OK" of the chooser and of the print dialog write into the model.
void chooseChartKind(VelmoraModel &model, int kind);

// Colour of printed curve k (1..10) and of its legend row.
QRgb printPalette(int curve);

} // namespace velmora
