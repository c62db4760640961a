// SPDX-License-Identifier: GPL-3.0-or-later
// The circuit whose characteristic fits a catalogue's figures best:
// Levenberg-Marquardt on the relative errors of the rated current,
// efficiency, power factor and output at the rated speed, the breakdown
// torque ratio and, when given, the starting torque and current ratios.
#include "velmora/estimate/circuit.h"
#include "velmora/estimate/estimate.h"
#include "velmora/estimate/figures.h"
#include "velmora/estimate/fitting.h"

#include <algorithm>
#include <cmath>

namespace velmora::estimate {

namespace {

double square(double x) { return x * x; }

const double kSqrt3 = std::sqrt(3.0);

// Mechanical losses a catalogue does not give: a typical share of the rated output.
constexpr double kTypicalMechanicalShare = 0.01;

// The starting figures weigh less than the rated ones: where a single cage
// cannot meet both, the rated point is kept.
constexpr double kStartingWeight = 0.3;

std::optional<QString> checkCatalogue(const Catalogue &k)
{
    if (k.Pn <= 0 || k.Un <= 0 || k.In <= 0 || k.fn <= 0 || k.nn <= 0)
        return QStringLiteral("Dane katalogowe są niepełne: Pn, Un, In, fn i nn muszą być dodatnie.");
    if (k.eta <= 0 || k.eta >= 100)
        return QStringLiteral("Sprawność eta musi zawierać się w przedziale (0 ; 100) %.");
    if (k.cosfi <= 0 || k.cosfi >= 1)
        return QStringLiteral("Współczynnik mocy cosfi musi zawierać się w przedziale (0 ; 1).");
    if (k.MkMn <= 1)
        return QStringLiteral("Przeciążalność Mk/Mn musi być większa od 1.");
    if (k.MrMn && *k.MrMn <= 0)
        return QStringLiteral("Stosunek Mr/Mn musi być dodatni.");
    if (k.IrIn && *k.IrIn <= 1)
        return QStringLiteral("Stosunek Ir/In musi być większy od 1.");
    if (k.dPmo && *k.dPmo < 0)
        return QStringLiteral("Straty mechaniczne dPmo nie mogą być ujemne.");
    // The input the figures give must cover the output.
    if (1000 * k.Pn / (k.eta / 100) > kSqrt3 * k.Un * k.In * k.cosfi * 1.05 ||
        1000 * k.Pn / (k.eta / 100) < kSqrt3 * k.Un * k.In * k.cosfi * 0.95)
        return QStringLiteral("Dane katalogowe są sprzeczne: Pn/eta różni się od √3·Un·In·cosfi o więcej niż 5 %.");
    return std::nullopt;
}

} // namespace

std::variant<Estimate, QString> estimateFromCatalogue(const Catalogue &k)
{
    if (const auto fault = checkCatalogue(k))
        return *fault;
    const int p = int(std::floor(60 * k.fn / k.nn));
    if (p < 1 || p > 8)
        return QStringLiteral("Prędkość znamionowa nn nie odpowiada żadnej liczbie par biegunów od 1 do 8.");
    const double synchronous = 60 * k.fn / p;
    const double sn = 1 - k.nn / synchronous;
    if (sn <= 0 || sn > 0.2)
        return QStringLiteral("Poślizg znamionowy z nn i fn musi zawierać się w przedziale (0 ; 0,2).");

    const LeakageSplit split = leakageSplit(k.designClass);
    const double Pn = 1000 * k.Pn;
    const double Mn = Pn / (2 * kPi * k.nn / 60);
    const double Uph = k.Un / kSqrt3;
    QStringList remarks;

    Circuit c;
    if (k.dPmo) {
        c.mechanicalLoss = *k.dPmo;
    } else {
        c.mechanicalLoss = kTypicalMechanicalShare * Pn;
        remarks << QStringLiteral("Straty mechaniczne nie podane: przyjęto typowe 1 % mocy znamionowej.");
    }

    // A first circuit from the rated data: the air-gap power gives the rotor
    // copper losses, the rest of the losses is shared between the stator
    // copper and the core; the breakdown torque gives the leakage.
    const double P1 = Pn / (k.eta / 100);
    const double airGap = (Pn + c.mechanicalLoss) / (1 - sn);
    const double rotorCopper = sn * airGap;
    const double rest = std::max(0.02 * P1, P1 - airGap);
    const double I2 = k.In * k.cosfi;
    c.R1 = 0.6 * rest / (3 * square(k.In));
    c.Rfe = 3 * square(Uph) / (0.4 * rest);
    c.R2 = rotorCopper / (3 * square(I2));
    const double magnetising = std::max(0.1 * k.In, k.In * std::sqrt(1 - square(k.cosfi)) * 0.8);
    c.Xmi = Uph / magnetising;
    const double omegaS = 2 * kPi * k.fn / p;
    const double A = 3 * square(Uph) / (2 * omegaS * k.MkMn * Mn);
    double leakage = A * A - 2 * A * c.R1 > 0 ? std::sqrt(A * A - 2 * A * c.R1) : 0.5 * A;
    c.X1 = split.stator * leakage;
    c.X2 = split.rotor * leakage;

    const auto circuitOf = [&](const std::vector<double> &x) {
        Circuit e = c;
        e.R1 = std::exp(x[0]);
        e.R2 = std::exp(x[1]);
        e.X1 = split.stator * std::exp(x[2]);
        e.X2 = split.rotor * std::exp(x[2]);
        e.Rfe = std::exp(x[3]);
        e.Xmi = std::exp(x[4]);
        return e;
    };
    struct ModelFigures {
        double In = 0, eta = 0, cosfi = 0, Pn = 0, MkMn = 0, MrMn = 0, IrIn = 0;  // as the catalogue has them
    };
    const auto figuresOf = [&](const MotorData &motor) {
        const PointValues rated = pointAt(motor, sn);
        const PointValues start = pointAt(motor, 1.0);
        ModelFigures m;
        m.In = rated.I1;
        m.eta = rated.Eta;
        m.cosfi = rated.CosFi;
        m.Pn = rated.P2 / 1000.0;
        m.MkMn = breakdownTorque(motor) / rated.M;
        m.MrMn = double(start.M) / rated.M;
        m.IrIn = double(start.I1) / rated.I1;
        return m;
    };
    const auto residuals = [&](const std::vector<double> &x, bool starting) {
        const ModelFigures m = figuresOf(motorOf(circuitOf(x), k.Un, k.fn, p));
        std::vector<double> r{m.In / k.In - 1, m.eta / k.eta - 1, m.cosfi / k.cosfi - 1, m.Pn / k.Pn - 1,
                              m.MkMn / k.MkMn - 1};
        if (starting && k.MrMn)
            r.push_back(kStartingWeight * (m.MrMn / *k.MrMn - 1));
        if (starting && k.IrIn)
            r.push_back(kStartingWeight * (m.IrIn / *k.IrIn - 1));
        return r;
    };
    // The rated figures and the breakdown torque first, as many as the
    // unknowns; then the starting figures too, from there. A compromise that
    // moves a rated figure by more than a rounding of the catalogue is not
    // taken: the starting figure is then the one the circuit does not meet.
    const std::vector<double> start{std::log(c.R1), std::log(c.R2), std::log(leakage), std::log(c.Rfe),
                                    std::log(c.Xmi)};
    FitResult fit = levenbergMarquardt([&](const std::vector<double> &x) { return residuals(x, false); }, start,
                                       1e-5);
    if (k.MrMn || k.IrIn) {
        const FitResult all = levenbergMarquardt([&](const std::vector<double> &x) { return residuals(x, true); },
                                                 fit.x, 1e-5);
        const std::vector<double> rated = residuals(all.x, false);
        const bool keepsRated = std::all_of(rated.begin(), rated.end(), [](double r) { return std::abs(r) <= 0.005; });
        if (keepsRated)
            fit = FitResult{all.x, all.residuals, fit.iterations + all.iterations};
        else
            fit.iterations += all.iterations;
    }

    Estimate result;
    result.motor = motorOf(circuitOf(fit.x), k.Un, k.fn, p);
    result.iterations = fit.iterations;
    result.ratedSpeed = k.nn;
    result.origin = QStringLiteral("Obwód wyznaczony z danych katalogowych (Pn = %1 kW, nn = %2 obr/min, klasa %3)")
                        .arg(QLocale::c().toString(k.Pn), QLocale::c().toString(k.nn),
                             designClassLetter(k.designClass));
    const ModelFigures m = figuresOf(result.motor);
    result.figures = {
        {QStringLiteral("Prąd znamionowy In"), QStringLiteral("A"), k.In, m.In},
        {QStringLiteral("Sprawność znamionowa eta"), QStringLiteral("%"), k.eta, m.eta},
        {QStringLiteral("Współczynnik mocy cosfi"), QString(), k.cosfi, m.cosfi},
        {QStringLiteral("Moc przy prędkości nn"), QStringLiteral("kW"), k.Pn, m.Pn},
        {QStringLiteral("Przeciążalność Mk/Mn"), QString(), k.MkMn, m.MkMn},
    };
    if (k.MrMn)
        result.figures.push_back({QStringLiteral("Moment rozruchowy Mr/Mn"), QString(), *k.MrMn, m.MrMn});
    if (k.IrIn)
        result.figures.push_back({QStringLiteral("Prąd rozruchowy Ir/In"), QString(), *k.IrIn, m.IrIn});
    markUnmet(result.figures, kFigureTolerance);
    result.remarks = remarks;
    const bool deepBar = k.designClass == DesignClass::C || k.designClass == DesignClass::D;
    for (const Figure &figure : result.figures) {
        if (figure.met)
            continue;
        const bool starting = figure.name.startsWith(QStringLiteral("Moment rozruchowy"))
                              || figure.name.startsWith(QStringLiteral("Prąd rozruchowy"));
        if (!starting) {
            remarks << QStringLiteral("Obwód zastępczy nie spełnia: %1; dane katalogowe mogą być ze sobą sprzeczne.")
                           .arg(figure.name);
            continue;
        }
        QString remark = QStringLiteral("Obwód jednoklatkowy nie spełnia: %1.").arg(figure.name);
        remark += deepBar ? QStringLiteral(" Wirnik głębokożłobkowy lub dwuklatkowy (klasa C, D) ma przy rozruchu "
                                           "większą rezystancję, której obwód jednoklatkowy nie ma.")
                          : QStringLiteral(" Wypieranie prądu w wirniku zmienia jego rezystancję przy rozruchu, "
                                           "czego obwód jednoklatkowy nie ma.");
        remarks << remark;
    }
    // The rotor's copper losses alone are the slip's share of the air-gap power.
    if (k.eta / 100 > 1 - sn)
        remarks << QStringLiteral("Sprawność eta przekracza 1 - sn (sn - poślizg znamionowy z nn): żaden silnik "
                                  "indukcyjny jej nie osiąga.");
    result.remarks = remarks;
    result.remarks << rangeRemarks(result.motor);
    if (const auto fault = runawayFault(result))
        return *fault;
    return result;
}

} // namespace velmora::estimate
