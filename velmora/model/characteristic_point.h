// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One point of an induction motor's static characteristics from its T-type
// equivalent circuit. Pure functions: no state, no locale, no model.
//
// Every named quantity is held in single precision (as the results are); each
// formula is evaluated in double. Division by zero and overflow are left to
// IEEE arithmetic: the results then hold infinities or NaN, which callers
// store as they are.
#include "velmora/model/velmora_model.h"

namespace velmora {

// 3.1415926536, the value of pi the characteristics are defined with.
inline constexpr double kPi = 3.1415926536;

// The quantities that depend only on the curve (the motor data with the
// curve's varied value already written into it).
struct CurveConstants {
    float omega = 0;   // supply angular frequency [rad/s]
    float X1 = 0;      // stator leakage reactance [Ohm]
    float X2 = 0;      // rotor leakage reactance [Ohm]
    float Xmi = 0;     // magnetising reactance [Ohm]
    float dPm = 0;     // mechanical losses at synchronous speed [W]
    float Uf = 0;      // phase voltage [V]
    float OmegaS = 0;  // synchronous angular speed [rad/s]
    float Rm = 0;      // core-loss branch as a series resistance [Ohm]
    float Xm = 0;      // ... and series reactance [Ohm]
    float Zm = 0;      // its impedance [Ohm]
    float phim = 0;    // and its angle [rad]
    float Xs = 0;      // rotor leakage plus core-loss reactance [Ohm]
};

CurveConstants curveConstants(const MotorData &motor);

struct PointValues {
    float n = 0;      // [rpm]
    float M = 0;      // [N m]
    float I1 = 0;     // [A]
    float P1 = 0;     // [W]
    float P2 = 0;     // [W]
    float Eta = 0;    // [%]
    float CosFi = 0;
};

// Point k = 0..199 belongs to slip k / 199: synchronous speed at 0, standstill at 199.
PointValues characteristicPoint(const MotorData &motor, const CurveConstants &curve, int k);

// The point at any slip s (0 synchronous speed, 1 standstill), by the same
// formulas; characteristicPoint(m, c, k) is pointAtSlip(m, c, float(k / 199.0)).
PointValues pointAtSlip(const MotorData &motor, const CurveConstants &curve, float s);

} // namespace velmora
