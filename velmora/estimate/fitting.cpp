// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/estimate/fitting.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora::estimate {

namespace {

double sumOfSquares(const std::vector<double> &r)
{
    double sum = 0;
    for (double v : r)
        sum += std::isfinite(v) ? v * v : 1e300;
    return sum;
}

double largest(const std::vector<double> &r)
{
    double m = 0;
    // An empty vector gives 0, so the fit loop does not start.
    for (double v : r)
        m = std::max(m, std::isfinite(v) ? std::abs(v) : 1e300);
    return m;
}

// Solves a x = b by Gaussian elimination with partial pivoting; nullopt when singular.
std::optional<std::vector<double>> solve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const size_t n = b.size();
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        // The negated test also refuses a NaN pivot.
        if (!(std::abs(a[pivot][col]) > 1e-300))
            return std::nullopt;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (size_t row = col + 1; row < n; ++row) {
            const double factor = a[row][col] / a[col][col];
            for (size_t k = col; k < n; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    std::vector<double> x(n);
    // Back substitution counts i down from n-1 to 0; the post-decrement test keeps the unsigned
    // index from wrapping.
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < n; ++k)
            s -= a[i][k] * x[k];
        x[i] = s / a[i][i];
    }
    return x;
}

} // namespace

FitResult levenbergMarquardt(const Residuals &residuals, std::vector<double> x, double tolerance, int maxIterations,
                             double maxStep)
{
    const size_t n = x.size();
    std::vector<double> r = residuals(x);
    double cost = sumOfSquares(r);
    double lambda = 1e-3;
    int iteration = 0;
    bool stalled = false;
    // The residuals are evaluated in single precision; a difference step of
    // 1e-3 keeps their rounding well below the slopes it measures.
    const double h = 1e-3;
    // The loop ends when the largest residual is within tolerance, when the cost stops falling, or
    // when maxIterations is reached.
    while (!stalled && iteration < maxIterations && largest(r) > tolerance) {
        ++iteration;
        const size_t m = r.size();
        std::vector<std::vector<double>> jac(m, std::vector<double>(n));
        // Central differences cost two residual evaluations per unknown, so each iteration calls
        // residuals 2n times before the trials.
        for (size_t j = 0; j < n; ++j) {
            std::vector<double> up = x, down = x;
            up[j] += h;
            down[j] -= h;
            const std::vector<double> ru = residuals(up), rd = residuals(down);
            for (size_t i = 0; i < m; ++i)
                jac[i][j] = (ru[i] - rd[i]) / (2 * h);
        }
        std::vector<std::vector<double>> jtj(n, std::vector<double>(n));
        std::vector<double> jtr(n);
        // Builds the normal equations: jtj is J^T J, and jtr is -J^T r, so the solved step points
        // downhill.
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = 0; b < n; ++b)
                for (size_t i = 0; i < m; ++i)
                    jtj[a][b] += jac[i][a] * jac[i][b];
            for (size_t i = 0; i < m; ++i)
                jtr[a] -= jac[i][a] * r[i];
        }
        bool improved = false;
        // Each singular or non-improving trial multiplies lambda by 8, up to 1e12. A success
        // divides it by 5, down to 1e-9, and the damping carries into the next iteration.
        while (lambda < 1e12) {
            auto damped = jtj;
            for (size_t a = 0; a < n; ++a)
                damped[a][a] += lambda * std::max(jtj[a][a], 1e-12);
            const auto step = solve(damped, jtr);
            if (step) {
                std::vector<double> trial = x;
                double longest = 0;
                for (size_t a = 0; a < n; ++a)
                    longest = std::max(longest, std::abs((*step)[a]));
                // The whole step is shrunk and keeps its direction: with maxStep 1 and a longest
                // component of 2.5, the scale is 0.4.
                const double scale = longest > maxStep ? maxStep / longest : 1.0;
                for (size_t a = 0; a < n; ++a)
                    trial[a] += scale * (*step)[a];
                const std::vector<double> rt = residuals(trial);
                const double trialCost = sumOfSquares(rt);
                if (trialCost < cost) {
                    x = trial;
                    r = rt;
                    const double previous = cost;
                    cost = trialCost;
                    lambda = std::max(lambda / 5, 1e-9);
                    improved = true;
                    // A fall below rounding means the minimum is reached.
                    stalled = previous - cost < 1e-14 * previous;
                    break;
                }
            }
            lambda *= 8;
        }
        // If lambda passes 1e12 without a lower cost, the current x is returned as it is.
        if (!improved)
            break;
    }
    return {x, r, iteration};
}

} // namespace velmora::estimate
