// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The equivalent circuit as the estimation handles it (reactances at the
// rated frequency) and what it gives at the operating points the tests and
// the catalogues speak of, always through the characteristics' own point
// function, so that every model value is the one the charts draw.
#include "velmora/model/characteristic_point.h"
#include "velmora/model/velmora_model.h"

namespace velmora::estimate {

struct Circuit {
    double R1 = 0, X1 = 0, R2 = 0, X2 = 0, Rfe = 0, Xmi = 0;  // star equivalent [Ohm], reactances at f
    double mechanicalLoss = 0;  // [W] at the rated frequency f
};

// The motor data of `circuit` at line voltage U and frequency f (L = X / 2 pi f,
// dPmo referred to 50 Hz as the characteristics take it).
MotorData motorOf(const Circuit &circuit, double U, double f, int p);

// The same motor supplied with another voltage and frequency (the circuit's
// inductances and 50 Hz mechanical losses unchanged).
MotorData resupplied(MotorData motor, double U, double f);

PointValues pointAt(const MotorData &motor, double slip);

// The no-load point: the slip at which the shaft gives no power, so the
// input covers the copper, core and mechanical losses as in a no-load test.
PointValues noLoadPoint(const MotorData &motor);

// The largest torque between synchronous speed and standstill.
double breakdownTorque(const MotorData &motor);

} // namespace velmora::estimate
