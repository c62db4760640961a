// SPDX-License-Identifier: GPL-3.0-or-later
// The circuit from a DC resistance, a no-load and a locked-rotor test: the
// textbook first estimate (locked rotor -> R2 and the leakage, no-load ->
// magnetising reactance and core-loss resistance), then Levenberg-Marquardt
// on the circuit itself until it gives the measured currents and powers.
#include "velmora/estimate/circuit.h"
#include "velmora/estimate/estimate.h"
#include "velmora/estimate/figures.h"
#include "velmora/estimate/fitting.h"

#include <cmath>
#include <set>

namespace velmora::estimate {

namespace {

double square(double x) { return x * x; }

const double kSqrt3 = std::sqrt(3.0);

// The weight of a no-load power at a voltage other than the rated one.
constexpr double kSeriesWeight = 0.5;

struct MechanicalLoss {
    double watts = 0;
    QStringList remarks;
};

// Mechanical losses at f: from a series of no-load voltages (P0 - 3 I0^2 R1
// against U0^2, a straight line whose value at U0 = 0 they are), else as
// given, else none.
bool separatedBySeries(const LabTests &t)
{
    std::set<double> voltages;
    for (const NoLoadPoint &point : t.noLoad)
        voltages.insert(point.U0);
    return voltages.size() >= 2;
}

MechanicalLoss mechanicalLoss(const LabTests &t, double R1)
{
    MechanicalLoss result;
    if (separatedBySeries(t)) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double n = double(t.noLoad.size());
        for (const NoLoadPoint &point : t.noLoad) {
            const double x = square(point.U0);
            const double y = point.P0 - 3 * square(point.I0) * R1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        result.watts = std::max(0.0, intercept);
        result.remarks << QStringLiteral("Straty mechaniczne wyznaczono z serii pomiarów biegu jałowego "
                                         "(P0 - 3·I0²·R1 w funkcji U0² przedłużone do U0 = 0, potem dopasowane "
                                         "razem z obwodem).");
        if (t.dPmo)
            result.remarks << QStringLiteral("Podane dPmo pominięto: straty mechaniczne wynikają z serii pomiarów.");
    } else if (t.dPmo) {
        result.watts = *t.dPmo;
    } else {
        result.remarks << QStringLiteral("Straty mechaniczne przyjęto równe zeru (jeden pomiar biegu jałowego, "
                                         "dPmo nie podano); podaj dPmo albo pomiary przy kilku napięciach.");
    }
    return result;
}

std::optional<QString> checkTests(const LabTests &t)
{
    if (t.U <= 0 || t.f <= 0 || t.p < 1 || t.Rdc <= 0 || t.Uz <= 0 || t.Iz <= 0 || t.Pz <= 0 || t.fz < 0)
        return QStringLiteral("Dane pomiarów są niepełne: U, f, p, Rdc, Uz, Iz i Pz muszą być dodatnie.");
    if (t.noLoad.empty())
        return QStringLiteral("Brak pomiaru biegu jałowego (U0, I0, P0).");
    for (const NoLoadPoint &point : t.noLoad) {
        if (point.U0 <= 0 || point.I0 <= 0 || point.P0 <= 0)
            return QStringLiteral("Pomiar biegu jałowego musi mieć dodatnie U0, I0 i P0.");
        if (point.P0 >= kSqrt3 * point.U0 * point.I0)
            return QStringLiteral("Moc biegu jałowego P0 nie może osiągać mocy pozornej √3·U0·I0.");
    }
    if (t.Pz >= kSqrt3 * t.Uz * t.Iz)
        return QStringLiteral("Moc zwarcia Pz nie może osiągać mocy pozornej √3·Uz·Iz.");
    if (t.Pz / (3 * square(t.Iz)) <= t.Rdc / 2)
        return QStringLiteral("Rezystancja zwarcia Pz/(3·Iz²) nie przekracza rezystancji stojana Rdc/2: "
                              "pomiary są sprzeczne.");
    return std::nullopt;
}

} // namespace

std::variant<Estimate, QString> estimateFromTests(const LabTests &t)
{
    if (const auto fault = checkTests(t))
        return *fault;
    const LeakageSplit split = leakageSplit(t.designClass);
    // A locked-rotor test without its own frequency was taken at the rated one.
    const double fz = t.fz > 0 ? t.fz : t.f;

    Circuit c;
    // Between two terminals lie two phases of the star, or one phase of the
    // delta in parallel with the other two, which is two phases of its star
    // equivalent as well.
    c.R1 = t.Rdc / 2;
    const MechanicalLoss mechanical = mechanicalLoss(t, c.R1);
    c.mechanicalLoss = mechanical.watts;

    // The circuit is fitted to the no-load point nearest the rated voltage.
    size_t fitted = 0;
    for (size_t i = 1; i < t.noLoad.size(); ++i)
        if (std::abs(t.noLoad[i].U0 - t.U) < std::abs(t.noLoad[fitted].U0 - t.U))
            fitted = i;
    const NoLoadPoint &noLoad = t.noLoad[fitted];

    // Locked rotor: the series impedance, its reactance scaled from fz to f.
    const double Zk = t.Uz / (kSqrt3 * t.Iz);
    const double Rk = t.Pz / (3 * square(t.Iz));
    const double leakage = std::sqrt(square(Zk) - square(Rk)) * t.f / fz;
    c.X1 = split.stator * leakage;
    c.X2 = split.rotor * leakage;
    // No-load: the reactive power gives X1 + Xmi, the power left after the
    // stator copper and the mechanical losses the core losses.
    const double S0 = kSqrt3 * noLoad.U0 * noLoad.I0;
    const double X0 = std::sqrt(square(S0) - square(noLoad.P0)) / (3 * square(noLoad.I0));
    c.Xmi = X0 - c.X1;
    if (c.Xmi <= 0)
        return QStringLiteral("Reaktancja biegu jałowego nie przekracza reaktancji rozproszenia stojana: "
                              "pomiary biegu jałowego i zwarcia są sprzeczne.");
    const double Pfe = noLoad.P0 - 3 * square(noLoad.I0) * c.R1 - c.mechanicalLoss;
    if (Pfe <= 0)
        return QStringLiteral("Moc biegu jałowego P0 nie pokrywa strat w uzwojeniu stojana i strat mechanicznych.");
    const double E = noLoad.U0 / kSqrt3 - noLoad.I0 * c.X1;
    c.Rfe = 3 * square(E) / Pfe;
    c.R2 = (Rk - c.R1) * square((c.X2 + c.Xmi) / c.Xmi);

    // Unknowns: log R2, log (X1 + X2), log Rfe, log Xmi and, with a series of
    // no-load voltages, the mechanical losses as a share of P0, which the
    // straight line above only approximates.
    const bool series = separatedBySeries(t);
    const auto circuitOf = [&](const std::vector<double> &x) {
        Circuit k = c;
        k.R2 = std::exp(x[0]);
        k.X1 = split.stator * std::exp(x[1]);
        k.X2 = split.rotor * std::exp(x[1]);
        k.Rfe = std::exp(x[2]);
        k.Xmi = std::exp(x[3]);
        if (x.size() > 4)
            k.mechanicalLoss = std::max(0.0, x[4] * noLoad.P0);
        return k;
    };
    const auto residuals = [&](const std::vector<double> &x) {
        const MotorData motor = motorOf(circuitOf(x), t.U, t.f, t.p);
        std::vector<double> r;
        for (size_t i = 0; i < t.noLoad.size(); ++i) {
            if (!series && i != fitted)
                continue;
            const NoLoadPoint &point = t.noLoad[i];
            const PointValues idle = noLoadPoint(resupplied(motor, point.U0, t.f));
            // The other voltages of a series serve to part the core losses from
            // the mechanical ones, as the straight line does: their powers
            // count, with less weight, and not their currents, which saturation
            // of the iron bends away from any linear circuit.
            if (i == fitted) {
                r.push_back(idle.I1 / point.I0 - 1);
                r.push_back(idle.P1 / point.P0 - 1);
            } else {
                r.push_back(kSeriesWeight * (idle.P1 / point.P0 - 1));
            }
        }
        const PointValues locked = pointAt(resupplied(motor, t.Uz, fz), 1.0);
        r.push_back(locked.I1 / t.Iz - 1);
        r.push_back(locked.P1 / t.Pz - 1);
        return r;
    };
    std::vector<double> start{std::log(c.R2), std::log(leakage), std::log(c.Rfe), std::log(c.Xmi)};
    if (series)
        start.push_back(c.mechanicalLoss / noLoad.P0);
    const FitResult fit = levenbergMarquardt(residuals, start, 1e-5);

    Estimate result;
    result.motor = motorOf(circuitOf(fit.x), t.U, t.f, t.p);
    result.iterations = fit.iterations;
    result.remarks = mechanical.remarks;
    if (series && result.motor.dPmo == 0)
        result.remarks << QStringLiteral("Pomiary biegu jałowego nie wskazują strat mechanicznych: przyjęto zero.");
    result.origin = QStringLiteral("Obwód wyznaczony z pomiarów (bieg jałowy, zwarcie, Rdc; klasa %1, połączenie %2)")
                        .arg(designClassLetter(t.designClass), connectionLetter(t.connection));

    for (size_t i = 0; i < t.noLoad.size(); ++i) {
        const NoLoadPoint &point = t.noLoad[i];
        const PointValues idle = noLoadPoint(resupplied(result.motor, point.U0, t.f));
        const QString which = t.noLoad.size() > 1 ? QStringLiteral(" (pomiar %1)").arg(i + 1) : QString();
        result.figures.push_back(
            {QStringLiteral("Prąd biegu jałowego I0") + which, QStringLiteral("A"), point.I0, idle.I1});
        result.figures.push_back(
            {QStringLiteral("Moc biegu jałowego P0") + which, QStringLiteral("W"), point.P0, idle.P1});
    }
    const PointValues locked = pointAt(resupplied(result.motor, t.Uz, fz), 1.0);
    result.figures.push_back({QStringLiteral("Prąd zwarcia Iz"), QStringLiteral("A"), t.Iz, locked.I1});
    result.figures.push_back({QStringLiteral("Moc zwarcia Pz"), QStringLiteral("W"), t.Pz, locked.P1});
    if (markUnmet(result.figures, kFigureTolerance))
        result.remarks << QStringLiteral("Obwód nie odtwarza wszystkich pomiarów w granicach 2 % (obwód jest "
                                         "liniowy, a pomiary mogą zawierać nasycenie lub błędy) - zob. tabela.");
    result.remarks << rangeRemarks(result.motor);
    if (const auto fault = runawayFault(result))
        return *fault;
    return result;
}

} // namespace velmora::estimate
