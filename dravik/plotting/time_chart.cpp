// SPDX-License-Identifier: GPL-3.0-or-later
// Time functions: up to seven quantities of a run over time, the mechanical
// ones on the first value scale and the electrical ones on the second.
#include "dravik/plotting/chart_frame.h"

#include <cmath>

namespace dravik {

using namespace chart;

namespace {

struct TimeCurve {
    bool shown;
    int field;
    float factor;  // the field current is plotted a hundred times magnified
    bool electrical;
    QRgb colour;
    int legend;    // LabEt index
    const char *caption;
    double designated;  // legend at record Fix(designated * N)
    Quantity quantity;  // what the values under the pointer read
    const char *name;   // ... under this name (the field current unmagnified)
    const char *unit;
};

} // namespace

void drawTimeFunctions(common::drawing::Drawing &surface, const ChartInput &input, const CurveFlags &flags)
{
    ChartFrame frame(surface, input, FrameKind::TwoScale);
    const int N = frame.lastRecord();

    // Drawing order within one record: later curves cover earlier ones.
    const TimeCurve curves[] = {
        {flags.te, Field::te, 1, false, Colour::Yellow, 0, "Te", 0.3, Quantity::Te, "Te", "Nm"},
        {flags.tload, Field::tl, 1, false, Colour::LightRed, 1, "Tload", 0.4, Quantity::Tload, "Tload", "Nm"},
        {flags.omega, Field::omega, 1, false, Colour::LightCyan, 2, "Omega", 0.5, Quantity::Omega, "Omega", "rad/s"},
        {flags.ia, Field::ia, 1, true, Colour::LightGreen, 3, "Ia", 0.6, Quantity::Ia, "Ia", "A"},
        {flags.uzasil, Field::u, 1, true, Colour::LightMagenta, 4, "Uzasil", 0.2, Quantity::Supply, "Uzasil", "V"},
        {flags.iff, Field::iff, 100, true, Colour::White, 5, "100*If", 0.1, Quantity::FieldCurrent, "If", "A"},
        {flags.ea, Field::ea, 1, true, Colour::LightBlue, 6, "-Ea", 0.6, Quantity::BackEmf, "-Ea", "V"},
    };
    constexpr int curveCount = int(std::size(curves));

    float M1 = 0, M2 = 0;
    bool nonNegative = true;
    float iaPeak = 0, peakRatio = 0;
    int peakRecord = 0;
    const float Ian = frame.record(1)[3];  // record 1, field 4: the rated current

    // A compared run shares the scales: its extremes count as the chart's
    // own, and the time axis runs to the later of the two ends.
    const bool comparing = frame.openComparison();
    const int compareN = comparing ? frame.compareLastRecord() : 0;
    const auto recordOf = [&frame](int run, int r) -> const ResultsRecord & {
        return run == 0 ? frame.record(r) : frame.compareRecord(r);
    };

    // Extremes of the mechanical and the electrical scale, and the own run's
    // current peak, in one pass over each run.
    for (int run = 0; run < (comparing ? 2 : 1); ++run) {
        const int last = run == 0 ? N : compareN;
        const bool peak = run == 0 && flags.ia;
        for (int r = 3; r <= last; ++r) {
            const ResultsRecord &rec = recordOf(run, r);
            for (const TimeCurve &c : curves) {
                if (!c.shown)
                    continue;
                float &M = c.electrical ? M2 : M1;
                const float magnitude = std::fabs(c.factor * rec[c.field]);
                if (magnitude > M)
                    M = magnitude;
                if (rec[c.field] < 0)
                    nonNegative = false;
            }
            if (peak) {
                const float ia = rec[Field::ia];
                if (std::fabs(ia) > iaPeak) {
                    iaPeak = std::fabs(ia);
                    if (ia > 0) {
                        if (r <= 32767)  // the peak's record number is 16-bit
                            peakRecord = r;
                        assignQuotient(peakRatio, iaPeak, Ian);
                    }
                }
            }
        }
    }
    const float ownEnd = frame.record(N)[Field::t];
    const float compareEnd = comparing ? frame.compareRecord(compareN)[Field::t] : 0;
    const float tEnd = comparing && compareEnd > ownEnd ? compareEnd : ownEnd;

    if (M1 < 0.01f)
        M1 = 1;
    if (M2 < 0.01f)
        M2 = 1;
    if (flags.ia || flags.ea)
        M2 = float(1.1 * M2);

    frame.clearSurface();
    frame.drawRows();
    float Z = 0;
    if (nonNegative)
        Z = float(std::nearbyint(0.95 * frame.H));
    else
        frame.middleZero(Z);
    const float y0 = Z - frame.L;
    // The run that ends last (or the only one) keeps x = XL + r * D and
    // gives the time axis its scale.
    const int axisRun = comparing && compareEnd > ownEnd ? 1 : 0;
    const int lasts[2] = {N, compareN};
    float axisD = 0;
    assignQuotient(axisD, float(0.83 * frame.W), float(lasts[axisRun]));
    const ChartFrame::TimeScale axis = frame.timeScale(frame.XL, axisD, axisRun);
    frame.drawTimeAxes(tEnd, y0, ChartFrame::TimeEnd::UnitBeside, axis);
    const float tops[2] = {M1, M2};
    const char *units[2] = {"Nm rd/s", " V; A"};
    for (int column = 0; column < 2; ++column) {
        const float M = tops[column];
        frame.setScaleLabel(column, 0, QString::fromUtf8(units[column]) + QLatin1Char('\n') + frame.fixed(M));
        if (nonNegative)
            frame.setScaleRows(column, [M](int k) { return M * float(6 - k) / 6; });
        else
            frame.setScaleRows(column, [M](int k) { return M * float(3 - k) / 3; });
    }
    frame.setFileLine(frame.XL);
    frame.showScaleLabels();

    // Drawing pass: the compared run first, so the chart's own run, the one
    // its legends and peak note speak of, is never covered by the dashes.
    // The run that does not give the axis its scale is laid by its own times
    // on it, so both runs stand at the same x at the same t whatever their steps.
    for (const TimeCurve &c : curves)
        if (c.shown)
            frame.mapCurve(c.quantity, QString::fromLatin1(c.name), QString::fromLatin1(c.unit), c.colour);
    for (int run = comparing ? 1 : 0; run >= 0; --run) {
        const int last = lasts[run];
        const bool byTime = run != axisRun;
        double x0 = frame.XL, dx = axisD;
        if (byTime) {
            const ChartFrame::TimeScale times = frame.timeScale(0, 0, run);
            const auto start = axis.x(times.t3);
            if (start && std::isfinite(times.step)) {
                dx = axisD * times.step / axis.step;
                x0 = *start - 3 * dx;
            } else {
                // No time scale to lay it on: its records over its share of the axis.
                const float s = (run == 0 ? ownEnd : compareEnd) / tEnd;
                float D = 0;
                assignQuotient(D, float(0.83 * frame.W), float(last));
                dx = D * (std::isfinite(s) && s > 0 && s <= 1 ? s : 1.0f);
            }
        }
        frame.mapTime(x0, dx, run);
        // The compared run's curves take slots of their own, laid first.
        const int firstSlot = run == 0 ? curveCount : 0;
        int designated[curveCount];
        int previousY[curveCount] = {};
        DashedPath dashes[curveCount];
        for (int i = 0; i < curveCount; ++i) {
            designated[i] = -1;
            if (run == 0) {
                if (const auto d = common::text::truncToInt32(curves[i].designated * N))
                    designated[i] = *d;
            }
        }
        int x = 0, previousX = 0;
        for (int r = 3; r <= last; ++r) {
            const ResultsRecord &rec = recordOf(run, r);
            if (byTime)
                assignRounded(x, x0 + r * dx);
            else
                assignRounded(x, frame.XL + float(r) * axisD);
            for (int i = 0; i < curveCount; ++i) {
                const TimeCurve &c = curves[i];
                if (!c.shown)
                    continue;
                const float M = c.electrical ? M2 : M1;
                int y = previousY[i];
                assignRounded(y, Z - (Z - frame.G) * (c.factor * rec[c.field]) / M - frame.L);
                if (r == designated[i])
                    frame.placeLegendA(c.legend, QString::fromLatin1(c.caption), c.colour, x, y, previousY[i]);
                if (previousX > 0) {
                    if (run == 0)
                        frame.segment(previousX, previousY[i], x, y, c.colour, firstSlot + i);
                    else
                        dashes[i].segment(frame, previousX, previousY[i], x, y, c.colour, firstSlot + i);
                }
                previousY[i] = y;
                if (run == 0 && c.field == Field::ia && r == peakRecord) {
                    common::drawing::Label &note = frame.labEt(7);
                    note.text = QStringLiteral("Ia/Ian=") + frame.fixed(peakRatio);
                    note.pos = QPointF(x + frame.sizeOf(note).height(), y);
                    note.colour = Colour::LightGreen;
                    note.visible = true;
                }
            }
            previousX = x;
            frame.progressAt(r, run);
        }
        for (DashedPath &path : dashes)
            path.finish(frame);
    }
    frame.separateLegends();
    frame.flushCurves();
}

} // namespace dravik
