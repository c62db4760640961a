// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A motor whose circuit the tests know (11 kW, 4 poles, 400 V, 50 Hz, design
// class B: X1 : X2 = 0,4 : 0,6), and the laboratory tests and catalogue
// figures it gives, computed from that circuit with the characteristics'
// point function.
#include "velmora/estimate/estimate.h"
#include "velmora/model/characteristic_point.h"

#include <algorithm>
#include <cmath>

namespace velmora::estimatetest {

inline MotorData knownMotor()
{
    const double omega = 2 * kPi * 50;
    MotorData m;
    m.U = 400;
    m.f = 50;
    m.p = 2;
    m.R1 = 0.45f;
    m.L1 = float(1.2 / omega);
    m.R2 = 0.35f;
    m.L2 = float(1.8 / omega);
    m.Rfe = 600;
    m.Lmi = float(40.0 / omega);
    m.dPmo = 150;
    return m;
}

inline MotorData supplied(MotorData m, double U, double f)
{
    m.U = float(U);
    m.f = float(f);
    return m;
}

inline PointValues at(const MotorData &m, double s) { return pointAtSlip(m, curveConstants(m), float(s)); }

// The slip at which `value` of the point first reaches `target` going from
// synchronous speed, by halving.
template <typename Value>
double slipWhere(const MotorData &m, Value value, double target, double high = 0.5)
{
    double low = 0;
    for (int i = 0; i < 80; ++i) {
        const double mid = (low + high) / 2;
        (value(at(m, mid)) < target ? low : high) = mid;
    }
    return high;
}

// A no-load test: the motor runs where its shaft gives nothing.
inline estimate::NoLoadPoint noLoadTest(const MotorData &m, double U0)
{
    const MotorData s = supplied(m, U0, m.f);
    const PointValues v = at(s, slipWhere(s, [](const PointValues &p) { return double(p.P2); }, 0.0));
    return {U0, v.I1, v.P1};
}

inline double ratedSlip(const MotorData &m)
{
    return slipWhere(m, [](const PointValues &p) { return double(p.P2); }, 11000.0);
}

// The largest torque on a fine grid of slips.
inline double breakdownTorque(const MotorData &m)
{
    double best = 0;
    for (int i = 1; i <= 20000; ++i)
        best = std::max(best, double(at(m, i / 20000.0).M));
    return best;
}

inline estimate::LabTests labTests(const MotorData &m, std::vector<double> noLoadVoltages, double Uz, double fz)
{
    estimate::LabTests t;
    t.U = m.U;
    t.f = m.f;
    t.p = m.p;
    t.Rdc = 2 * double(m.R1);
    for (double U0 : noLoadVoltages)
        t.noLoad.push_back(noLoadTest(m, U0));
    const PointValues locked = at(supplied(m, Uz, fz), 1.0);
    t.Uz = Uz;
    t.Iz = locked.I1;
    t.Pz = locked.P1;
    t.fz = fz;
    t.designClass = estimate::DesignClass::B;
    return t;
}

inline estimate::Catalogue catalogue(const MotorData &m)
{
    const double sn = ratedSlip(m);
    const PointValues rated = at(m, sn);
    const PointValues start = at(m, 1.0);
    estimate::Catalogue k;
    k.Pn = rated.P2 / 1000.0;
    k.Un = m.U;
    k.In = rated.I1;
    k.fn = m.f;
    k.nn = rated.n;
    k.eta = rated.Eta;
    k.cosfi = rated.CosFi;
    k.MkMn = breakdownTorque(m) / rated.M;
    k.MrMn = double(start.M) / rated.M;
    k.IrIn = double(start.I1) / rated.I1;
    k.designClass = estimate::DesignClass::B;
    return k;
}

} // namespace velmora::estimatetest
