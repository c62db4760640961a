// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/model/characteristic_points.h"

#include "velmora/model/family_computation.h"

#include "common/text/blanks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {

namespace {

struct SlipPoint {
    float s = 0;
    PointValues v;
};

// The least-squares cubic a0 + a1 t + a2 t^2 + a3 t^3 through the points
// (t, y), t in [-1, 1].
std::array<double, 4> cubicFit(const std::vector<std::pair<double, double>> &points)
{
    double A[4][5] = {};
    for (const auto &[t, y] : points) {
        const double powers[4] = {1, t, t * t, t * t * t};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c)
                A[r][c] += powers[r] * powers[c];
            A[r][4] += powers[r] * y;
        }
    }
    for (int col = 0; col < 4; ++col) {
        for (int r = col + 1; r < 4; ++r) {
            const double factor = A[r][col] / A[col][col];
            for (int c = col; c < 5; ++c)
                A[r][c] -= factor * A[col][c];
        }
    }
    std::array<double, 4> a{};
    for (int r = 3; r >= 0; --r) {
        double sum = A[r][4];
        for (int c = r + 1; c < 4; ++c)
            sum -= A[r][c] * a[size_t(c)];
        a[size_t(r)] = sum / A[r][r];
    }
    return a;
}

// The largest torque of the curve, refined from the table's best point. The
// points hold single precision, so near its maximum the torque is flat to its
// last digits and carries their noise; a cubic fitted through 41 points on
// either side smooths the noise and, unlike a parabola, keeps the curve's
// lean from pulling the vertex aside. Two rounds, the second closer in.
SlipPoint breakdownPoint(const MotorData &motor, const CurveConstants &curve, const Table &M, int c)
{
    int best = 0;
    for (int k = 1; k < kPoints; ++k)
        if (M[c][k] > M[c][best])
            best = k;
    const auto torque = [&](double s) { return double(pointAtSlip(motor, curve, float(s)).M); };

    double s = best / 199.0;
    for (const double h : {0.02, 0.01}) {
        const double mid = std::clamp(s, h, 1.0 - h);
        std::vector<std::pair<double, double>> points;
        for (int i = -20; i <= 20; ++i)
            points.emplace_back(i / 20.0, torque(mid + h * i / 20.0));
        const std::array<double, 4> a = cubicFit(points);
        // Where the slope a1 + 2 a2 t + 3 a3 t^2 is zero and the curve bends down;
        // without such a point the higher end.
        double top = torque(mid + h) > torque(mid - h) ? 1.0 : -1.0;
        const auto bendsDown = [&](double t) { return 2 * a[2] + 6 * a[3] * t < 0 && std::abs(t) <= 1; };
        if (std::abs(a[3]) < 1e-300) {
            if (a[2] < 0 && bendsDown(-a[1] / (2 * a[2])))
                top = -a[1] / (2 * a[2]);
        } else {
            const double disc = 4 * a[2] * a[2] - 12 * a[3] * a[1];
            if (disc >= 0) {
                for (const double t : {(-2 * a[2] + std::sqrt(disc)) / (6 * a[3]),
                                       (-2 * a[2] - std::sqrt(disc)) / (6 * a[3])})
                    if (bendsDown(t))
                        top = t;
            }
        }
        s = std::clamp(mid + h * top, 0.0, 1.0);
    }
    return SlipPoint{float(s), pointAtSlip(motor, curve, float(s))};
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
        // The printed form of the chart's label: one line ("220 V; 40 Hz"
        // where the chart breaks it in two), so a row stays one line of text.
        p.label = common::text::trimBlanks(family.PrintCurveLabels[c - 1]);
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
