// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a chart of a results file laid its values on the picture: the one
// mapping its procedure draws every curve through, left in the chart's scene
// for whatever is later put on the same picture (the values under the
// pointer, points measured on a real drive). Positions are twips of the
// chart; the curves stand at these positions rounded to whole twips (ties to
// even), so a value lies at the drawn pixel of its curve.
//
//   const AxisMapping &m = scene.mapping;
//   if (const auto x = m.x(0.25), y = m.y(Quantity::Ia, 120.0); x && y)
//       ...  // where Ia = 120 A at t = 0,25 s stands on the time functions
//
// Values are in the unit the chart's readout shows them in: Nm, rad/s, A, V
// for the record's fields (the field current unmagnified, although it is
// drawn a hundred times larger), kW for powers, % for the efficiency.
#include <QRectF>
#include <optional>
#include <vector>

namespace dravik {

// What a curve of a chart shows of a record.
enum class Quantity {
    Omega, Ia, Te, Tload, Supply, FieldCurrent, BackEmf,  // fields of the record
    ResistorPower,                                         // i² · Rd of one starting step
    Efficiency, MechanicalPower, ElectricalPower,          // the power chart's three
};

// Where a drawn value lies along one axis:
//     origin − span · (factor · v) / range − shift
// worked in single precision, exactly as the chart rounds its curves to
// twips. Values below zero may lie on a span and range of their own (the
// starting diagram's torque, with its own share of the width on each side of
// the axis). A range of zero places nothing: the chart then keeps the curve
// where it was.
struct ValueScale {
    float origin = 0;
    float span = 0, range = 0;            // values of zero and above
    float spanBelow = 0, rangeBelow = 0;  // values below zero
    float factor = 1;
    float shift = 0;

    // One span and range for every value.
    static ValueScale uniform(float origin, float span, float range, float factor = 1, float shift = 0)
    {
        return ValueScale{origin, span, range, span, range, factor, shift};
    }
    // The position of drawn value v; none for a range of zero.
    std::optional<float> at(float v) const
    {
        const bool below = v < 0;
        const float s = below ? spanBelow : span;
        const float r = below ? rangeBelow : range;
        if (r == 0)
            return std::nullopt;
        return origin - s * (factor * v) / r - shift;
    }
};

// Where a chart over time draws its records: record r at x0 + r·dx. The
// chart's own run is laid in single precision (as its positions have always
// been rounded), a run laid by its times on another's axis in double.
struct RecordAxis {
    double x0 = 0, dx = 0;
    bool singlePrecision = true;
    int firstRecord = 3, lastRecord = 0;

    double x(int record) const;
};

// The time axis of a chart over time: record r lies at x0 + r·dx, and the
// records are evenly spaced in time from record 3.
struct TimeScale {
    double x0 = 0, dx = 0;   // twips
    double t3 = 0, step = 0; // the time of record 3 and between records
    // x of time t; none without a time scale (one record, no time passing).
    std::optional<double> x(double t) const;
};

class AxisMapping {
public:
    // The plot: from the value axis to the grid's right end, top row to bottom row.
    QRectF plot;

    // Charts over time (time functions, resistor powers, power and
    // efficiency): x of time t in seconds; none on the torque-speed charts
    // or without a time scale.
    std::optional<double> x(double t) const;
    // The torque-speed charts: x of a value of the quantity across
    // (Omega on the dynamic characteristic, Te on the starting diagram);
    // none for another quantity or a range of zero.
    std::optional<double> x(Quantity quantity, double value) const;
    // y of a value of a drawn quantity: a curve of a chart over time, or the
    // quantity up a torque-speed chart; none when the chart draws no such
    // curve or the position is not a finite number.
    std::optional<double> y(Quantity quantity, double value) const;
    // x of record r of run 0 (the chart's own) or 1 (the compared one), as
    // drawn; none for a run the chart does not draw.
    std::optional<double> recordX(int record, int run = 0) const;
    // The runs of a chart over time, the chart's own first.
    const std::vector<RecordAxis> &runs() const { return m_runs; }

    // What the chart procedures record while they draw.
    void setTime(const TimeScale &scale) { m_time = scale; }
    void setRun(int run, const RecordAxis &axis);
    void setAcross(Quantity quantity, const ValueScale &scale, double perShown = 1);
    void addCurve(Quantity quantity, const ValueScale &scale, double perShown = 1);

private:
    struct Placed {
        Quantity quantity;
        ValueScale scale;
        double perShown;  // drawn value per unit shown (1000 for kW drawn in W)
        std::optional<double> at(double value) const;
    };
    std::optional<TimeScale> m_time;
    std::vector<RecordAxis> m_runs;
    std::optional<Placed> m_across;
    std::vector<Placed> m_curves;
};

} // namespace dravik
