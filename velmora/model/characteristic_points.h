// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characteristic points of each curve of a computed family: breakdown
// torque with its speed and slip, starting torque and current, no-load
// current, and the point at the rated speed when that is known. Pure
// functions of the family and the motor it was computed for.
#include "velmora/model/characteristic_point.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velmora {

struct CurvePoints {
    int curve = 0;          // 1..CurveCount
    QString label;          // the curve's label in the charts, on one line
    float breakdownTorque = 0;  // [N m]
    float breakdownSpeed = 0;   // [rpm]
    float breakdownSlip = 0;    // 0..1
    float startingTorque = 0;   // [N m]
    float startingCurrent = 0;  // [A]
    float noLoadCurrent = 0;    // [A], at synchronous speed
    // At the rated speed; empty when the speed is not known or does not lie
    // between standstill and this curve's synchronous speed.
    std::optional<PointValues> rated;
};

// Curves 1..family.CurveCount of `family`, computed for `motor` (any of its
// curves' motor data: the scenario's varied quantity is set per curve, for
// UfVaried from `ufRatio`). The breakdown point is refined from the table's
// largest torque to the circuit's own maximum (its slip to about 1e-5), not
// the best of the 200 table points.
std::vector<CurvePoints> characteristicPoints(const ComputedFamily &family, const MotorData &motor, float ufRatio,
                                              std::optional<double> ratedSpeed);

// The same as a table of texts: the column headers with their units and one
// row per curve, numbers in `locale`. The rated-speed columns are there only
// when `withRated` is set (empty cells where a curve does not reach it).
struct PointsTable {
    QStringList headers;
    std::vector<QStringList> rows;
};
PointsTable characteristicPointsTable(const std::vector<CurvePoints> &points, bool withRated, const QLocale &locale);

// Tab-separated lines, the headers first, each ended by "\n".
QString tabSeparated(const PointsTable &table);

} // namespace velmora
