// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points measured on a real drive (an oscillogram, a recorded or exported
// run) laid over a chart of a run: markers placed through the scene's axis
// mapping, one shape per quantity, and a legend line per quantity naming the
// file. The file's columns are those of the run's CSV conversion: t and the
// record's fields over time (time functions; the power chart computes its
// powers from t, u, ia, Te and omega as it does from a record), omega and Te
// for the torque-speed paths.
#include "common/drawing/markers.h"
#include "common/drawing/readout.h"
#include "common/records/measured_points.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/plot_selection.h"

#include <QLocale>
#include <memory>
#include <optional>

namespace dravik {

// What a chart of `kind` showing `curves` (the time functions) needs of a
// measurement file; nullopt for a chart that takes no measured points
// (the starting resistor powers).
std::optional<common::records::MeasuredNeed> measuredNeed(qint16 kind, const CurveFlags &curves);

// The legend labels' id: "Pomiary(0)", ...
inline const QString kMeasuredLegendId = QStringLiteral("Pomiary");

// Lays `points` over the chart of `kind` drawn into `drawing` through
// `mapping` (the chart's scene), for a picture of `twipsPerPixel` twips per
// device pixel. With no points the legend of an earlier overlay is hidden.
void layMeasuredPoints(common::drawing::Drawing &drawing, const AxisMapping &mapping, qint16 kind,
                       const common::records::MeasuredPoints *points, double twipsPerPixel,
                       const common::drawing::TextMeasure &measure);

// The readout's line for the measured point nearest `twips` (within `reach`
// twips) on the chart of `kind` laid out by `mapping`, in the marker colour.
std::optional<common::drawing::ReadoutLine> nearestMeasured(const AxisMapping &mapping, qint16 kind,
                                                            const common::records::MeasuredPoints &points,
                                                            QPointF twips, double reach, const QLocale &locale);

// A measurement file attached to a chart window: read for the chart shown,
// and read again when a chart needing other columns is drawn; it stays
// attached whatever the chart until removed.
class MeasuredAttachment {
public:
    // Reads `path` for the chart of `kind` showing `curves`: the reader's
    // problem (nothing attached, an earlier file stays), or empty.
    QString attach(const QString &path, qint16 kind, const CurveFlags &curves);
    void remove();
    bool attached() const { return !m_path.isEmpty(); }
    const QString &path() const { return m_path; }

    // Lays the points over the chart of `kind` showing `curves` just drawn
    // into `drawing` through `mapping` (the legend of earlier points goes
    // when none are attached). A file without the columns this chart needs
    // lays nothing over it, and the reader's problem is returned.
    QString layOver(common::drawing::Drawing &drawing, const AxisMapping &mapping, qint16 kind,
                    const CurveFlags &curves, double twipsPerPixel, const common::drawing::TextMeasure &measure);
    // The readout's line for the point nearest `twips` on the chart laid over last.
    std::optional<common::drawing::ReadoutLine> nearest(QPointF twips, const QLocale &locale) const;

private:
    QString read(qint16 kind, const CurveFlags &curves);

    QString m_path;
    std::optional<common::records::MeasuredNeed> m_need;  // of the points held
    std::shared_ptr<const common::records::MeasuredPoints> m_points;
    AxisMapping m_mapping;  // of the chart laid over last
    qint16 m_kind = 0;
    bool m_laid = false;
};

} // namespace dravik
