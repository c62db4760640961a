// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/measured_overlay.h"

#include "dravik/plotting/chart_common.h"

#include <cmath>
#include <functional>
#include <limits>

namespace dravik {

namespace {

using common::drawing::MarkerShape;
using common::records::MeasuredPoints;

// A column of the run's CSV conversion as the charts over time draw it.
struct Column {
    // The column's name as read from the measured file; measuredNeed asks for it and forEachPoint
    // looks it up by it.
    const char *name;       // in the file
    Quantity quantity;
    const char *shown;      // the curve's name on the chart
    const char *unit;
    MarkerShape shape;
    // The member of CurveFlags that tells whether the chart draws this curve; measuredNeed reads
    // it as curves.*flag.
    bool CurveFlags::*flag;
};

// Series of the time functions are numbered in this order, counting only the columns the file
// holds and the chart places.
const Column kColumns[] = {
    {"ia", Quantity::Ia, "Ia", "A", MarkerShape::Cross, &CurveFlags::ia},
    {"omega", Quantity::Omega, "Omega", "rad/s", MarkerShape::Plus, &CurveFlags::omega},
    {"u", Quantity::Supply, "Uzasil", "V", MarkerShape::Square, &CurveFlags::uzasil},
    {"Te", Quantity::Te, "Te", "Nm", MarkerShape::Diamond, &CurveFlags::te},
    {"TL", Quantity::Tload, "Tload", "Nm", MarkerShape::Triangle, &CurveFlags::tload},
    {"if", Quantity::FieldCurrent, "If", "A", MarkerShape::Ring, &CurveFlags::iff},
    {"Ea", Quantity::BackEmf, "-Ea", "V", MarkerShape::Star, &CurveFlags::ea},
};

// The power chart's curves, computed from a measured row as from a record.
struct PowerCurve {
    Quantity quantity;
    const char *shown;
    const char *unit;
    MarkerShape shape;
};
// Order matters: forEachPoint fills values[0..2] as efficiency in percent, mechanical power and
// electrical power in kW, matching these entries by index.
const PowerCurve kPowerCurves[] = {
    {Quantity::Efficiency, "Sprawność", "%", MarkerShape::Cross},
    {Quantity::MechanicalPower, "Pmech", "kW", MarkerShape::Plus},
    {Quantity::ElectricalPower, "Pel", "kW", MarkerShape::Square},
};

// The five columns the power chart needs, in the order forEachPoint reads them back as fields[0]
// to fields[4]; measuredNeed hands the same list as the power chart's need.
const QStringList kPowerColumns = {QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("ia"),
                                   QStringLiteral("Te"), QStringLiteral("omega")};

// One series of measured points as the chart places them.
struct Series {
    QString shown;  // the quantity up the chart
    QString unit;
    MarkerShape shape;
    QString acrossName, acrossUnit;  // the quantity across: t, or omega / Te
};

// Visits every measured point of every series the chart draws at its place
// on the picture; `visit(series, position, across, value)`. Returns the series.
using Visit = std::function<void(const Series &, QPointF, double, double)>;

// Fills `series` before any point is visited, so the returned list is complete even when `visit`
// is empty and nothing is called. A point reaches `visit` only when the mapping places both its
// coordinates; one that falls off either axis is skipped silently. When a needed column is
// missing, the result is an empty list.
std::vector<Series> forEachPoint(const AxisMapping &mapping, qint16 kind, const MeasuredPoints &points,
                                 const Visit &visit)
{
    std::vector<Series> series;
    const auto place = [&](size_t s, std::optional<double> x, std::optional<double> y, double across,
                           double value) {
        if (x && y && visit)
            visit(series[s], QPointF(*x, *y), across, value);
    };
    if (kind == ChartKinds::DynamicCharacteristic || kind == ChartKinds::StartingDiagram) {
        const std::vector<float> *omega = points.column(QStringLiteral("omega"));
        const std::vector<float> *te = points.column(QStringLiteral("Te"));
        if (!omega || !te)
            return series;
        // Whichever of the two the chart lays across.
        const bool speedAcross = mapping.x(Quantity::Omega, 0.0).has_value();
        series.push_back(speedAcross ? Series{QStringLiteral("Te"), QStringLiteral("Nm"), MarkerShape::Cross,
                                              QStringLiteral("Omega"), QStringLiteral("rad/s")}
                                     : Series{QStringLiteral("Omega"), QStringLiteral("rad/s"), MarkerShape::Cross,
                                              QStringLiteral("Te"), QStringLiteral("Nm")});
        for (size_t i = 0; i < omega->size(); ++i) {
            const double w = (*omega)[i], t = (*te)[i];
            if (speedAcross)
                place(0, mapping.x(Quantity::Omega, w), mapping.y(Quantity::Te, t), w, t);
            else
                place(0, mapping.x(Quantity::Te, t), mapping.y(Quantity::Omega, w), t, w);
        }
        return series;
    }
    const std::vector<float> *time = points.column(QStringLiteral("t"));
    if (!time)
        return series;
    if (kind == ChartKinds::PowerEfficiency) {
        std::vector<const std::vector<float> *> fields;
        for (const QString &name : kPowerColumns)
            fields.push_back(points.column(name));
        // Any one of the five columns absent means no power curve can be computed, so no series at
        // all.
        if (std::find(fields.begin(), fields.end(), nullptr) != fields.end())
            return series;
        for (const PowerCurve &c : kPowerCurves)
            series.push_back({QString::fromUtf8(c.shown), QString::fromLatin1(c.unit), c.shape, QStringLiteral("t"),
                              QStringLiteral("s")});
        for (size_t i = 0; i < time->size(); ++i) {
            // A zeroed record with just the five measured fields set, so Powers::asDrawn sees what
            // a real record of the run would give for these.
            ResultsRecord record{};
            record[chart::Field::t] = (*fields[0])[i];
            record[chart::Field::u] = (*fields[1])[i];
            record[chart::Field::ia] = (*fields[2])[i];
            record[chart::Field::te] = (*fields[3])[i];
            record[chart::Field::omega] = (*fields[4])[i];
            // As the chart draws a record: against the supply while it is on.
            if (!(record[chart::Field::u] > 0))
                continue;
            const chart::Powers pw = chart::Powers::asDrawn(record);
            const double values[3] = {100.0 * pw.eta, pw.pmech / 1000.0, pw.pel / 1000.0};
            // The time is mapped once per row and shared by the three power series.
            const auto x = mapping.x((*time)[i]);
            for (size_t s = 0; s < 3; ++s)
                place(s, x, mapping.y(kPowerCurves[s].quantity, values[s]), (*time)[i], values[s]);
        }
        return series;
    }
    // The time functions: each measured quantity the chart draws a curve of.
    for (const Column &c : kColumns) {
        const std::vector<float> *values = points.column(QString::fromLatin1(c.name));
        // A column is left out when the file lacks it or the mapping gives no place up the chart
        // for its quantity, i.e. the chart has no such curve.
        if (!values || !mapping.y(c.quantity, 0.0))
            continue;
        // Index the new series will have, taken before the push so place() finds it.
        const size_t s = series.size();
        series.push_back({QString::fromLatin1(c.shown), QString::fromLatin1(c.unit), c.shape, QStringLiteral("t"),
                          QStringLiteral("s")});
        for (size_t i = 0; i < time->size(); ++i)
            place(s, mapping.x((*time)[i]), mapping.y(c.quantity, (*values)[i]), (*time)[i], (*values)[i]);
    }
    return series;
}

} // namespace

// Time functions need only t in every case and accept any of the flagged curves' columns; a kind
// with no measured overlay gets nullopt, which read() turns into the user-facing message.
std::optional<common::records::MeasuredNeed> measuredNeed(qint16 kind, const CurveFlags &curves)
{
    switch (kind) {
    case ChartKinds::DynamicCharacteristic:
    case ChartKinds::StartingDiagram:
        return common::records::MeasuredNeed{{QStringLiteral("omega"), QStringLiteral("Te")}, {}};
    case ChartKinds::PowerEfficiency:
        return common::records::MeasuredNeed{kPowerColumns, {}};
    case ChartKinds::TimeFunctions: {
        common::records::MeasuredNeed need{{QStringLiteral("t")}, {}};
        for (const Column &c : kColumns) {
            if (curves.*c.flag)
                need.any << QString::fromLatin1(c.name);
        }
        return need;
    }
    default:
        return std::nullopt;
    }
}

void layMeasuredPoints(common::drawing::Drawing &drawing, const AxisMapping &mapping, qint16 kind,
                       const MeasuredPoints *points, double twipsPerPixel, const common::drawing::TextMeasure &measure)
{
    using namespace common::drawing;
    std::vector<MarkerLegendLine> legend;
    // With no points or an empty plot no markers are laid, but the legend is still set below, with
    // no lines.
    if (points && !mapping.plot.isEmpty()) {
        MarkerLayer layer(mapping.plot, twipsPerPixel);
        const auto series = forEachPoint(mapping, kind, *points, [&](const Series &s, QPointF at, double, double) {
            layer.add(at.x(), at.y(), s.shape);
        });
        layer.drawInto(drawing);
        for (const Series &s : series)
            legend.push_back({s.shape, QStringLiteral("Pomiary %1: %2").arg(s.shown, points->fileName)});
    }
    setMarkerLegend(drawing, kMeasuredLegendId, legend, mapping.plot, measure, twipsPerPixel);
}

std::optional<common::drawing::ReadoutLine> nearestMeasured(const AxisMapping &mapping, qint16 kind,
                                                            const MeasuredPoints &points, QPointF twips,
                                                            double reach, const QLocale &locale)
{
    // Squared distances are compared to avoid square roots; with <= a later point at the same
    // distance replaces an earlier one.
    double best = reach * reach;
    struct Found {
        Series series;  // its texts are shared, not copied
        double across, value;
    };
    std::optional<Found> found;
    forEachPoint(mapping, kind, points, [&](const Series &s, QPointF at, double across, double value) {
        const double dx = at.x() - twips.x(), dy = at.y() - twips.y();
        if (dx * dx + dy * dy <= best) {
            best = dx * dx + dy * dy;
            found = Found{s, across, value};
        }
    });
    if (!found)
        return std::nullopt;
    using common::drawing::readoutText;
    const Series &s = found->series;
    return common::drawing::ReadoutLine{
        QStringLiteral("Pomiar: ") + readoutText(s.acrossName, found->across, s.acrossUnit, locale)
            + QStringLiteral("; ") + readoutText(s.shown, found->value, s.unit, locale),
        common::drawing::kMeasuredColour};
}

// Reads into a fresh attachment so a failed read leaves the current one untouched; on success it
// replaces this one wholly. Returns the problem text, empty on success.
QString MeasuredAttachment::attach(const QString &path, qint16 kind, const CurveFlags &curves)
{
    MeasuredAttachment next;
    next.m_path = path;
    const QString problem = next.read(kind, curves);
    if (problem.isEmpty())
        *this = std::move(next);
    return problem;
}

// Resets every member, so attached() and nearest() see nothing afterwards.
void MeasuredAttachment::remove() { *this = MeasuredAttachment(); }

// The file is read again only when the chart's need has changed; holding points for the same all
// and any lists returns at once. A failed read keeps the points held before and returns the
// reader's problem.
QString MeasuredAttachment::read(qint16 kind, const CurveFlags &curves)
{
    const auto need = measuredNeed(kind, curves);
    if (!need)
        return QStringLiteral(" Pomiary można nanieść na wykresy 1, 2, 4 i 5; ten wykres ich nie pokazuje.");
    if (m_points && m_need && m_need->all == need->all && m_need->any == need->any)
        return {};
    auto read = common::records::readMeasuredPoints(m_path, *need);
    if (!read.points)
        return read.problem;
    m_points = std::make_shared<const MeasuredPoints>(std::move(*read.points));
    m_need = need;
    return {};
}

// Keeps the mapping and kind for later nearest() calls, re-reads when the flagged curves changed
// what is needed, and lays the points only when that succeeds; otherwise the legend is still set,
// with nothing in it.
QString MeasuredAttachment::layOver(common::drawing::Drawing &drawing, const AxisMapping &mapping, qint16 kind,
                                    const CurveFlags &curves, double twipsPerPixel,
                                    const common::drawing::TextMeasure &measure)
{
    m_mapping = mapping;
    m_kind = kind;
    const QString problem = attached() ? read(kind, curves) : QString();
    m_laid = attached() && problem.isEmpty();
    layMeasuredPoints(drawing, mapping, kind, m_laid ? m_points.get() : nullptr, twipsPerPixel, measure);
    return problem;
}

// An infinite reach makes this the closest measured point on the chart, wherever the cursor is.
std::optional<common::drawing::ReadoutLine> MeasuredAttachment::nearest(QPointF twips, const QLocale &locale) const
{
    if (!m_laid || !m_points)
        return std::nullopt;
    return nearestMeasured(m_mapping, m_kind, *m_points, twips, std::numeric_limits<double>::infinity(), locale);
}

} // namespace dravik
