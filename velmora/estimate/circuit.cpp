// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/estimate/circuit.h"

#include <algorithm>
#include <cmath>

namespace velmora::estimate {

MotorData motorOf(const Circuit &c, double U, double f, int p)
{
    // L = X / omega. For example, X1 = 3.1416 Ω at 50 Hz gives omega = 314.16 and L1 = 0.01 H.
    const double omega = 2.0 * kPi * f;
    MotorData m;
    m.U = float(U);
    m.f = float(f);
    m.p = int16_t(p);
    m.R1 = float(c.R1);
    m.L1 = float(c.X1 / omega);
    m.R2 = float(c.R2);
    m.L2 = float(c.X2 / omega);
    m.Rfe = float(c.Rfe);
    m.Lmi = float(c.Xmi / omega);
    // The losses are referred to 50 Hz by the cube of f / 50. For example, 100 W at 60 Hz is
    // stored as 100 / 1.728, about 57.9 W.
    m.dPmo = float(c.mechanicalLoss / std::pow(f / 50.0, 3));
    return m;
}

MotorData resupplied(MotorData motor, double U, double f)
{
    motor.U = float(U);
    motor.f = float(f);
    return motor;
}

PointValues pointAt(const MotorData &motor, double slip)
{
    return pointAtSlip(motor, curveConstants(motor), float(slip));
}

PointValues noLoadPoint(const MotorData &motor)
{
    const CurveConstants curve = curveConstants(motor);
    const auto shaftPower = [&](double s) { return double(pointAtSlip(motor, curve, float(s)).P2); };
    // With no mechanical loss the shaft power at slip 0 is not negative, and that point is
    // returned.
    if (shaftPower(0) >= 0)
        return pointAtSlip(motor, curve, 0.0f);
    // The shaft power rises from -dPm at synchronous speed; bracket its zero and halve.
    double low = 0, high = 1e-4;
    // high doubles from 1e-4 until P2 is no longer negative, or until 0.5 is reached. Sixty
    // halvings then leave high on the non-negative side of the zero.
    while (shaftPower(high) < 0 && high < 0.5)
        high *= 2;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (shaftPower(mid) < 0 ? low : high) = mid;
    }
    return pointAtSlip(motor, curve, float(high));
}

double breakdownTorque(const MotorData &motor)
{
    const CurveConstants curve = curveConstants(motor);
    const auto torque = [&](double s) { return double(pointAtSlip(motor, curve, float(s)).M); };
    // A coarse scan finds the hump (slips spaced geometrically, as it may lie
    // anywhere from a few per mille to standstill), a golden section its top.
    double best = 1.0, bestTorque = torque(1.0);
    // About 90 slips, spaced by a factor of 1.08, from 1e-3 to just below 1. Standstill is the
    // starting candidate.
    for (double s = 1e-3; s < 1.0; s *= 1.08) {
        const double m = torque(s);
        if (m > bestTorque) {
            bestTorque = m;
            best = s;
        }
    }
    const double g = (std::sqrt(5.0) - 1) / 2;
    // The golden section searches one scan step either side of the best slip, clipped to [1e-4,
    // 1]. The maximum taken at the end is never below the scan's own best.
    double a = std::max(1e-4, best / 1.08), b = std::min(1.0, best * 1.08);
    double c = b - g * (b - a), d = a + g * (b - a);
    double mc = torque(c), md = torque(d);
    for (int i = 0; i < 40; ++i) {
        if (mc > md) {
            b = d;
            d = c;
            md = mc;
            c = b - g * (b - a);
            mc = torque(c);
        } else {
            a = c;
            c = d;
            mc = md;
            d = a + g * (b - a);
            md = torque(d);
        }
    }
    return std::max({bestTorque, mc, md});
}

} // namespace velmora::estimate
