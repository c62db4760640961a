// SPDX-License-Identifier: GPL-3.0-or-later
// Power dissipated in each starting resistor while it is in circuit, with the
// energy each one has taken.
#include "dravik/plotting/chart_frame.h"

#include <cmath>

namespace dravik {

using namespace chart;

namespace {

struct Step {
    float Rd = 0;
    float td = 0;
    bool active = false;
    int stop = 0;         // last record at which the resistor counts as in circuit
    float energy = 0;     // W s
    float previousP = -1;
    int previousY = 0;
    int legendRecord = -1;
};

// Fields 2, 3, 5 and 6 of the header records belong to steps 1 to 4.
constexpr int kStepField[4] = {1, 2, 4, 5};
constexpr QRgb kStepColour[4] = {Colour::Yellow, Colour::LightRed, Colour::LightCyan, Colour::LightGreen};

} // namespace

void drawResistorPowers(common::drawing::Drawing &surface, const ChartInput &input)
{
    ChartFrame frame(surface, input, FrameKind::OneScale);
    const int N = frame.lastRecord();

    const float tEnd = frame.record(N)[Field::t];
    Step steps[4];
    {
        const ResultsRecord &second = frame.record(2);
        for (int k = 0; k < 4; ++k) {
            Step &s = steps[k];
            s.td = second[kStepField[k]];
            s.active = s.td > 0;
            float stop = 0;
            assignQuotient(stop, s.td * float(N - 2), tEnd);
            if (tEnd != 0)
                assignRounded(s.stop, stop);
        }
    }
    {
        const ResultsRecord &first = frame.record(1);
        for (int k = 0; k < 4; ++k)
            steps[k].Rd = first[kStepField[k]];
    }
    float dt = 0;
    {
        const float t4 = frame.record(4)[Field::t];
        const float t5 = frame.record(5)[Field::t];
        // A file too short for records 4 and 5 gives no interval and no energies.
        if (N >= 5)
            dt = t5 - t4;
    }

    float pMax = 0;
    for (int r = 3; r <= N; ++r) {
        const float i = frame.record(r)[Field::ia];
        for (Step &s : steps) {
            if (!s.active || r > s.stop)
                continue;
            const float p = i * i * s.Rd;
            if (p > pMax)
                pMax = p;
            if (s.previousP > 0)
                s.energy += (s.previousP + p) * dt / 2;
            s.previousP = p;
        }
    }

    int z = 0;
    assignRounded(z, frame.G + 0.8136 * frame.H);
    const float Z = float(z);
    const float y0 = Z - frame.L;

    for (int k = 0; k < 4; ++k) {
        const Step &s = steps[k];
        if (!s.active)
            continue;
        common::drawing::Label &label = frame.labEt(4 + k);
        label.text = QStringLiteral("Ad%1(t=0;").arg(k + 1) + frame.fixed(s.td) + QStringLiteral(") = ")
                     + frame.fixed(s.energy / 1000) + QStringLiteral(" kWs");
        const double h = frame.sizeOf(label).height();
        label.pos = QPointF(0.72 * frame.W, 0.1 * frame.H + 1.2 * k * h);
        label.colour = kStepColour[k];
        label.visible = true;
    }

    frame.clearSurface();
    frame.drawRows();
    float PN = 0;
    assignQuotient(PN, float((0.95 - 0.06) * frame.W), float(N));
    frame.drawTimeAxes(tEnd, y0, ChartFrame::TimeEnd::UnitBelow, frame.timeScale(frame.XL, PN));
    frame.setScaleLabel(0, 0, QStringLiteral("kW\n") + frame.fixed(pMax / 1000));
    frame.setScaleRows(0, [pMax](int k) { return pMax * float(6 - k) / 6000; });
    frame.setFileLine(float(0.06 * frame.W));
    frame.showScaleLabels();

    for (Step &s : steps) {
        if (const auto legend = common::text::truncToInt32(0.8 * s.stop))
            s.legendRecord = *legend;
    }
    frame.mapTime(frame.XL, PN);
    if (ReadoutMap *map = frame.readout()) {
        for (int k = 0; k < 4; ++k) {
            map->Rd[size_t(k)] = steps[k].Rd;
            map->stop[size_t(k)] = steps[k].stop;
            if (steps[k].active)
                frame.mapCurve(Quantity::ResistorPower, QStringLiteral("P(Rd%1)").arg(k + 1), QStringLiteral("kW"),
                               kStepColour[k], k);
        }
    }
    int x = 0, previousX = 0;
    for (int r = 3; r <= N; ++r) {
        const float i = frame.record(r)[Field::ia];
        assignRounded(x, frame.XL + float(r) * PN);
        for (int k = 0; k < 4; ++k) {
            Step &s = steps[k];
            if (!s.active)
                continue;
            // At its contactor time the resistor leaves the circuit: its curve
            // drops to the axis and stays there.
            if (r >= s.stop)
                s.Rd = 0;
            int y = s.previousY;
            if (pMax != 0)
                assignRounded(y, Z - (Z - frame.G) * i * i * s.Rd / pMax - frame.L);
            if (r == s.legendRecord) {
                common::drawing::Label &label = frame.labEt(k);
                label.text = QStringLiteral("Rd%1=").arg(k + 1) + frame.general(s.Rd);
                label.pos = QPointF(x + 2 * frame.sizeOf(label).height(), y);
                label.colour = kStepColour[k];
                label.visible = true;
            }
            if (previousX > 0)
                frame.segment(previousX, s.previousY, x, y, kStepColour[k], k);
            s.previousY = y;
        }
        previousX = x;
        frame.progressAt(r);
    }
    frame.separateLegends();
    frame.flushCurves();
    frame.horizontalAxis(y0);
}

} // namespace dravik
