// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both estimates do with their result table.
#include "velmora/estimate/estimate.h"

namespace velmora::estimate {

// A figure further from its given value than this is not met.
inline constexpr double kFigureTolerance = 0.02;

QString designClassLetter(DesignClass designClass);
QString connectionLetter(Connection connection);

// Marks every figure whose relative error exceeds `tolerance` as not met;
// true when any is.
bool markUnmet(std::vector<Figure> &figures, double tolerance);

// A refusal when the fit ran away to a circuit no motor has (a value that is
// not a finite positive number, or a figure the circuit cannot compute).
std::optional<QString> runawayFault(const Estimate &estimate);

// Remarks on values the data dialog would not accept as they are.
QStringList rangeRemarks(const MotorData &motor);

} // namespace velmora::estimate
