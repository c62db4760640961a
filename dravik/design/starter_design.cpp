// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/design/starter_design.h"

#include "common/text/patterns.h"
#include "common/text/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dravik {

using common::text::Pattern;

namespace {

constexpr double kIminValues[kIminPositions] = {1.3, 1.2, 1.1};
constexpr double kImaxValues[kImaxPositions] = {2.6, 2.4, 2.2, 2.0, 1.8, 1.6};
constexpr int kMaxLines = 8;

int selectorPosition(float index, int positions, int fallback)
{
    const auto rounded = common::text::roundToInt16(index);
    return rounded ? std::clamp(int(*rounded), 1, positions) : fallback;
}

// A whole number as the design lines show it: one blank before a number that
// is not negative, a minus sign otherwise.
QString signedWhole(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

} // namespace

double iminMultiple(int position)
{
    return kIminValues[std::clamp(position, 1, kIminPositions) - 1];
}

double imaxMultiple(int position)
{
    return kImaxValues[std::clamp(position, 1, kImaxPositions) - 1];
}

QString selectorText(double multiple, const QLocale &locale)
{
    return common::text::format(multiple, Pattern::OneDecimal, locale);
}

SelectorPositions selectorPositions(const DriveData &data)
{
    const SelectorPositions defaults;
    return {selectorPosition(data.IminIndex, kIminPositions, defaults.imin),
            selectorPosition(data.ImaxIndex, kImaxPositions, defaults.imax)};
}

void storeSelectorPositions(const SelectorPositions &positions, DriveData &data)
{
    data.IminIndex = float(positions.imin);
    data.ImaxIndex = float(positions.imax);
}

StarterDesign designStarter(double kmin, double kmax, const DriveData &data, const QLocale &locale)
{
    StarterDesign design;
    const double uan = data.Uan, ian = data.Ian, ra = data.Ra;

    // A number of steps that is no whole number (zero resistance or current,
    // equal limits) leaves the design empty, as m = 0 does.
    const auto m = common::text::roundToInt16(std::log(uan / (kmax * ra * ian)) / std::log(kmax / kmin));
    design.m = m ? int(*m) : 0;
    design.heading = QStringLiteral("Liczba stopni rozruchowych m = ")
                     + common::text::format(double(design.m), Pattern::Whole, locale);
    if (design.m == 0)
        return design;

    auto &Rs = design.Rs;
    auto &Rstep = design.Rstep;
    // The resistance that limits the inrush current at standstill to kmax · Ian.
    Rs[0] = common::text::toSingle(uan / (kmax * ian) - ra);
    const int steps = std::min(design.m, kMaxLines);
    // Each stage lowers the circuit resistance by the factor kmin / kmax.
    const float total = data.Ra + Rs[0];
    for (int i = 1; i <= steps - 1; ++i)
        Rs[i] = common::text::toSingle(std::pow(kmin / kmax, i) * total - ra);
    for (int k = 1; k <= steps; ++k)
        Rstep[k - 1] = Rs[k - 1] - Rs[k];

    // Line 0 is written even for a negative m.
    design.steps = std::max(steps, 1);
    for (int k = 1; k <= design.steps; ++k) {
        // The speed at which the current of stage k has fallen to kmin · Ian.
        const float inCircuit = data.Ra + Rs[k - 1];
        const auto n = common::text::roundToInt32((1.0 - kmin * inCircuit * ian / uan) * data.nn);
        design.lines[k - 1] = QStringLiteral("Rd%1 = ").arg(k)
                              + common::text::format(Rstep[k - 1], Pattern::Fixed, locale)
                              + QStringLiteral(";     n = ") + (n ? signedWhole(*n) : QString());
    }
    design.transferAllowed = design.m >= 1 && design.m <= 4;
    return design;
}

void transferStarterResistances(const StarterDesign &design, DriveData &data)
{
    for (int k = 1; k <= 4; ++k)
        data.RdOn(k) = kNo;
    for (int k = 1; k <= 4; ++k) {
        if (design.Rstep[k - 1] > 0) {
            data.Rd(k) = design.Rstep[k - 1];
            data.RdOn(k) = kYes;
        }
    }
}

} // namespace dravik
