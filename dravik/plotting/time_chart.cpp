// SPDX-License-Identifier: GPL-3.0-or-later
// Time functions: up to seven quantities of a run over time, the mechanical
// ones on the first value scale and the electrical ones on the second.
#include "dravik/plotting/chart_start.h"

#include <optional>
#include <vector>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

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

// The least and the largest value of every field of the records taken, a
// record at a time; a value that is not a number counts in neither, as in
// no comparison.
class FieldExtremes {
public:
    void take(const ResultsRecord *records, int count)
    {
        static_assert(sizeof(ResultsRecord) == 2 * sizeof(Floats));
        Floats low[2] = {m_low[0], m_low[1]}, high[2] = {m_high[0], m_high[1]};
        for (int k = 0; k < count; ++k) {
            for (int half = 0; half < 2; ++half) {
                Floats v;
                std::memcpy(&v, records[k].data() + 4 * half, sizeof v);
                low[half] = pick(v < low[half], v, low[half]);
                high[half] = pick(v > high[half], v, high[half]);
            }
        }
        for (int half = 0; half < 2; ++half) {
            m_low[half] = low[half];
            m_high[half] = high[half];
        }
    }
    float least(int field) const { return m_low[field / 4][field % 4]; }
    float largest(int field) const { return m_high[field / 4][field % 4]; }

private:
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    Floats m_low[2] = {{kInf, kInf, kInf, kInf}, {kInf, kInf, kInf, kInf}};
    Floats m_high[2] = {{-kInf, -kInf, -kInf, -kInf}, {-kInf, -kInf, -kInf, -kInf}};
};

// The second run laid over the time functions: its source, read through a
// buffer of its own, when it holds a run at all.
class Comparison {
public:
    // A source without the results mark in its first record is no run: its
    // read problem, if any, is noted and it is left out.
    Comparison(RecordSource *source, QString &readProblem)
    {
        if (!source)
            return;
        const auto first = source->read(1);
        if (!first || (*first)[0] != kResultsMark) {
            if (readProblem.isEmpty())
                readProblem = source->readProblem();
            return;
        }
        m_buffer.emplace(*source, readProblem);
    }
    bool drawn() const { return m_buffer.has_value(); }
    RecordBuffer &records() { return *m_buffer; }
    int lastRecord() const { return m_buffer ? m_buffer->lastRecord() : 0; }
    // Its file line, under the chart's own.
    FileLine fileLine() const
    {
        const RecordSource &source = m_buffer->source();
        return FileLine{QStringLiteral("Porównanie (linie przerywane): "), source.name(), source.bytes(),
                        source.lastRecord()};
    }

private:
    std::optional<RecordBuffer> m_buffer;
};

} // namespace

ChartScene drawTimeFunctions(RecordSource &records, RecordSource *compared, const ChartInput &input,
                             const CurveFlags &flags, ChartLabels labels)
{
    ChartStart start(records, input, std::move(labels), FrameKind::TwoScale);
    auto &[scene, layout, sink, own] = start;
    const int N = own.lastRecord();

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
    const float Ian = own.record(1)[3];  // record 1, field 4: the rated current

    // A compared run shares the scales: its extremes count as the chart's
    // own, and the time axis runs to the later of the two ends.
    Comparison comparison(compared, scene.readProblem);
    const bool comparing = comparison.drawn();
    const int compareN = comparison.lastRecord();
    const auto bufferOf = [&](int run) -> RecordBuffer & { return run == 0 ? own : comparison.records(); };
    const auto sourceOf = [&](int run) -> RecordSource & {
        return run == 0 ? records : comparison.records().source();
    };

    // Extremes of the mechanical and the electrical scale, and the own run's
    // current peak, in one pass over each run. The largest magnitude of a
    // curve is that of its least or its largest value (each product keeps
    // the order of the values), so the pass keeps only those two; a value
    // that is not a number counts in neither, as in no comparison.
    FieldExtremes extremes;
    for (int run = 0; run < (comparing ? 2 : 1); ++run) {
        const int last = run == 0 ? N : compareN;
        const bool peak = run == 0 && flags.ia;
        for (int first = 3; first <= last; first += kBlockRecords) {
            const int count = std::min(kBlockRecords, last - first + 1);
            const ResultsRecord *block = bufferOf(run).records(first, count);
            extremes.take(block, count);
            if (!peak)
                continue;
            for (int k = 0; k < count; ++k) {
                const float ia = block[k][Field::ia];
                if (std::fabs(ia) > iaPeak) {
                    iaPeak = std::fabs(ia);
                    if (ia > 0) {
                        if (first + k <= 32767)  // the peak's record number is 16-bit
                            peakRecord = first + k;
                        assignQuotient(peakRatio, iaPeak, Ian);
                    }
                }
            }
        }
    }
    for (int i = 0; i < curveCount; ++i) {
        const TimeCurve &c = curves[i];
        const float least = extremes.least(c.field), largest = extremes.largest(c.field);
        if (!c.shown || !(least <= largest))
            continue;
        float &M = c.electrical ? M2 : M1;
        for (const float v : {least, largest}) {
            const float magnitude = std::fabs(c.factor * v);
            if (magnitude > M)
                M = magnitude;
        }
        if (least < 0)
            nonNegative = false;
    }
    const float ownEnd = own.record(N)[Field::t];
    const float compareEnd = comparing ? comparison.records().record(compareN)[Field::t] : 0;
    const float tEnd = comparing && compareEnd > ownEnd ? compareEnd : ownEnd;

    if (M1 < 0.01f)
        M1 = 1;
    if (M2 < 0.01f)
        M2 = 1;
    if (flags.ia || flags.ea)
        M2 = float(1.1 * M2);

    layout.clearSurface();
    layout.drawRows();
    float Z = 0;
    if (nonNegative)
        Z = float(std::nearbyint(0.95 * layout.H));
    else
        layout.middleZero(Z);
    const float y0 = Z - layout.L;
    // The run that ends last (or the only one) keeps x = XL + r * D and
    // gives the time axis its scale.
    const int axisRun = comparing && compareEnd > ownEnd ? 1 : 0;
    const int lasts[2] = {N, compareN};
    float axisD = 0;
    assignQuotient(axisD, float(0.83 * layout.W), float(lasts[axisRun]));
    const TimeScale axis = timeScaleOf(sourceOf(axisRun), layout.XL, axisD);
    layout.drawTimeAxes(tEnd, y0, ChartLayout::TimeEnd::UnitBeside, axis);
    scene.readout.milliseconds = inMilliseconds(tEnd);
    scene.mapping.setTime(axis);
    const float tops[2] = {M1, M2};
    const char *units[2] = {"Nm rd/s", " V; A"};
    for (int column = 0; column < 2; ++column) {
        const float M = tops[column];
        layout.setScaleLabel(column, 0, QString::fromUtf8(units[column]) + QLatin1Char('\n') + layout.fixed(M));
        if (nonNegative)
            layout.setScaleRows(column, [M](int k) { return M * float(6 - k) / 6; });
        else
            layout.setScaleRows(column, [M](int k) { return M * float(3 - k) / 3; });
    }
    layout.setFileLine(layout.XL, ownFileLine(records),
                       comparing ? std::optional<FileLine>(comparison.fileLine()) : std::nullopt);
    layout.showScaleLabels();

    // Drawing pass: the compared run first, so the chart's own run, the one
    // its legends and peak note speak of, is never covered by the dashes.
    // The run that does not give the axis its scale is laid by its own times
    // on it, so both runs stand at the same x at the same t whatever their steps.
    ValueScale scales[curveCount];
    for (int i = 0; i < curveCount; ++i) {
        const TimeCurve &c = curves[i];
        scales[i] = ValueScale::uniform(Z, Z - layout.G, c.electrical ? M2 : M1, c.factor, layout.L);
        if (c.shown)
            mapCurve(scene, ReadoutCurve{c.quantity, QString::fromLatin1(c.name), QString::fromLatin1(c.unit), c.colour},
                     scales[i]);
    }
    std::vector<RowOfValue> rows(scales, scales + curveCount);
    int shown[curveCount], shownField[curveCount], shownCount = 0;
    for (int i = 0; i < curveCount; ++i) {
        if (curves[i].shown) {
            shownField[shownCount] = curves[i].field;
            shown[shownCount++] = i;
        }
    }
    std::vector<int> xs(kBlockRecords), ys(kBlockRecords);
    std::vector<float> values(size_t(shownCount) * kBlockRecords);
    const ProgressBar progress(input.progress, N + compareN);
    for (int run = comparing ? 1 : 0; run >= 0; --run) {
        const int last = lasts[run];
        const bool byTime = run != axisRun;
        double x0 = layout.XL, dx = axisD;
        if (byTime) {
            const TimeScale times = timeScaleOf(sourceOf(run), 0, 0);
            const auto start = axis.x(times.t3);
            if (start && std::isfinite(times.step)) {
                dx = axisD * times.step / axis.step;
                x0 = *start - 3 * dx;
            } else {
                // No time scale to lay it on: its records over its share of the axis.
                const float s = (run == 0 ? ownEnd : compareEnd) / tEnd;
                float D = 0;
                assignQuotient(D, float(0.83 * layout.W), float(last));
                dx = D * (std::isfinite(s) && s > 0 && s <= 1 ? s : 1.0f);
            }
        }
        const RecordAxis drawnAt{x0, dx, !byTime, 3, last};
        mapRun(scene, run, drawnAt, sourceOf(run), run == 0 ? QString() : QStringLiteral(" (porówn.)"));
        // The compared run's curves take slots of their own, laid first.
        const int firstSlot = run == 0 ? curveCount : 0;
        int designated[curveCount];
        CurveSink::PathEnd ends[curveCount];
        DashedPath dashes[curveCount];
        for (int i = 0; i < curveCount; ++i) {
            designated[i] = -1;
            if (run == 0) {
                if (const auto d = common::text::truncToInt32(curves[i].designated * N))
                    designated[i] = *d;
            }
        }
        // A block of records at a time: their x once, then each curve's rows
        // and pieces in one go.
        int x = 0;
        for (int first = 3; first <= last; first += kBlockRecords) {
            const int count = std::min(kBlockRecords, last - first + 1);
            const ResultsRecord *block = bufferOf(run).records(first, count);
            for (int k = 0; k < count; ++k) {
                assignRounded(x, drawnAt.x(first + k));
                xs[size_t(k)] = x;
            }
            // The shown curves' values side by side, each record read once.
            for (int k = 0; k < count; ++k)
                for (int j = 0; j < shownCount; ++j)
                    values[size_t(j) * kBlockRecords + size_t(k)] = block[k][shownField[j]];
            for (int j = 0; j < shownCount; ++j) {
                const int i = shown[j];
                const TimeCurve &c = curves[i];
                int *row = ys.data();
                int y = ends[i].y;
                rows[size_t(i)].placeAll(y, &values[size_t(j) * kBlockRecords], row, count);
                // The legend and the peak note stand at their record's point.
                const auto before = [&](int k) { return k > 0 ? row[k - 1] : ends[i].y; };
                if (const int k = designated[i] - first; k >= 0 && k < count)
                    layout.placeLegendA(c.legend, QString::fromLatin1(c.caption), c.colour, xs[size_t(k)], row[k],
                                        before(k));
                if (const int k = peakRecord - first; run == 0 && c.field == Field::ia && k >= 0 && k < count) {
                    common::drawing::Label &note = layout.labEt(7);
                    note.text = QStringLiteral("Ia/Ian=") + layout.fixed(peakRatio);
                    note.pos = QPointF(xs[size_t(k)] + layout.sizeOf(note).height(), row[k]);
                    note.colour = Colour::LightGreen;
                    note.visible = true;
                }
                if (run == 0) {
                    sink.path(ends[i], xs.data(), row, count, c.colour, firstSlot + i);
                    continue;
                }
                for (int k = 0; k < count; ++k) {
                    if (ends[i].x > 0)
                        dashes[i].segment(sink, ends[i].x, ends[i].y, xs[size_t(k)], row[k], c.colour, firstSlot + i);
                    ends[i] = CurveSink::PathEnd{xs[size_t(k)], row[k]};
                }
            }
            for (int r = first; r < first + count; ++r)
                progress.at(r, run == 0 ? compareN : 0);
        }
        for (DashedPath &path : dashes)
            path.finish(sink);
    }
    layout.separateLegends();
    sink.finish();
    return std::move(scene);
}

} // namespace dravik
