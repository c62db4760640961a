// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/simulation/switching.h"

namespace dravik {

namespace {

// True only when braking is part of the run and the single-precision time has reached th; at t ==
// th braking already counts.
bool braking(const DriveData &d, float t)
{
    return d.BrakingOn == kYes && t >= d.th;
}

} // namespace

void applySupplyVoltage(const DriveData &d, double t, double &Ua)
{
    const float ts = static_cast<float>(t);
    if (braking(d, ts)) {
        Ua = 0;
        return;
    }
    switch (d.SupplyMode) {
    case SupplyModes::Nominal:
        Ua = d.Uan;
        break;
    // Linear ramp from U1 to U2 over T, e.g. U1 = 100, U2 = 220, T = 2, t = 1 gives 120 * 1 / 2 +
    // 100 = 160 V; from T on it stays at U2.
    case SupplyModes::VoltageRamp:
        if (ts >= d.T)
            Ua = d.U2;
        else
            Ua = static_cast<double>(d.U2 - d.U1) * t / d.T + d.U1;
        break;
    default:
        break; // the current-limit search owns Ua
    }
}

float startingResistanceInCircuit(const DriveData &d, double t)
{
    const float ts = static_cast<float>(t);
    float sum = 0;
    // Once braking has begun, no starting resistance is counted.
    if (braking(d, ts))
        return sum;
    for (int i = 1; i <= 4; ++i) {
        // A step stays in circuit up to and including its td(i).
        if (d.RdOn(i) == kYes && ts <= d.td(i))
            sum += d.Rd(i);
    }
    return sum;
}

float brakingResistanceInCircuit(const DriveData &d, double t)
{
    const float ts = static_cast<float>(t);
    float sum = 0;
    for (int j = 1; j <= 3; ++j) {
        if (d.RhOn(j) == kYes && ts <= d.thStep(j))
            sum += d.Rh(j);
    }
    return sum;
}

} // namespace dravik
