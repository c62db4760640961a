// SPDX-License-Identifier: GPL-3.0-or-later
// Efficiency, mechanical and electrical power over time. While the supply is
// off the back EMF stands in for the supply voltage; intervals of supplied
// operation without positive current are hatched under the mechanical power.
#include "dravik/plotting/chart_start.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dravik {

using namespace chart;


// Makes two passes over the data records 3..N. The first finds the largest efficiency and power
// for the scales. The second places and emits the three curves and the hatching one block at a
// time. All drawing goes through the parts of `start`, and its scene is returned at the end.
ChartScene drawPowerEfficiency(RecordSource &records, const ChartInput &input, ChartLabels labels)
{
    ChartStart start(records, input, std::move(labels), FrameKind::TwoScale);
    auto &[scene, layout, sink, run] = start;
    const int N = run.lastRecord();

    Powers pw;
    float etaMax = 0, pMax = 0;
    // A nonzero supply voltage gives the powers with u. Otherwise a nonzero current·EMF product
    // gives them with ea. A record with neither is skipped and counts in no maximum.
    for (int r = 3; r <= N; ++r) {
        const ResultsRecord &rec = run.record(r);
        const float u = rec[Field::u], i = rec[Field::ia], ea = rec[Field::ea];
        if (std::fabs(u) > 0)
            pw.compute(rec, u);
        else if (std::fabs(i * ea) > 0)
            pw.compute(rec, ea);
        else
            continue;
        // Both maxima start at 0, so negative values never raise them. pMax takes both powers
        // because they share one value scale.
        if (pw.eta > etaMax)
            etaMax = pw.eta;
        if (pw.pel > pMax)
            pMax = pw.pel;
        if (pw.pmech > pMax)
            pMax = pw.pmech;
    }
    const float tEnd = run.record(N)[Field::t];
    // A run with no powered record, or only tiny values, gets a top of 1 rather than a near-zero
    // one.
    if (etaMax < 0.01f)
        etaMax = 1;
    if (pMax < 0.01f)
        pMax = 1;

    int z = 0;
    // The zero line sits at 95 % of the height, rounded. y0 is L above it and carries the time
    // axis.
    assignRounded(z, 0.95 * layout.H);
    const float Z = float(z);
    const float y0 = Z - layout.L;
    layout.clearSurface();
    layout.drawRows();
    float D = 0;
    // 83 % of the width is spread over N records. For example, W = 1000 and N = 500 give D = 1.66
    // per record.
    assignQuotient(D, float(0.83 * layout.W), float(N));
    // The first data record lies on the vertical axis.
    const float shift = layout.XL - 3 * D;
    // Built on the same shift and D as the records, so the axis ticks line up with the drawn
    // points.
    const TimeScale time = timeScaleOf(records, shift, D);
    layout.drawTimeAxes(tEnd, y0, ChartLayout::TimeEnd::UnitBeside, time);
    scene.readout.milliseconds = inMilliseconds(tEnd);
    scene.mapping.setTime(time);
    // Rows 1..5 stand at (6−k)/6 of the top. For example, etaMax = 0.9 labels row 1 as 100·0.9·5/6
    // = 75.
    layout.setScaleLabel(0, 0, QStringLiteral("%\n") + layout.fixed(100 * etaMax));
    for (int k = 1; k <= 5; ++k)
        layout.setScaleLabel(0, k, layout.fixed(100 * etaMax * float(6 - k) / 6));
    layout.setScaleLabel(0, 6, layout.oneDecimal(0));
    // The 6000 divisor is the six rows times 1000 for W to kW.
    layout.setScaleLabel(1, 0, QStringLiteral("kW\n") + layout.fixed(pMax / 1000));
    for (int k = 1; k <= 5; ++k)
        layout.setScaleLabel(1, k, layout.fixed(pMax * float(6 - k) / 6000));
    layout.setScaleLabel(1, 6, layout.fixed(0));
    layout.setFileLine(layout.XL, ownFileLine(records));
    layout.showScaleLabels();

    // `designated` is the fraction of N at whose record the legend stands. legendRecord stays −1
    // when none is set.
    struct Curve {
        QRgb colour;
        const char *caption;
        double designated;
        int legendRecord = -1;
    } curves[3] = {
        {Colour::Yellow, "Sprawność", 0.1},
        {Colour::LightRed, "Pmech", 0.2},
        {Colour::LightMagenta, "Pel", 0.3},
    };
    // For example, N = 1000 puts the Pmech legend at record 200. A failed conversion leaves −1,
    // which matches no block index.
    for (Curve &c : curves)
        if (const auto d = common::text::truncToInt32(c.designated * N))
            c.legendRecord = *d;

    // The efficiency is drawn as a fraction and shown in per cent, the
    // powers drawn in W and shown in kW.
    const RecordAxis drawnAt{shift, D, true, 3, N};
    mapRun(scene, 0, drawnAt, records);
    const ValueScale scales[3] = {ValueScale::uniform(Z, Z - layout.G, etaMax, 1, layout.L),
                                  ValueScale::uniform(Z, Z - layout.G, pMax, 1, layout.L),
                                  ValueScale::uniform(Z, Z - layout.G, pMax, 1, layout.L)};
    mapCurve(scene, ReadoutCurve{Quantity::Efficiency, QString::fromUtf8("Sprawność"), QStringLiteral("%"), Colour::Yellow},
             scales[0], 0.01);
    mapCurve(scene, ReadoutCurve{Quantity::MechanicalPower, QStringLiteral("Pmech"), QStringLiteral("kW"), Colour::LightRed},
             scales[1], 1000);
    mapCurve(scene, ReadoutCurve{Quantity::ElectricalPower, QStringLiteral("Pel"), QStringLiteral("kW"), Colour::LightMagenta},
             scales[2], 1000);
    RowOfValue rows[3] = {RowOfValue(scales[0]), RowOfValue(scales[1]), RowOfValue(scales[2])};
    const ProgressBar progress(input.progress, N);
    // hatch is set only while u > 0, so the following back-EMF records keep the last supplied
    // state.
    bool hatch = false;
    int x = 0;
    // Each end carries a curve's last point across blocks, so consecutive pieces join.
    CurveSink::PathEnd ends[3];
    // A block of records at a time: their x and powers in order, then each
    // curve's rows and pieces in one go.
    std::vector<int> xs(kBlockRecords), ys(kBlockRecords);
    std::vector<float> values(3 * size_t(kBlockRecords));
    std::vector<char> hatched(kBlockRecords);
    for (int first = 3; first <= N; first += kBlockRecords) {
        // The last block takes the remaining N − first + 1 records.
        const int count = std::min(kBlockRecords, N - first + 1);
        const ResultsRecord *block = run.records(first, count);
        for (int k = 0; k < count; ++k) {
            const ResultsRecord &rec = block[k];
            assignRounded(x, drawnAt.x(first + k));
            xs[size_t(k)] = x;
            const float u = rec[Field::u], i = rec[Field::ia], ea = rec[Field::ea];
            if (u > 0) {
                pw.compute(rec, u);
                hatch = i <= 0;
            } else if (std::fabs(i * ea) > 0) {
                pw.compute(rec, ea);
            } else {
                // Unpowered records draw at zero instead of repeating the previous powers.
                pw = Powers{};
            }
            values[size_t(k)] = pw.eta;
            values[size_t(kBlockRecords + k)] = pw.pmech;
            values[size_t(2 * kBlockRecords + k)] = pw.pel;
            hatched[size_t(k)] = hatch && (first + k) % 5 == 0;
        }
        for (int c = 0; c < 3; ++c) {
            const Curve &curve = curves[c];
            int *row = ys.data();
            int y = ends[c].y;
            // Row placement starts from the curve's previous y, which is the end of the last
            // block.
            rows[c].placeAll(y, &values[size_t(c) * kBlockRecords], row, count);
            // k is the legend record's index in this block. At k = 0 the neighbouring row comes
            // from the previous block's end.
            if (const int k = curve.legendRecord - first; k >= 0 && k < count)
                layout.placeLegendA(c, QString::fromUtf8(curve.caption), curve.colour, xs[size_t(k)], row[k],
                                    k > 0 ? row[k - 1] : ends[c].y);
            sink.path(ends[c], xs.data(), row, count, curve.colour, c);
            // Supplied operation without positive current, hatched under
            // the mechanical power every fifth record.
            if (c == 1) {
                for (int k = 0; k < count; ++k)
                    if (hatched[size_t(k)])
                        sink.segment(xs[size_t(k)], y0, xs[size_t(k)], row[k], Colour::LightRed, c);
            }
        }
        for (int r = first; r < first + count; ++r)
            progress.at(r);
    }
    // Runs after every legend is placed, so overlaps are resolved among all of them.
    layout.separateLegends();
    sink.finish();
    return std::move(scene);
}

} // namespace dravik
