// SPDX-License-Identifier: GPL-3.0-or-later
// Efficiency, mechanical and electrical power over time. While the supply is
// off the back EMF stands in for the supply voltage; intervals of supplied
// operation without positive current are hatched under the mechanical power.
#include "dravik/plotting/chart_frame.h"

#include <cmath>

namespace dravik {

using namespace chart;


void drawPowerEfficiency(common::drawing::Drawing &surface, const ChartInput &input)
{
    ChartFrame frame(surface, input, FrameKind::TwoScale);
    const int N = frame.lastRecord();

    Powers pw;
    float etaMax = 0, pMax = 0;
    for (int r = 3; r <= N; ++r) {
        const ResultsRecord &rec = frame.record(r);
        const float u = rec[Field::u], i = rec[Field::ia], ea = rec[Field::ea];
        if (std::fabs(u) > 0)
            pw.compute(rec, u);
        else if (std::fabs(i * ea) > 0)
            pw.compute(rec, ea);
        else
            continue;
        if (pw.eta > etaMax)
            etaMax = pw.eta;
        if (pw.pel > pMax)
            pMax = pw.pel;
        if (pw.pmech > pMax)
            pMax = pw.pmech;
    }
    const float tEnd = frame.record(N)[Field::t];
    if (etaMax < 0.01f)
        etaMax = 1;
    if (pMax < 0.01f)
        pMax = 1;

    int z = 0;
    assignRounded(z, 0.95 * frame.H);
    const float Z = float(z);
    const float y0 = Z - frame.L;
    frame.clearSurface();
    frame.drawRows();
    float D = 0;
    assignQuotient(D, float(0.83 * frame.W), float(N));
    // The first data record lies on the vertical axis.
    const float shift = frame.XL - 3 * D;
    frame.drawTimeAxes(tEnd, y0, ChartFrame::TimeEnd::UnitBeside, frame.timeScale(shift, D));
    frame.setScaleLabel(0, 0, QStringLiteral("%\n") + frame.fixed(100 * etaMax));
    for (int k = 1; k <= 5; ++k)
        frame.setScaleLabel(0, k, frame.fixed(100 * etaMax * float(6 - k) / 6));
    frame.setScaleLabel(0, 6, frame.oneDecimal(0));
    frame.setScaleLabel(1, 0, QStringLiteral("kW\n") + frame.fixed(pMax / 1000));
    for (int k = 1; k <= 5; ++k)
        frame.setScaleLabel(1, k, frame.fixed(pMax * float(6 - k) / 6000));
    frame.setScaleLabel(1, 6, frame.fixed(0));
    frame.setFileLine(frame.XL);
    frame.showScaleLabels();

    struct Curve {
        QRgb colour;
        const char *caption;
        double designated;
        int legendRecord = -1;
        int previousY = 0;
    } curves[3] = {
        {Colour::Yellow, "Sprawność", 0.1},
        {Colour::LightRed, "Pmech", 0.2},
        {Colour::LightMagenta, "Pel", 0.3},
    };
    for (Curve &c : curves)
        if (const auto d = common::text::truncToInt32(c.designated * N))
            c.legendRecord = *d;

    frame.mapTime(shift, D);
    frame.mapCurve(Quantity::Efficiency, QString::fromUtf8("Sprawność"), QStringLiteral("%"), Colour::Yellow);
    frame.mapCurve(Quantity::MechanicalPower, QStringLiteral("Pmech"), QStringLiteral("kW"), Colour::LightRed);
    frame.mapCurve(Quantity::ElectricalPower, QStringLiteral("Pel"), QStringLiteral("kW"), Colour::LightMagenta);
    bool hatch = false;
    int x = 0, previousX = 0;
    for (int r = 3; r <= N; ++r) {
        const ResultsRecord &rec = frame.record(r);
        assignRounded(x, float(r) * D + shift);
        const float u = rec[Field::u], i = rec[Field::ia], ea = rec[Field::ea];
        if (u > 0) {
            pw.compute(rec, u);
            hatch = i <= 0;
        } else if (std::fabs(i * ea) > 0) {
            pw.compute(rec, ea);
        } else {
            pw = Powers{};
        }
        const float values[3] = {pw.eta, pw.pmech, pw.pel};
        for (int c = 0; c < 3; ++c) {
            Curve &curve = curves[c];
            const float M = c == 0 ? etaMax : pMax;
            int y = curve.previousY;
            assignRounded(y, Z - (Z - frame.G) * values[c] / M - frame.L);
            if (r == curve.legendRecord)
                frame.placeLegendA(c, QString::fromUtf8(curve.caption), curve.colour, x, y, curve.previousY);
            if (previousX > 0)
                frame.segment(previousX, curve.previousY, x, y, curve.colour, c);
            curve.previousY = y;
            if (c == 1 && hatch && r % 5 == 0)
                frame.segment(x, y0, x, y, Colour::LightRed, c);
        }
        previousX = x;
        frame.progressAt(r);
    }
    frame.separateLegends();
    frame.flushCurves();
}

} // namespace dravik
