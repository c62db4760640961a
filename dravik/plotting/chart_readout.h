// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values under the pointer in a chart of a results file. While a chart is
// drawn, its procedure leaves a ReadoutMap of how its data lie on the
// picture; a ChartReadout then turns a point of the picture back into the
// records around it and interpolates between them. Charts over time need only
// their time scale, so nothing grows with the file; a path in the
// torque-speed plane keeps its drawn points, at most kMaxPathPoints of them.
#include "common/drawing/readout.h"
#include "dravik/plotting/axis_mapping.h"
#include "dravik/plotting/path_index.h"
#include "dravik/simulation/results_file.h"

#include <QLocale>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace dravik {

struct ReadoutCurve {
    Quantity quantity = Quantity::Omega;
    QString name;
    QString unit;
    QRgb colour = 0xffffffff;
    int step = 0;  // ResistorPower: the starting step 0..3
};

// What tells one state of a file from another: a file rewritten (in place
// or replaced) after a chart was drawn from it no longer has the stamp the
// chart took. A missing file has none.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0, changedNs = 0;
    quint64 device = 0, inode = 0;
    bool operator==(const FileStamp &) const = default;
    static FileStamp of(const QString &path);
};

// One run of a chart over time: record r lies at x = x0 + r·dx (twips), the
// record axis the chart drew the run with (AxisMapping::runs()).
struct ReadoutRun {
    QString path;
    double x0 = 0;
    double dx = 0;
    int firstRecord = 3;
    int lastRecord = 0;
    QString suffix;  // after each curve's name, telling the runs apart
    FileStamp stamp; // the file as the chart read it
};

constexpr size_t kMaxPathPoints = size_t(1) << 18;

struct ReadoutMap {
    QRectF plot;  // twips: from the value axis to the grid's right end, top row to bottom row
    std::vector<ReadoutCurve> curves;
    // Charts over time, and whether their axis counts milliseconds.
    std::vector<ReadoutRun> runs;
    bool milliseconds = false;
    // The resistor powers: each step's resistance and the record from which it
    // is out of the circuit (drawn at zero); an inactive step is not a curve.
    std::array<float, 4> Rd{};
    std::array<int, 4> stop{};
    // The torque-speed charts: the path as drawn, in drawing order.
    QString pathFile;
    FileStamp pathStamp;
    std::vector<PathPoint> path;

    // Adds a drawn point of the path; a point on the same twip as the one
    // before adds nothing, and a path that outgrows its budget keeps every
    // other point.
    void addPathPoint(float x, float y, int record);
};

inline const QString kFileChangedLine =
    QStringLiteral("Plik wyników zmienił się po narysowaniu wykresu: narysuj go ponownie, aby odczytać wartości.");

class ChartReadout {
public:
    explicit ChartReadout(ReadoutMap map);
    const ReadoutMap &map() const { return m_map; }

    // The readout at `point` (twips of the chart); nullopt off the plot or
    // where no curve is drawn. Once a file the chart was drawn from has
    // changed, the values it holds now are not the ones drawn: the readout
    // then gives no values, only kFileChangedLine.
    std::optional<common::drawing::Readout> at(QPointF point, const QLocale &locale);

private:
    bool filesChanged() const;
    std::optional<common::drawing::Readout> overTime(QPointF point, const QLocale &locale);
    std::optional<common::drawing::Readout> alongPath(QPointF point, const QLocale &locale);
    float value(const ReadoutCurve &curve, const ResultsRecord &record, int recordNumber) const;

    ReadoutMap m_map;
    PathIndex m_pathIndex;  // of m_map.path, made once
    std::vector<std::unique_ptr<ResultsReader>> m_readers;  // one per run, or the path's file
};

} // namespace dravik
