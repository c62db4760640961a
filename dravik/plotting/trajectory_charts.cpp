// SPDX-License-Identifier: GPL-3.0-or-later
// The run as a path in the torque-speed plane: the dynamic characteristic
// (torque over speed) and the starting diagram (speed over torque).
#include "dravik/plotting/chart_frame.h"

#include <cmath>
#include <utility>

namespace dravik {

using namespace chart;

namespace {

// Largest positive value, and largest magnitude of a value that is zero or negative.
struct Extent {
    float pos = 0;
    float neg = 0;
    void take(float v)
    {
        if (v > 0 && v > pos)
            pos = v;
        if (v <= 0 && std::fabs(v) > neg)
            neg = std::fabs(v);
    }
};

// The extents of the torque and the speed, in one pass over the run.
std::pair<Extent, Extent> torqueAndSpeedExtents(ChartFrame &frame)
{
    Extent te, omega;
    for (int r = 3; r <= frame.lastRecord(); ++r) {
        const ResultsRecord &rec = frame.record(r);
        te.take(rec[Field::te]);
        omega.take(rec[Field::omega]);
    }
    return {te, omega};
}

// The plot width, 0.89 W, as (0.95 - 0.06) W.
float plotWidth(const ChartFrame &frame) { return float((0.95 - 0.06) * frame.W); }

QString wholeNumber(float v, const QString &previous)
{
    if (const auto n = common::text::roundToInt16(v))
        return QString::number(*n);
    return previous;
}

// The values under the pointer read the axes' two quantities, across first.
void mapPath(ChartFrame &frame, bool speedAcross)
{
    ReadoutMap *map = frame.readout();
    if (!map)
        return;
    map->pathFile = frame.resultsPath();
    map->pathStamp = frame.resultsStamp();
    const auto omega = [&](QRgb colour) {
        frame.mapCurve(Quantity::Omega, QStringLiteral("Omega"), QStringLiteral("rad/s"), colour);
    };
    const auto torque = [&](QRgb colour) { frame.mapCurve(Quantity::Te, QStringLiteral("Te"), QStringLiteral("Nm"), colour); };
    if (speedAcross) {
        omega(Colour::White);
        torque(Colour::Yellow);
    } else {
        torque(Colour::White);
        omega(Colour::Yellow);
    }
}

} // namespace

void drawDynamicCharacteristic(common::drawing::Drawing &surface, const ChartInput &input)
{
    ChartFrame frame(surface, input, FrameKind::OneScale);
    const int N = frame.lastRecord();
    const auto extents = torqueAndSpeedExtents(frame);
    const Extent te = extents.first, om = extents.second;
    const float omMax = std::max(om.pos, om.neg);
    const float P = plotWidth(frame);
    const float H = float(frame.H);

    // With no torque at all the scale has no negative part either. The split
    // is taken in double (the constant is a double), so that Z rounds as the
    // proportional way defines it, not as a single-precision product would.
    double share = 0.8136 * H;
    const float range = te.pos + te.neg;
    if (range != 0)
        share = double(te.pos) * 0.8136 * H / double(range);
    int z = 0;
    assignRounded(z, double(frame.G) + share);
    const float Z = float(z);
    const float y0 = Z - frame.L;

    frame.clearSurface();
    frame.drawRows();
    frame.drawVerticals(float(0.08 * frame.W));
    frame.horizontalAxis(y0);
    frame.verticalAxis(frame.XL);

    std::array<std::optional<QString>, 5> captions;
    captions[0] = QStringLiteral("0");
    captions[1] = wholeNumber(omMax / 4, frame.lbl(1).text);
    captions[2] = wholeNumber(omMax / 2, frame.lbl(2).text);
    captions[3] = wholeNumber(3 * omMax / 4, frame.lbl(3).text);
    if (const auto top = common::text::roundToInt16(omMax))
        captions[4] = common::text::plain(double(*top)) + QStringLiteral("\n{rad/s}");
    frame.setHorizontalLabels(captions, y0);

    frame.setScaleLabel(0, 0, QStringLiteral("Nm\n") + frame.fixed(te.pos));
    frame.setScaleRows(0, [&](int k) { return (te.pos + te.neg) * float(6 - k) / 6 - te.neg; });
    frame.setFileLine(float(0.06 * frame.W));
    frame.showScaleLabels();

    mapPath(frame, true);
    // Both curves start at the origin of the axes; a coordinate whose range is
    // zero stays where it was.
    const float x0 = frame.XL;
    float px = x0, py = y0;
    int x = 0, y = 0;
    assignRounded(x, x0);
    assignRounded(y, y0);
    for (int r = 3; r <= N; ++r) {
        const ResultsRecord &rec = frame.record(r);
        const float omega = rec[Field::omega], torque = rec[Field::te];
        if (omMax != 0)
            assignRounded(x, frame.XL + P * omega / omMax);
        if (te.pos != 0)
            assignRounded(y, y0 + (frame.G - Z) * torque / te.pos);
        else if (te.neg != 0)
            // Never a positive torque: the zero row is the top row and the
            // negative range fills the plot.
            assignRounded(y, y0 - 0.8136f * H * torque / te.neg);
        frame.segment(px, py, x, y, Colour::Yellow);
        if (ReadoutMap *map = frame.readout())
            map->addPathPoint(float(x), float(y), r);
        px = x;
        py = y;
        frame.progressAt(r);
    }
    frame.flushCurves();
    surface.circle(QPointF(px, py), 26, Colour::Yellow);
}

void drawStartingDiagram(common::drawing::Drawing &surface, const ChartInput &input)
{
    ChartFrame frame(surface, input, FrameKind::OneScale);
    const int N = frame.lastRecord();
    const auto extents = torqueAndSpeedExtents(frame);
    const Extent te = extents.first, om = extents.second;
    const float P = plotWidth(frame);

    int z = 0;
    assignRounded(z, frame.G + 0.8136 * frame.H);
    const float Z = float(z);
    const float y0 = Z - frame.L;
    float negShare = 0;
    assignQuotient(negShare, te.neg * P, te.neg + te.pos);
    int negW = 0, posW = 0;
    assignRounded(negW, negShare);
    assignRounded(posW, P - negShare);
    const float XV = frame.XL + float(negW);

    frame.clearSurface();
    frame.drawRows();
    frame.drawVerticals(float(0.06 * frame.W));
    frame.horizontalAxis(y0);
    frame.verticalAxis(XV);

    const float range = te.neg + te.pos;
    std::array<std::optional<QString>, 5> captions;
    captions[0] = frame.fixed(0.0f - te.neg);
    captions[1] = frame.fixed(range / 4 - te.neg);
    captions[2] = frame.fixed(range * 2 / 4 - te.neg);
    captions[3] = frame.fixed(range * 3 / 4 - te.neg);
    captions[4] = frame.fixed(te.pos);
    frame.setHorizontalLabels(captions, y0);

    frame.setScaleLabel(0, 0, QStringLiteral("rd/s\n") + frame.fixed(om.pos));
    frame.setScaleRows(0, [&](int k) { return (om.neg + om.pos) * float(6 - k) / 6 - om.neg; });
    frame.setFileLine(float(0.06 * frame.W));
    frame.showScaleLabels();

    mapPath(frame, false);
    float px = XV, py = y0;
    int x = 0, y = 0;
    assignRounded(x, XV);
    assignRounded(y, y0);
    for (int r = 3; r <= N; ++r) {
        const ResultsRecord &rec = frame.record(r);
        const float torque = rec[Field::te], omega = rec[Field::omega];
        if (torque >= 0) {
            if (te.pos != 0)
                assignRounded(x, XV + torque * float(posW) / te.pos);
        } else if (te.neg != 0) {
            assignRounded(x, XV + torque * float(negW) / te.neg);
        }
        if (om.pos != 0)
            assignRounded(y, y0 + (frame.G - Z) * omega / om.pos);
        frame.segment(px, py, x, y, Colour::Yellow);
        if (ReadoutMap *map = frame.readout())
            map->addPathPoint(float(x), float(y), r);
        px = x;
        py = y;
        frame.progressAt(r);
    }
    frame.flushCurves();
    surface.circle(QPointF(px, py), 26, Colour::Yellow);
}

} // namespace dravik
