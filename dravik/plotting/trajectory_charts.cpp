// SPDX-License-Identifier: GPL-3.0-or-later
// The run as a path in the torque-speed plane: the dynamic characteristic
// (torque over speed) and the starting diagram (speed over torque).
#include "dravik/plotting/chart_start.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
std::pair<Extent, Extent> torqueAndSpeedExtents(RecordBuffer &records)
{
    Extent te, omega;
    const int last = records.lastRecord();
    for (int first = 3; first <= last; first += kBlockRecords) {
        const int count = std::min(kBlockRecords, last - first + 1);
        const ResultsRecord *block = records.records(first, count);
        for (int k = 0; k < count; ++k) {
            te.take(block[k][Field::te]);
            omega.take(block[k][Field::omega]);
        }
    }
    return {te, omega};
}

// The run's path from (px, py): field `acrossField` of each record through
// `across` and `upField` through `up`, a block of records at a time. A
// coordinate whose range is zero stays where it was, from (x, y) on. Ends
// with the last point's circle.
void tracePath(ChartStart &start, const ChartInput &input, int acrossField, const ValueScale &across, int upField,
               const ValueScale &up, float px, float py, int x, int y)
{
    auto &[scene, layout, sink, run] = start;
    const int N = run.lastRecord();
    const RowOfValue acrossAt(across), upAt(up);
    std::vector<float> acrossValues(kBlockRecords), upValues(kBlockRecords);
    std::vector<int> xs(kBlockRecords), ys(kBlockRecords);
    const ProgressBar progress(input.progress, N);
    for (int first = 3; first <= N; first += kBlockRecords) {
        const int count = std::min(kBlockRecords, N - first + 1);
        const ResultsRecord *block = run.records(first, count);
        for (int k = 0; k < count; ++k) {
            acrossValues[size_t(k)] = block[k][acrossField];
            upValues[size_t(k)] = block[k][upField];
        }
        acrossAt.placeAll(x, acrossValues.data(), xs.data(), count);
        upAt.placeAll(y, upValues.data(), ys.data(), count);
        for (int k = 0; k < count; ++k) {
            const float nx = float(xs[size_t(k)]), ny = float(ys[size_t(k)]);
            sink.segment(px, py, nx, ny, Colour::Yellow);
            scene.readout.addPathPoint(nx, ny, first + k);
            px = nx;
            py = ny;
            progress.at(first + k);
        }
    }
    sink.finish();
    scene.drawing.circle(QPointF(px, py), 26, Colour::Yellow);
}

// The plot width, 0.89 W, as (0.95 - 0.06) W.
float plotWidth(const ChartLayout &layout) { return float((0.95 - 0.06) * layout.W); }

QString wholeNumber(float v, const QString &previous)
{
    if (const auto n = common::text::roundToInt16(v))
        return QString::number(*n);
    return previous;
}

// The path's two quantities, across first, on the scales the chart draws
// them with; the values under the pointer read them in this order.
void mapPath(ChartScene &scene, const RecordSource &source, bool speedAcross, const ValueScale &across,
             const ValueScale &up)
{
    scene.readout.pathFile = source.path();
    scene.readout.pathStamp = source.stamp();
    const ReadoutCurve omega{Quantity::Omega, QStringLiteral("Omega"), QStringLiteral("rad/s")};
    const ReadoutCurve torque{Quantity::Te, QStringLiteral("Te"), QStringLiteral("Nm")};
    ReadoutCurve first = speedAcross ? omega : torque, second = speedAcross ? torque : omega;
    first.colour = Colour::White;
    second.colour = Colour::Yellow;
    scene.mapping.setAcross(first.quantity, across);
    scene.readout.curves.push_back(first);
    mapCurve(scene, second, up);
}

} // namespace

ChartScene drawDynamicCharacteristic(RecordSource &records, const ChartInput &input, ChartLabels labels)
{
    ChartStart start(records, input, std::move(labels), FrameKind::OneScale);
    auto &[scene, layout, sink, run] = start;
    const auto extents = torqueAndSpeedExtents(run);
    const Extent te = extents.first, om = extents.second;
    const float omMax = std::max(om.pos, om.neg);
    const float P = plotWidth(layout);
    const float H = float(layout.H);

    // With no torque at all the scale has no negative part either. The split
    // is taken in double (the constant is a double), so that Z rounds as the
    // proportional way defines it, not as a single-precision product would.
    double share = 0.8136 * H;
    const float range = te.pos + te.neg;
    if (range != 0)
        share = double(te.pos) * 0.8136 * H / double(range);
    int z = 0;
    assignRounded(z, double(layout.G) + share);
    const float Z = float(z);
    const float y0 = Z - layout.L;

    layout.clearSurface();
    layout.drawRows();
    layout.drawVerticals(float(0.08 * layout.W));
    layout.horizontalAxis(y0);
    layout.verticalAxis(layout.XL);

    std::array<std::optional<QString>, 5> captions;
    captions[0] = QStringLiteral("0");
    captions[1] = wholeNumber(omMax / 4, layout.lbl(1).text);
    captions[2] = wholeNumber(omMax / 2, layout.lbl(2).text);
    captions[3] = wholeNumber(3 * omMax / 4, layout.lbl(3).text);
    if (const auto top = common::text::roundToInt16(omMax))
        captions[4] = common::text::plain(double(*top)) + QStringLiteral("\n{rad/s}");
    layout.setHorizontalLabels(captions, y0);

    layout.setScaleLabel(0, 0, QStringLiteral("Nm\n") + layout.fixed(te.pos));
    layout.setScaleRows(0, [&](int k) { return (te.pos + te.neg) * float(6 - k) / 6 - te.neg; });
    layout.setFileLine(float(0.06 * layout.W), ownFileLine(records));
    layout.showScaleLabels();

    // Speed across from the value axis; torque up from the zero row, or,
    // never a positive torque, the zero row the top row and the negative
    // range filling the plot.
    const ValueScale across = ValueScale::uniform(layout.XL, -P, omMax);
    const ValueScale up = te.pos != 0 ? ValueScale::uniform(y0, -(layout.G - Z), te.pos)
                          : ValueScale::uniform(y0, 0.8136f * H, te.neg);
    mapPath(scene, records, true, across, up);
    // Both curves start at the origin of the axes.
    int x = 0, y = 0;
    assignRounded(x, layout.XL);
    assignRounded(y, y0);
    tracePath(start, input, Field::omega, across, Field::te, up, layout.XL, y0, x, y);
    return std::move(scene);
}

ChartScene drawStartingDiagram(RecordSource &records, const ChartInput &input, ChartLabels labels)
{
    ChartStart start(records, input, std::move(labels), FrameKind::OneScale);
    auto &[scene, layout, sink, run] = start;
    const auto extents = torqueAndSpeedExtents(run);
    const Extent te = extents.first, om = extents.second;
    const float P = plotWidth(layout);

    int z = 0;
    assignRounded(z, layout.G + 0.8136 * layout.H);
    const float Z = float(z);
    const float y0 = Z - layout.L;
    float negShare = 0;
    assignQuotient(negShare, te.neg * P, te.neg + te.pos);
    int negW = 0, posW = 0;
    assignRounded(negW, negShare);
    assignRounded(posW, P - negShare);
    const float XV = layout.XL + float(negW);

    layout.clearSurface();
    layout.drawRows();
    layout.drawVerticals(float(0.06 * layout.W));
    layout.horizontalAxis(y0);
    layout.verticalAxis(XV);

    const float range = te.neg + te.pos;
    std::array<std::optional<QString>, 5> captions;
    captions[0] = layout.fixed(0.0f - te.neg);
    captions[1] = layout.fixed(range / 4 - te.neg);
    captions[2] = layout.fixed(range * 2 / 4 - te.neg);
    captions[3] = layout.fixed(range * 3 / 4 - te.neg);
    captions[4] = layout.fixed(te.pos);
    layout.setHorizontalLabels(captions, y0);

    layout.setScaleLabel(0, 0, QStringLiteral("rd/s\n") + layout.fixed(om.pos));
    layout.setScaleRows(0, [&](int k) { return (om.neg + om.pos) * float(6 - k) / 6 - om.neg; });
    layout.setFileLine(float(0.06 * layout.W), ownFileLine(records));
    layout.showScaleLabels();

    // Torque across from the torque axis, each side over its own share of
    // the width; speed up from the zero row.
    const ValueScale across{XV, -float(posW), te.pos, -float(negW), te.neg};
    const ValueScale up = ValueScale::uniform(y0, -(layout.G - Z), om.pos);
    mapPath(scene, records, false, across, up);
    int x = 0, y = 0;
    assignRounded(x, XV);
    assignRounded(y, y0);
    tracePath(start, input, Field::te, across, Field::omega, up, XV, y0, x, y);
    return std::move(scene);
}

} // namespace dravik
