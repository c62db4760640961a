// SPDX-License-Identifier: GPL-3.0-or-later
// Power dissipated in each starting resistor while it is in circuit, with the
// energy each one has taken.
#include "dravik/plotting/chart_start.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dravik {

using namespace chart;

namespace {

// One starting resistor's state, kept across both passes. Rd comes from record 1, td (contactor
// time) from record 2, and active holds when td > 0.
struct Step {
    float Rd = 0;
    float td = 0;
    bool active = false;
    int stop = 0;         // last record at which the resistor counts as in circuit
    float energy = 0;     // W s
    // −1 marks that no power has been taken yet, so the first sample adds no energy.
    float previousP = -1;
    int legendRecord = -1;
};

// Fields 2, 3, 5 and 6 of the header records belong to steps 1 to 4.
constexpr int kStepField[4] = {1, 2, 4, 5};
// One colour per step, shared by its curve, energy line and legend.
constexpr QRgb kStepColour[4] = {Colour::Yellow, Colour::LightRed, Colour::LightCyan, Colour::LightGreen};

} // namespace

// The first pass finds pMax and the energies. The labels and scales follow. The second pass draws
// each active step block by block.
ChartScene drawResistorPowers(RecordSource &records, const ChartInput &input, ChartLabels labels)
{
    ChartStart start(records, input, std::move(labels), FrameKind::OneScale);
    auto &[scene, layout, sink, run] = start;
    const int N = run.lastRecord();

    const float tEnd = run.record(N)[Field::t];
    Step steps[4];
    {
        const ResultsRecord &second = run.record(2);
        for (int k = 0; k < 4; ++k) {
            Step &s = steps[k];
            s.td = second[kStepField[k]];
            s.active = s.td > 0;
            float stop = 0;
            // The contactor time is turned into a record count over N−2 data records. For example,
            // td = 2, N = 1002 and tEnd = 10 give stop = 200. When tEnd is 0, stop stays 0.
            assignQuotient(stop, s.td * float(N - 2), tEnd);
            if (tEnd != 0)
                assignRounded(s.stop, stop);
        }
    }
    {
        const ResultsRecord &first = run.record(1);
        for (int k = 0; k < 4; ++k)
            steps[k].Rd = first[kStepField[k]];
    }
    float dt = 0;
    {
        const float t4 = run.record(4)[Field::t];
        const float t5 = run.record(5)[Field::t];
        // A file too short for records 4 and 5 gives no interval and no energies.
        if (N >= 5)
            dt = t5 - t4;
    }

    float pMax = 0;
    for (int first = 3; first <= N; first += kBlockRecords) {
        const int count = std::min(kBlockRecords, N - first + 1);
        const ResultsRecord *block = run.records(first, count);
        for (Step &s : steps) {
            if (!s.active)
                continue;
            // Only records up to stop count. pMax covers all steps, since they share one scale.
            for (int k = 0; k < count && first + k <= s.stop; ++k) {
                const float i = block[k][Field::ia];
                const float p = i * i * s.Rd;
                if (p > pMax)
                    pMax = p;
                // Trapezoid rule, skipped while the previous power is not positive. For example,
                // 100 W then 300 W over dt = 0.01 s add 2 W s.
                if (s.previousP > 0)
                    s.energy += (s.previousP + p) * dt / 2;
                s.previousP = p;
            }
        }
    }

    int z = 0;
    assignRounded(z, layout.G + 0.8136 * layout.H);
    const float Z = float(z);
    const float y0 = Z - layout.L;

    for (int k = 0; k < 4; ++k) {
        const Step &s = steps[k];
        if (!s.active)
            continue;
        common::drawing::Label &label = layout.labEt(4 + k);
        // Energy lines are numbered 4..7. Each stands 1.2 label heights below the previous one,
        // from 10 % of the height at 72 % of the width.
        label.text = QStringLiteral("Ad%1(t=0;").arg(k + 1) + layout.fixed(s.td) + QStringLiteral(") = ")
                     + layout.fixed(s.energy / 1000) + QStringLiteral(" kWs");
        const double h = layout.sizeOf(label).height();
        label.pos = QPointF(0.72 * layout.W, 0.1 * layout.H + 1.2 * k * h);
        label.colour = kStepColour[k];
        label.visible = true;
    }

    layout.clearSurface();
    layout.drawRows();
    float PN = 0;
    // The data span 89 % of the width, starting at XL.
    assignQuotient(PN, float((0.95 - 0.06) * layout.W), float(N));
    const TimeScale time = timeScaleOf(records, layout.XL, PN);
    layout.drawTimeAxes(tEnd, y0, ChartLayout::TimeEnd::UnitBelow, time);
    scene.readout.milliseconds = inMilliseconds(tEnd);
    scene.mapping.setTime(time);
    layout.setScaleLabel(0, 0, QStringLiteral("kW\n") + layout.fixed(pMax / 1000));
    layout.setScaleRows(0, [pMax](int k) { return pMax * float(6 - k) / 6000; });
    layout.setFileLine(float(0.06 * layout.W), ownFileLine(records));
    layout.showScaleLabels();

    for (Step &s : steps) {
        // The legend stands at 80 % of the stop record. When stop is 0 this gives record 0, which
        // no block reaches.
        if (const auto legend = common::text::truncToInt32(0.8 * s.stop))
            s.legendRecord = *legend;
    }
    const RecordAxis drawnAt{layout.XL, PN, true, 3, N};
    mapRun(scene, 0, drawnAt, records);
    // Every step's power on one scale, drawn in W and shown in kW.
    const ValueScale scale = ValueScale::uniform(Z, Z - layout.G, pMax, 1, layout.L);
    // Rd and stop go to the readout for all four steps. Only active steps get a curve.
    for (int k = 0; k < 4; ++k) {
        scene.readout.Rd[size_t(k)] = steps[k].Rd;
        scene.readout.stop[size_t(k)] = steps[k].stop;
        if (steps[k].active)
            mapCurve(scene,
                     ReadoutCurve{Quantity::ResistorPower, QStringLiteral("P(Rd%1)").arg(k + 1), QStringLiteral("kW"),
                                  kStepColour[k], k},
                     scale, 1000);
    }
    const ProgressBar progress(input.progress, N);
    const RowOfValue rows(scale);
    CurveSink::PathEnd ends[4];
    std::vector<int> xs(kBlockRecords), ys(kBlockRecords);
    std::vector<float> powers(kBlockRecords);
    int x = 0;
    // A block of records at a time: their x once, then each step's powers,
    // rows and pieces in one go.
    for (int first = 3; first <= N; first += kBlockRecords) {
        const int count = std::min(kBlockRecords, N - first + 1);
        const ResultsRecord *block = run.records(first, count);
        for (int k = 0; k < count; ++k) {
            assignRounded(x, drawnAt.x(first + k));
            xs[size_t(k)] = x;
        }
        for (int step = 0; step < 4; ++step) {
            Step &s = steps[step];
            if (!s.active)
                continue;
            // At its contactor time the resistor leaves the circuit: its curve
            // drops to the axis and stays there.
            for (int k = 0; k < count; ++k) {
                // From its stop record on, s.Rd stays 0 for the rest of the run, later blocks
                // included.
                if (first + k >= s.stop)
                    s.Rd = 0;
                const float i = block[k][Field::ia];
                powers[size_t(k)] = i * i * s.Rd;
                // The label text is set here, while Rd is still the resistor's own value. Its
                // position needs the placed row, so it is set after placeAll.
                if (first + k == s.legendRecord) {
                    common::drawing::Label &label = layout.labEt(step);
                    label.text = QStringLiteral("Rd%1=").arg(step + 1) + layout.general(s.Rd);
                    label.colour = kStepColour[step];
                    label.visible = true;
                }
            }
            int y = ends[step].y;
            rows.placeAll(y, powers.data(), ys.data(), count);
            if (const int k = s.legendRecord - first; k >= 0 && k < count) {
                common::drawing::Label &label = layout.labEt(step);
                // Two label heights to the right of the curve's point.
                label.pos = QPointF(xs[size_t(k)] + 2 * layout.sizeOf(label).height(), ys[size_t(k)]);
            }
            sink.path(ends[step], xs.data(), ys.data(), count, kStepColour[step], step);
        }
        for (int r = first; r < first + count; ++r)
            progress.at(r);
    }
    layout.separateLegends();
    sink.finish();
    // Drawn last, so the axis lies over the curves that dropped to zero.
    layout.horizontalAxis(y0);
    return std::move(scene);
}

} // namespace dravik
