// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every chart procedure begins with: its scene, with the labels of the
// chart before carried over; the layout and the curve sink, both drawing into
// the scene; the buffer its records are read through; and the plot the
// mapping and the readout share. A procedure binds the four by name and
// returns the scene.
#include "dravik/plotting/chart_layout.h"
#include "dravik/plotting/curve_sink.h"
#include "dravik/plotting/record_source.h"

namespace dravik::chart {

struct ChartStart {
    ChartScene scene;
    ChartLayout layout;
    CurveSink sink;
    RecordBuffer run;

    ChartStart(RecordSource &records, const ChartInput &input, ChartLabels labels, FrameKind frame)
        : scene(withLabels(std::move(labels))),
          layout(scene.drawing, input, frame),
          sink(scene.drawing, input),
          run(records, scene.readProblem)
    {
        scene.readout.plot = scene.mapping.plot = layout.plot();
    }
    ChartStart(const ChartStart &) = delete;
    ChartStart &operator=(const ChartStart &) = delete;

private:
    static ChartScene withLabels(ChartLabels labels)
    {
        ChartScene scene;
        scene.drawing.labels = std::move(labels);
        return scene;
    }
};

} // namespace dravik::chart
