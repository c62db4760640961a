// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_readout.h"

#include "dravik/plotting/chart_common.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace dravik {

using common::drawing::Readout;
using common::drawing::readoutText;
using namespace chart;

namespace {

// Lines for the time axis and for the file-changed note use this colour; along a path, the time
// line uses kTimeText instead.
constexpr QRgb kAxisText = Colour::White;
constexpr QRgb kTimeText = 0xffc0c0c0;

// Interpolates in double and narrows the result to float. f = 0 gives a and f = 1 gives b; for
// example, a = 2, b = 4 and f = 0.25 give 2.5.
float lerp(float a, float b, double f) { return float(a + (b - a) * f); }

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    // An empty path or a failed stat returns the default stamp, so all missing files compare
    // equal, and a file that appears or vanishes changes its stamp.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    // Seconds and nanoseconds are folded into one count, so rewrites within the same second still
    // differ; for example, 12 s and 500 ns give 12000000500.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    // Device and inode tell apart a file replaced by another, even when its size and times match.
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

void ReadoutMap::addPathPoint(float x, float y, int record)
{
    // Only an exact repeat of the latest point is dropped; a point matching an earlier one is
    // still added.
    if (!path.empty() && path.back().x == x && path.back().y == y)
        return;
    // At the limit, the indices 0, 2, 4, … are kept, so 262144 points become 131072, and the new
    // point is appended after them.
    if (path.size() >= kMaxPathPoints) {
        // Every other point goes; the path's ends stay.
        size_t kept = 0;
        for (size_t i = 0; i < path.size(); i += 2)
            path[kept++] = path[i];
        path.resize(kept);
    }
    path.push_back(PathPoint{x, y, record});
}

// m_map is declared before m_pathIndex, so the index is built from the moved map's path and not
// from the empty argument.
ChartReadout::ChartReadout(ReadoutMap map) : m_map(std::move(map)), m_pathIndex(m_map.path)
{
    // One reader per run, in run order, lets overTime index m_readers with the run number; a path
    // chart has a single reader for pathFile.
    if (m_map.path.empty()) {
        for (const ReadoutRun &run : m_map.runs)
            m_readers.push_back(std::make_unique<ResultsReader>(run.path));
    } else {
        m_readers.push_back(std::make_unique<ResultsReader>(m_map.pathFile));
    }
}

std::optional<Readout> ChartReadout::at(QPointF point, const QLocale &locale)
{
    // Half a twip of slack across: a record drawn on the value axis or at the
    // plot's end is rounded to a whole twip, which may lie just outside.
    if (!m_map.plot.adjusted(-0.5, 0, 0.5, 0).contains(point) || m_map.curves.empty())
        return std::nullopt;
    // Every call stats the files again before any record is read, so a rewritten file gives the
    // note instead of values.
    if (filesChanged()) {
        Readout changed;
        changed.x = point.x();
        changed.top = m_map.plot.top();
        changed.bottom = m_map.plot.bottom();
        changed.lines.push_back({kFileChangedLine, kAxisText});
        return changed;
    }
    // An empty path means the chart is over time.
    return m_map.path.empty() ? overTime(point, locale) : alongPath(point, locale);
}

bool ChartReadout::filesChanged() const
{
    // A path chart checks only its own file; the runs are not looked at.
    if (!m_map.path.empty())
        return FileStamp::of(m_map.pathFile) != m_map.pathStamp;
    for (const ReadoutRun &run : m_map.runs)
        if (FileStamp::of(run.path) != run.stamp)
            return true;
    return false;
}

// recordNumber matters only for ResistorPower, where a step reads zero from its stop record
// onward.
float ChartReadout::value(const ReadoutCurve &curve, const ResultsRecord &rec, int recordNumber) const
{
    switch (curve.quantity) {
    case Quantity::Omega: return rec[Field::omega];
    case Quantity::Ia: return rec[Field::ia];
    case Quantity::Te: return rec[Field::te];
    case Quantity::Tload: return rec[Field::tl];
    case Quantity::Supply: return rec[Field::u];
    case Quantity::FieldCurrent: return rec[Field::iff];
    case Quantity::BackEmf: return rec[Field::ea];
    case Quantity::ResistorPower: {
        // Clamping the step keeps the index within the four entries of stop and Rd.
        const int k = std::clamp(curve.step, 0, 3);
        if (recordNumber >= m_map.stop[size_t(k)])
            return 0;  // out of the circuit, as drawn
        const float i = rec[Field::ia];
        // i²·R in thousandths; for example, i = 10 and R = 2 give 0.2.
        return i * i * m_map.Rd[size_t(k)] / 1000;
    }
    case Quantity::Efficiency:
    case Quantity::MechanicalPower:
    case Quantity::ElectricalPower: {
        const Powers pw = Powers::asDrawn(rec);
        if (curve.quantity == Quantity::Efficiency)
            return 100 * pw.eta;
        return (curve.quantity == Quantity::MechanicalPower ? pw.pmech : pw.pel) / 1000;
    }
    }
    // A quantity not listed above reads as zero.
    return 0;
}

std::optional<Readout> ChartReadout::overTime(QPointF point, const QLocale &locale)
{
    Readout readout;
    readout.x = point.x();
    readout.top = m_map.plot.top();
    readout.bottom = m_map.plot.bottom();
    std::optional<float> time;
    std::vector<common::drawing::ReadoutLine> values;
    for (size_t n = 0; n < m_map.runs.size(); ++n) {
        const ReadoutRun &run = m_map.runs[n];
        // A dx that is not positive, NaN included, or a run with no records cannot be located and
        // is skipped.
        if (!(run.dx > 0) || run.lastRecord < run.firstRecord)
            continue;
        // The drawing rounds each record's x to a whole twip, so the first
        // and the last drawn point may lie up to half a twip outside the run.
        const double slack = 0.5 / run.dx;
        // Fractional record number under the pointer; for example, x0 = 100, dx = 2 and x = 107
        // give 3.5, so a = 3, b = 4 and f = 0.5.
        double at = (point.x() - run.x0) / run.dx;
        if (!(at >= run.firstRecord - slack && at <= run.lastRecord + slack))
            continue;
        // Within the slack but outside the run, the end record is read; at lastRecord, b equals a
        // and f is 0.
        at = std::clamp(at, double(run.firstRecord), double(run.lastRecord));
        const int a = int(std::floor(at));
        const int b = std::min(a + 1, run.lastRecord);
        const double f = at - a;
        ResultsReader &reader = *m_readers[n];
        const auto first = reader.read(a);
        const auto second = reader.read(b);
        // A failed read drops this run only; the other runs still give their values.
        if (!first || !second)
            continue;
        // The time comes from the first run read, since all runs share the time axis.
        if (!time)
            time = lerp((*first)[Field::t], (*second)[Field::t], f);
        for (const ReadoutCurve &curve : m_map.curves) {
            const float v = lerp(value(curve, *first, a), value(curve, *second, b), f);
            values.push_back({readoutText(curve.name + run.suffix, v, curve.unit, locale), curve.colour});
        }
    }
    // Nothing read from any run gives no readout, even inside the plot.
    if (!time)
        return std::nullopt;
    // In the unit the time axis is labelled in.
    const bool ms = m_map.milliseconds;
    readout.lines.push_back({readoutText(QStringLiteral("t"), ms ? 1000.0 * *time : double(*time),
                                         ms ? QStringLiteral("ms") : QStringLiteral("s"), locale),
                             kAxisText});
    // The time line comes first, then the values in run order and, within each run, in curve
    // order.
    readout.lines.insert(readout.lines.end(), values.begin(), values.end());
    return readout;
}

std::optional<Readout> ChartReadout::alongPath(QPointF point, const QLocale &locale)
{
    // The piece of the path nearest the point, and where on it.
    const std::vector<PathPoint> &path = m_map.path;
    const auto nearest = m_pathIndex.nearest(path, point);
    if (!nearest || m_readers.empty())
        return std::nullopt;
    const size_t piece = nearest->piece;
    const double along = nearest->along;
    const PathPoint &a = path[piece];
    // On the last point, b is a itself, so any value of along reads that point.
    const PathPoint &b = path[std::min(piece + 1, path.size() - 1)];
    ResultsReader &reader = *m_readers.front();
    const auto first = reader.read(a.record);
    const auto second = reader.read(b.record);
    if (!first || !second)
        return std::nullopt;

    Readout readout;
    // The line follows the pointer; the ring marks the point of the path read.
    readout.x = point.x();
    // Computed in double so that the ring lies on the drawn piece between a and b.
    readout.mark = QPointF(a.x + along * (double(b.x) - a.x), a.y + along * (double(b.y) - a.y));
    readout.top = m_map.plot.top();
    readout.bottom = m_map.plot.bottom();
    for (const ReadoutCurve &curve : m_map.curves) {
        const float v = lerp(value(curve, *first, a.record), value(curve, *second, b.record), along);
        readout.lines.push_back({readoutText(curve.name, v, curve.unit, locale), curve.colour});
    }
    // Always in seconds here, and placed after the values.
    const float t = lerp((*first)[Field::t], (*second)[Field::t], along);
    readout.lines.push_back({readoutText(QStringLiteral("t"), t, QStringLiteral("s"), locale), kTimeText});
    return readout;
}

} // namespace dravik
