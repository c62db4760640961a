// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contactor and supply schedule of one integration step: armature supply
// voltage, starting resistance and braking resistance in series with the
// armature at the step's start time t. Times of the drive record are held in
// single precision, so t is rounded to single before every comparison.
#include "dravik/data/drive_data.h"

namespace dravik {

// Sets Ua for the voltage-law supplies (modes 1 and 2) and to 0 once braking
// has disconnected the supply; in current-limit mode (3) Ua is left alone.
void applySupplyVoltage(const DriveData &data, double t, double &Ua);

// Sum of the starting steps whose contactor has not closed yet (t <= tdi);
// none from th on when braking is part of the run.
float startingResistanceInCircuit(const DriveData &data, double t);

// Sum of the braking steps whose contactor has not closed yet (t <= thj).
// Only called once braking has begun (t > th).
float brakingResistanceInCircuit(const DriveData &data, double t);

} // namespace dravik
