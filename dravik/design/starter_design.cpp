// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/design/starter_design.h"

#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "dravik/simulation/simulation_run.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace dravik {

using common::text::Pattern;

namespace {

constexpr double kIminValues[kIminPositions] = {1.3, 1.2, 1.1};
constexpr double kImaxValues[kImaxPositions] = {2.6, 2.4, 2.2, 2.0, 1.8, 1.6};
constexpr int kMaxLines = 8;
// The latest contactor time the data dialog accepts.
constexpr double kLatestContactorTime = 20;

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

// The drive of `committed` started through the designed steps 1..steps,
// step k switched off at times[k - 1] (after the run's end where not known
// yet), every other starting step off.
DriveData startedThrough(const DriveData &committed, const StarterDesign &design, int steps,
                         const std::array<float, 4> &times, double toff)
{
    DriveData d = committed;
    for (int k = 1; k <= 4; ++k) {
        d.RdOn(k) = k <= steps ? kYes : kNo;
        if (k <= steps) {
            d.Rd(k) = design.Rstep[k - 1];
            d.td(k) = times[k - 1] > 0 ? times[k - 1] : std::numeric_limits<float>::max();
        }
    }
    d.Toff = toff;
    d.computeDerivedQuantities();
    return d;
}

// The time at which the current of stage `k` (after the contactor time of
// the stage before) has risen above `limit` and fallen back to it; 0 when it
// does not before the run ends.
float fallsToLimit(const std::vector<ResultsRecord> &records, float after, float limit)
{
    bool above = false;
    for (size_t i = 2; i < records.size(); ++i) {
        const ResultsRecord &r = records[i];
        if (r[0] <= after)
            continue;
        if (r[1] > limit)
            above = true;
        else if (above)
            return r[0];
    }
    return 0;
}

// Runs of the committed data with the designed steps: stage by stage the
// time at which the current falls to kmin · Ian. The runs take the committed
// Toff, so that the next run of the data steps at the same times; a start
// that takes longer is run to the latest contactor time instead.
std::optional<std::array<float, 4>> contactorTimes(const StarterDesign &design, int steps, double kmin,
                                                   const DriveData &committed, const QLocale &locale)
{
    const float limit = common::text::toSingle(kmin * committed.Ian);
    for (const double toff : {committed.Toff, kLatestContactorTime}) {
        if (!(toff > 0) || toff > kLatestContactorTime)
            continue;
        std::array<float, 4> times{};
        bool found = true;
        for (int k = 1; k <= steps && found; ++k) {
            SimulationRun run(startedThrough(committed, design, steps, times, toff), locale,
                              SimulationRun::kInitialStep, RunOutput::Memory);
            run.runToEnd();
            times[k - 1] = fallsToLimit(run.records(), k > 1 ? times[k - 2] : -1.0f, limit);
            found = times[k - 1] > 0;
        }
        if (found)
            return times;
    }
    return std::nullopt;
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

    // The fewest steps whose last switch, onto Ra alone, keeps the current
    // within kmax · Ian: rounding down would leave that step too large. A
    // number of steps that is no whole number (zero resistance or current,
    // equal limits) leaves the design empty, as m = 0 does.
    const double exact = std::log(uan / (kmax * ra * ian)) / std::log(kmax / kmin);
    const auto m = common::text::roundToInt16(std::ceil(exact - 1e-9));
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

    // The contactor times, from runs of the committed data with the steps.
    std::optional<std::array<float, 4>> times;
    if (design.m >= 1 && design.m <= 4) {
        times = contactorTimes(design, design.m, kmin, data, locale);
        if (times)
            design.td = *times;
    }

    // Line 0 is written even for a negative m.
    design.steps = std::max(steps, 1);
    for (int k = 1; k <= design.steps; ++k) {
        // The speed at which the current of stage k has fallen to kmin · Ian.
        const float inCircuit = data.Ra + Rs[k - 1];
        const auto n = common::text::roundToInt32((1.0 - kmin * inCircuit * ian / uan) * data.nn);
        design.lines[k - 1] = QStringLiteral("Rd%1 = ").arg(k)
                              + common::text::format(Rstep[k - 1], Pattern::Fixed, locale)
                              + QStringLiteral(";     n = ") + (n ? signedWhole(*n) : QString());
        if (times && k <= 4)
            design.lines[k - 1] += QStringLiteral(";     td%1 = ").arg(k)
                                   + common::text::format(design.td[k - 1], Pattern::Fixed, locale)
                                   + QStringLiteral(" s");
    }
    design.transferAllowed = design.m >= 1 && design.m <= 4 && times.has_value();
    if (design.m > 4)
        design.note = QStringLiteral("Nie wprowadzono: dane napędu mają tylko 4 stopnie rozruchowe.");
    else if (design.m >= 1 && !times)
        design.note = QStringLiteral("Nie wprowadzono: prąd nie spada do Imin w ciągu 20 s.");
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
            if (design.td[k - 1] > 0)
                data.td(k) = design.td[k - 1];
        }
    }
}

} // namespace dravik
