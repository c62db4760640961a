// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/charts.h"

#include <memory>

namespace dravik {

// Only the time functions use the selection's curve flags and the compared source; the other four
// charts read their records alone.
ChartScene drawChart(qint16 kind, const PlotSelection &selection, RecordSource &records, RecordSource *compared,
                     const ChartInput &input, ChartLabels labels)
{
    switch (kind) {
    case ChartKinds::DynamicCharacteristic: return drawDynamicCharacteristic(records, input, std::move(labels));
    case ChartKinds::TimeFunctions:
        return drawTimeFunctions(records, compared, input, curveFlags(selection), std::move(labels));
    case ChartKinds::ResistorPowers: return drawResistorPowers(records, input, std::move(labels));
    case ChartKinds::StartingDiagram: return drawStartingDiagram(records, input, std::move(labels));
    case ChartKinds::PowerEfficiency: return drawPowerEfficiency(records, input, std::move(labels));
    default: break;
    }
    // For an unknown kind, the scene holds the carried-over labels and a default mapping, readout
    // and readProblem.
    ChartScene scene;
    scene.drawing.labels = std::move(labels);
    return scene;
}

ChartScene drawChartOfFile(qint16 kind, const PlotSelection &selection, const QString &resultsPath,
                           const ChartInput &input, ChartLabels labels)
{
    ResultsFileSource records(resultsPath);
    std::unique_ptr<ResultsFileSource> compared;
    // The compared file is opened only for the time functions and only when comparedPath gives a
    // non-empty path; otherwise drawChart gets a null pointer.
    if (kind == ChartKinds::TimeFunctions) {
        if (const QString path = comparedPath(selection); !path.isEmpty())
            compared = std::make_unique<ResultsFileSource>(path);
    }
    // Both sources are locals, so they stay open only while the chart is drawn.
    return drawChart(kind, selection, records, compared.get(), input, std::move(labels));
}

} // namespace dravik
