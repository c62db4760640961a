// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/model/characteristic_point.h"

#include <cmath>

namespace velmora {

namespace {

double square(double x) { return x * x; }

// The angle of an impedance x + jy by the single-argument arctangent, so
// within (-pi/2, pi/2), held in single precision like every other quantity.
float angleOf(float x, float y) { return float(std::atan(double(y) / double(x))); }

} // namespace

CurveConstants curveConstants(const MotorData &m)
{
    CurveConstants c;
    c.omega = float(2.0 * kPi * m.f);
    c.X1 = float(double(c.omega) * m.L1);
    c.X2 = float(double(c.omega) * m.L2);
    c.Xmi = float(double(c.omega) * m.Lmi);
    // Fan and friction losses grow with the cube of the speed; dPmo is given at 50 Hz.
    c.dPm = float(m.dPmo * std::pow(double(m.f) / 50.0, 3));
    c.Uf = float(m.U / std::sqrt(3.0));
    c.OmegaS = float(2.0 * kPi * m.f / double(m.p));
    // Rfe in parallel with jXmi, turned into its series equivalent Rm + jXm.
    const double rfe2 = square(m.Rfe);
    const double xmi2 = square(c.Xmi);
    c.Rm = float(m.Rfe * xmi2 / (rfe2 + xmi2));
    c.Xm = float(rfe2 * c.Xmi / (rfe2 + xmi2));
    c.Zm = float(std::sqrt(square(c.Rm) + square(c.Xm)));
    c.phim = angleOf(c.Rm, c.Xm);
    c.Xs = float(double(c.X2) + c.Xm);
    return c;
}

PointValues characteristicPoint(const MotorData &m, const CurveConstants &c, int k)
{
    return pointAtSlip(m, c, float(k / 199.0));
}

PointValues pointAtSlip(const MotorData &m, const CurveConstants &c, float s)
{
    const double slip = s;
    const float Omega = float((1.0 - slip) * c.OmegaS);
    const float n = float(60.0 * m.f * (1.0 - slip) / double(m.p));
    // At synchronous speed the rotor branch is practically open.
    const float R2s = s > 0 ? float(m.R2 / slip) : 1.0e9f;

    // Rotor branch (R2s + jX2) in parallel with the core-loss branch (Rm + jXm),
    // in polar form: Zp = Z2 Zm / Zs at the angle phi2 + phim - phis; Zm, phim
    // and Xs depend only on the curve. The angles are stored in single
    // precision before their sum is taken and its cosine and sine are drawn,
    // so the results round exactly as the stored quantities dictate; an
    // angle-sum shortcut in double lands a last digit off now and then.
    const float Z2 = float(std::sqrt(square(R2s) + square(c.X2)));
    const float phi2 = angleOf(R2s, c.X2);
    const float Rs = float(double(R2s) + c.Rm);
    const float Zs = float(std::sqrt(square(Rs) + square(c.Xs)));
    const float phis = angleOf(Rs, c.Xs);
    const float Zp = float(double(Z2) * c.Zm / Zs);
    const float phip = float(double(phi2) + double(c.phim) - double(phis));
    const float Rp = float(double(Zp) * std::cos(double(phip)));
    const float Xp = float(double(Zp) * std::sin(double(phip)));

    const float Re = float(double(m.R1) + Rp);
    const float Xe = float(double(c.X1) + Xp);
    const float Z = float(std::sqrt(square(Re) + square(Xe)));
    const float I1 = float(double(c.Uf) / Z);
    const float I2 = float(double(I1) * Zp / Z2);
    const float S = float(3.0 * c.Uf * I1);
    const float P1 = float(3.0 * square(I1) * Re);
    const float cosFi = float(double(P1) / S);
    const float Pdelta = float(3.0 * square(I2) * R2s);
    const double speedRatio = 1.0 - slip;
    const float P2 = float(speedRatio * Pdelta - c.dPm * (speedRatio * speedRatio * speedRatio));
    const float eta = float(double(P2) / P1);
    // At standstill the shaft power is zero; the torque is then the air-gap one.
    const float M = s < 1 ? float(double(P2) / Omega) : float(double(Pdelta) / c.OmegaS);

    PointValues v;
    v.n = n;
    v.M = M;
    v.I1 = I1;
    v.P1 = P1;
    v.P2 = P2;
    v.Eta = float(100.0 * eta);
    v.CosFi = cosFi;
    return v;
}

} // namespace velmora
