// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levenberg-Marquardt least squares for a handful of unknowns, with the
// Jacobian by central differences.
#include <functional>
#include <vector>

namespace velmora::estimate {

using Residuals = std::function<std::vector<double>(const std::vector<double> &x)>;

struct FitResult {
    std::vector<double> x;
    std::vector<double> residuals;
    int iterations = 0;
};

// Minimises the sum of squared residuals from `start`. The unknowns should be
// of order one (logarithms of the circuit's values); a step never moves one
// by more than `maxStep`. Stops when every residual is within `tolerance`, when
// the sum stops falling, or after `maxIterations`.
FitResult levenbergMarquardt(const Residuals &residuals, std::vector<double> start, double tolerance,
                             int maxIterations = 200, double maxStep = 1.0);

} // namespace velmora::estimate
