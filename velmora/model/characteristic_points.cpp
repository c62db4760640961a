// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/model/characteristic_points.h"

#include "velmora/model/family_computation.h"

#include "common/text/blanks.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

struct SlipPoint {
    float s = 0;
    PointValues v;
};

// The largest torque of the curve on the slip interval around the table's
// best point, by golden-section search: the torque has one maximum there.
SlipPoint breakdownPoint(const MotorData &motor, const CurveConstants &curve, const Table &M, int c)
{
    int best = 0;
    for (int k = 1; k < kPoints; ++k)
        if (M[c][k] > M[c][best])
            best = k;
    const auto at = [&](double s) { return SlipPoint{float(s), pointAtSlip(motor, curve, float(s))}; };

    SlipPoint top = at(best / 199.0);
    double lo = std::max(0, best - 1) / 199.0;
    double hi = std::min(kPoints - 1, best + 1) / 199.0;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    SlipPoint pa = at(a), pb = at(b);
    while (hi - lo > 1e-7) {
        if (pa.v.M >= pb.v.M) {
            hi = b;
            b = a;
            pb = pa;
            a = hi - g * (hi - lo);
            pa = at(a);
        } else {
            lo = a;
            a = b;
            pa = pb;
            b = lo + g * (hi - lo);
            pb = at(b);
        }
    }
    for (const SlipPoint &p : {pa, pb, at(lo), at(hi)})
        if (p.v.M > top.v.M)
            top = p;
    return top;
}

QString number(double value, int decimals, const QLocale &locale) { return locale.toString(value, 'f', decimals); }

} // namespace

std::vector<CurvePoints> characteristicPoints(const ComputedFamily &family, const MotorData &motor, float ufRatio,
                                              std::optional<double> ratedSpeed)
{
    std::vector<CurvePoints> points;
    for (int c = 1; c <= std::min<int>(family.CurveCount, kMaxCurves); ++c) {
        const MotorData m = curveMotor(motor, family.Scenario, family.FamilyValues[c], ufRatio);
        const CurveConstants curve = curveConstants(m);
        CurvePoints p;
        p.curve = c;
        p.label = common::text::trimBlanks(family.CurveLabels[c - 1]);
        const SlipPoint top = breakdownPoint(m, curve, family.family.M, c);
        p.breakdownTorque = top.v.M;
        p.breakdownSpeed = top.v.n;
        p.breakdownSlip = top.s;
        const PointValues standstill = pointAtSlip(m, curve, 1.0f);
        p.startingTorque = standstill.M;
        p.startingCurrent = standstill.I1;
        p.noLoadCurrent = pointAtSlip(m, curve, 0.0f).I1;
        if (ratedSpeed) {
            const double synchronous = 60.0 * m.f / m.p;
            const double s = 1.0 - *ratedSpeed / synchronous;
            if (synchronous > 0 && s > 0 && s <= 1)
                p.rated = pointAtSlip(m, curve, float(s));
        }
        points.push_back(p);
    }
    return points;
}

PointsTable characteristicPointsTable(const std::vector<CurvePoints> &points, bool withRated, const QLocale &locale)
{
    PointsTable table;
    table.headers = {QStringLiteral("Krzywa"),      QStringLiteral("Mk [Nm]"), QStringLiteral("nk [obr/min]"),
                     QStringLiteral("sk [%]"),      QStringLiteral("Mr [Nm]"), QStringLiteral("Ir [A]"),
                     QStringLiteral("I0 [A]")};
    if (withRated)
        table.headers << QStringLiteral("M(nn) [Nm]") << QStringLiteral("I1(nn) [A]") << QStringLiteral("P2(nn) [W]")
                      << QStringLiteral("η(nn) [%]") << QStringLiteral("cos φ(nn)");
    for (const CurvePoints &p : points) {
        QStringList row{p.label.isEmpty() ? QString::number(p.curve) : p.label,
                        number(p.breakdownTorque, 2, locale),
                        number(p.breakdownSpeed, 1, locale),
                        number(100.0 * p.breakdownSlip, 2, locale),
                        number(p.startingTorque, 2, locale),
                        number(p.startingCurrent, 2, locale),
                        number(p.noLoadCurrent, 3, locale)};
        if (withRated) {
            if (p.rated)
                row << number(p.rated->M, 2, locale) << number(p.rated->I1, 2, locale)
                    << number(p.rated->P2, 0, locale) << number(p.rated->Eta, 1, locale)
                    << number(p.rated->CosFi, 3, locale);
            else
                row << QString() << QString() << QString() << QString() << QString();
        }
        table.rows.push_back(row);
    }
    return table;
}

QString tabSeparated(const PointsTable &table)
{
    QString text = table.headers.join(u'\t') + u'\n';
    for (const QStringList &row : table.rows)
        text += row.join(u'\t') + u'\n';
    return text;
}

} // namespace velmora
