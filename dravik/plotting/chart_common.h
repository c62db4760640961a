// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the chart procedures share beside their layout and curves: the
// palette, the record's fields, rounding into twips, the powers of a record
// and the progress bar. Internal to the chart procedures.
#include "common/text/rounding.h"
#include "dravik/plotting/charts.h"
#include "dravik/simulation/results_file.h"

#include <QRgb>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace dravik::chart {

// The 16-colour palette entries the charts use.
namespace Colour {
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb Grey = 0xff808080;      // 8
inline constexpr QRgb LightBlue = 0xff0000ff;  // 9
inline constexpr QRgb LightGreen = 0xff00ff00; // 10
inline constexpr QRgb LightCyan = 0xff00ffff;  // 11
inline constexpr QRgb LightRed = 0xffff0000;   // 12
inline constexpr QRgb LightMagenta = 0xffff00ff; // 13
inline constexpr QRgb Yellow = 0xffffff00;     // 14
inline constexpr QRgb White = 0xffffffff;      // 15
} // namespace Colour

// Data-record fields, counted from 0 (the file's field numbers minus one).
namespace Field {
inline constexpr int t = 0, ia = 1, omega = 2, u = 3, te = 4, tl = 5, iff = 6, ea = 7;
}

enum class FrameKind { OneScale, TwoScale };

// Lbl(0)..Lbl(20): Lbl(20) is a second file line, under Lbl(12).
inline constexpr int kLblCount = 21;
inline constexpr int kSecondFileLine = 20;

// Records a chart over time reads and draws at a time.
inline constexpr int kBlockRecords = 2048;

// Four values worked side by side (the compiler's vector extension: SSE on
// x86-64, NEON on ARM, plain code elsewhere), and the choice per lane.
using Floats = float __attribute__((vector_size(16)));
using Ints = int __attribute__((vector_size(16)));
inline Floats pick(Ints mask, Floats ifSet, Floats otherwise)
{
    return reinterpret_cast<Floats>((reinterpret_cast<Ints>(ifSet) & mask)
                                    | (reinterpret_cast<Ints>(otherwise) & ~mask));
}

// Assigns round(value) (ties to even) when it is a finite int32; a failing
// conversion leaves the target as it was.
inline void assignRounded(int &target, double value)
{
    if (const auto v = common::text::roundToInt32(value))
        target = *v;
}
// Assigns a / b unless b is zero.
inline void assignQuotient(float &target, float a, float b)
{
    if (b != 0.0f)
        target = a / b;
}

// The whole twip a value is drawn at through `scale`, as
//     if (const auto at = scale.at(v)) assignRounded(y, *at);
// sets it: one value at a time, or a block of a long run four at a time.
class RowOfValue {
public:
    explicit RowOfValue(const ValueScale &scale) : m_scale(scale) {}

    // Sets y to the row of v; leaves it as it was where the scale places
    // nothing (a range of zero, a value that is not a number, a position
    // beyond the whole numbers).
    void place(int &y, float v) const
    {
        if (const auto at = m_scale.at(v))
            assignRounded(y, *at);
    }
    // rows[k] = the row of values[k] for k < count, each set as place()
    // sets it from the row before (from y before the first); y ends on the
    // last. Four values at a time by at()'s own single-precision steps.
    void placeAll(int &y, const float *values, int *rows, int count) const;

private:
    ValueScale m_scale;
};

// Efficiency and the two powers of a record.
struct Powers {
    float eta = 0;
    float pel = 0;
    float pmech = 0;

    // Against reference voltage v; a zero denominator leaves eta as it was.
    void compute(const ResultsRecord &rec, float v)
    {
        const float i = rec[Field::ia];
        float ratio = eta;
        assignQuotient(ratio, rec[Field::te] * rec[Field::omega], v * i);
        eta = std::fabs(ratio);
        pel = std::fabs(v * i);
        pmech = pel * eta;
    }
    // The record as the chart draws it on its own: against the supply while
    // it is on, else against the back EMF while a current flows, else nothing.
    static Powers asDrawn(const ResultsRecord &rec)
    {
        Powers pw;
        const float u = rec[Field::u], i = rec[Field::ia], ea = rec[Field::ea];
        if (u > 0)
            pw.compute(rec, u);
        else if (std::fabs(i * ea) > 0)
            pw.compute(rec, ea);
        return pw;
    }
};

// The progress bar: called at every record number divisible by 50 with
// its value, over `total` records of every run the chart draws.
class ProgressBar {
public:
    ProgressBar(const std::function<void(float)> &report, int total) : m_report(report), m_total(total) {}
    // Record r of a run drawn after `before` records of other runs.
    void at(int r, int before = 0) const
    {
        if (r % 50 == 0 && m_report && m_total != 0)
            m_report(float(before + r) * 99.8f / float(m_total) + 0.1f);
    }

private:
    const std::function<void(float)> &m_report;
    int m_total;
};

// Records that run `run` (0 the chart's own, 1 the compared one) of `source`
// lies on the picture as `axis` says, for the mapping and the readout alike.
inline void mapRun(ChartScene &scene, int run, const RecordAxis &axis, const RecordSource &source,
                   const QString &suffix = {})
{
    scene.mapping.setRun(run, axis);
    if (scene.readout.runs.size() <= size_t(run))
        scene.readout.runs.resize(size_t(run) + 1);
    scene.readout.runs[size_t(run)] =
        ReadoutRun{source.path(), axis.x0, axis.dx, axis.firstRecord, axis.lastRecord, suffix, source.stamp()};
}
// A curve drawn through `scale`, whose values the readout shows under its
// name; `perShown` is the drawn value per unit shown.
inline void mapCurve(ChartScene &scene, const ReadoutCurve &curve, const ValueScale &scale, double perShown = 1)
{
    scene.mapping.addCurve(curve.quantity, scale, perShown);
    scene.readout.curves.push_back(curve);
}

// Whether a time axis ending at tEnd counts milliseconds.
inline bool inMilliseconds(float tEnd) { return !(tEnd >= 1); }

} // namespace dravik::chart
