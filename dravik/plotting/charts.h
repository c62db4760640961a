// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five charts of a run. Each procedure reads its records from a source
// (a results file or memory) record by record and returns the chart's scene:
// the drawing, the mapping it drew with, what the values under the pointer
// need and why a record could not be read. The shapes are drawn afresh; the
// labels Lbl(0)..Lbl(20) and LabEt(0)..LabEt(7) are persistent, taken over
// from the previous chart's drawing, so a caption whose value cannot be
// computed keeps what it showed before. Coordinates are twips in the window;
// nothing here paints or reports.
#include "common/drawing/drawing.h"
#include "dravik/plotting/axis_mapping.h"
#include "dravik/plotting/chart_readout.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/plotting/record_source.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <vector>

namespace dravik {

// The picture a chart is drawn for.
struct ChartInput {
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
};

// What a chart procedure leaves.
struct ChartScene {
    common::drawing::Drawing drawing;
    // How the chart laid its values on the picture; the readout's runs are
    // this mapping's record axes.
    AxisMapping mapping;
    // How its data lie on the picture, for the values under the pointer.
    ReadoutMap readout;
    // Why a record could not be read (a read error: the curves are then
    // incomplete), for the caller to report; empty when every read succeeded.
    QString readProblem;
};

// The labels of a chart drawn so far, carried over to the next one.
using ChartLabels = std::vector<common::drawing::Label>;

// Creates the label controls (hidden, empty) with their fixed looks, if missing.
void prepareChartLabels(common::drawing::Drawing &surface);

ChartScene drawDynamicCharacteristic(RecordSource &records, const ChartInput &input, ChartLabels labels = {});
// `compared`, when given, is a second run laid over the time functions in
// dashed lines, on scales common to both runs; a source that holds no run
// (no results mark in its first record) is left out.
ChartScene drawTimeFunctions(RecordSource &records, RecordSource *compared, const ChartInput &input,
                             const CurveFlags &curves, ChartLabels labels = {});
ChartScene drawResistorPowers(RecordSource &records, const ChartInput &input, ChartLabels labels = {});
ChartScene drawStartingDiagram(RecordSource &records, const ChartInput &input, ChartLabels labels = {});
ChartScene drawPowerEfficiency(RecordSource &records, const ChartInput &input, ChartLabels labels = {});

// The chart of `kind` (ChartKinds), the time functions with the selection's
// curves and `compared` laid over them. An unknown kind draws nothing: its
// scene keeps the labels and has no shapes.
ChartScene drawChart(qint16 kind, const PlotSelection &selection, RecordSource &records, RecordSource *compared,
                     const ChartInput &input, ChartLabels labels = {});
// The chart of `kind` of the results file `resultsPath`, the time functions
// with the comparison the selection names (comparedPath).
ChartScene drawChartOfFile(qint16 kind, const PlotSelection &selection, const QString &resultsPath,
                           const ChartInput &input, ChartLabels labels = {});

} // namespace dravik
