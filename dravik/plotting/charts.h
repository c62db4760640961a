// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five charts of a results file. Each procedure reads the file record by
// record and draws onto the chart window's surface: the shapes are cleared and
// redrawn; the labels Lbl(0)..Lbl(20) and LabEt(0)..LabEt(7) are persistent,
// so a caption whose value cannot be computed keeps what it showed before.
// Coordinates are twips in the window; nothing here paints or reports.
#include "common/drawing/drawing.h"
#include "dravik/plotting/chart_readout.h"
#include "dravik/plotting/plot_selection.h"

#include <QLocale>
#include <QString>
#include <functional>

namespace dravik {

struct ChartInput {
    QString resultsPath;
    // A second run laid over the time functions in dashed lines, on scales
    // common to both runs; empty for none. The other charts ignore it.
    QString comparePath;
    int width = 0;   // the window's size in twips
    int height = 0;
    common::drawing::TextMeasure measure;  // label sizes in twips
    QLocale locale;                        // decimal separator of the labels
    // Called at every record number divisible by 50 with the progress bar's value.
    std::function<void(float)> progress;
    // The finest resolution the chart is painted at, in device pixels per
    // inch: a curve too long to keep as lines is kept as pixels of this size.
    double deviceDpi = 96.0;
    // Every piece of every curve as a line of its own, in drawing order: the
    // picture whatever the chart saves must paint pixel for pixel. Memory
    // then grows with the file; for comparisons only.
    bool keepEveryPiece = false;
    // Where the chart leaves how its data lie on the picture, for the values
    // under the pointer; none is kept when null.
    ReadoutMap *readout = nullptr;
    // Where the chart leaves why a record of a results file could not be
    // read (a read error: the curves are then incomplete), for the caller to
    // report; left alone when every read succeeds.
    QString *readProblem = nullptr;
};

// Creates the label controls (hidden, empty) with their fixed looks, if missing.
void prepareChartLabels(common::drawing::Drawing &surface);

void drawDynamicCharacteristic(common::drawing::Drawing &surface, const ChartInput &input);
void drawTimeFunctions(common::drawing::Drawing &surface, const ChartInput &input, const CurveFlags &curves);
void drawResistorPowers(common::drawing::Drawing &surface, const ChartInput &input);
void drawStartingDiagram(common::drawing::Drawing &surface, const ChartInput &input);
void drawPowerEfficiency(common::drawing::Drawing &surface, const ChartInput &input);

// The chart of `kind` (ChartKinds), the time functions with the selection's
// curves and its comparison (comparedPath), whatever `input.comparePath`
// says. Unknown kinds leave the surface alone.
void drawChart(common::drawing::Drawing &surface, qint16 kind, const PlotSelection &selection,
               const ChartInput &input);

} // namespace dravik
