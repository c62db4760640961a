// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/estimate/figures.h"

#include "velmora/dataentry/motor_fields.h"

#include "common/text/patterns.h"

#include <QTextStream>
#include <cmath>

namespace velmora::estimate {

// Gives the stator and rotor shares of the total leakage reactance, which always add to one.
// Classes B and C have their own splits, and A, D and Wound fall through to an even split.
LeakageSplit leakageSplit(DesignClass designClass)
{
    switch (designClass) {
    case DesignClass::B: return {0.4, 0.6};
    case DesignClass::C: return {0.3, 0.7};
    case DesignClass::A:
    case DesignClass::D:
    case DesignClass::Wound: break;
    }
    return {0.5, 0.5};
}

QString designClassLetter(DesignClass designClass)
{
    switch (designClass) {
    case DesignClass::A: return QStringLiteral("A");
    case DesignClass::B: return QStringLiteral("B");
    case DesignClass::C: return QStringLiteral("C");
    case DesignClass::D: return QStringLiteral("D");
    // Wound leaves the switch and reaches the "W" below, as does any value outside the listed
    // cases.
    case DesignClass::Wound: break;
    }
    return QStringLiteral("W");
}

QString connectionLetter(Connection connection)
{
    return connection == Connection::Delta ? QStringLiteral("D") : QStringLiteral("Y");
}

// Overwrites every figure's flag, not only the failing ones. The test is inclusive: with a
// tolerance of 0.02, an error of exactly 2 % is met. A NaN error compares false, so it is marked
// not met. An empty vector returns false.
bool markUnmet(std::vector<Figure> &figures, double tolerance)
{
    bool any = false;
    for (Figure &figure : figures) {
        figure.met = std::abs(figure.relativeError()) <= tolerance;
        any = any || !figure.met;
    }
    return any;
}

std::optional<QString> runawayFault(const Estimate &e)
{
    const MotorData &m = e.motor;
    // dPmo may be zero, but the six circuit values must be strictly positive. NaN and infinity
    // fail the isfinite tests.
    bool usable = std::isfinite(m.dPmo) && m.dPmo >= 0;
    for (float value : {m.R1, m.L1, m.R2, m.L2, m.Rfe, m.Lmi})
        usable = usable && std::isfinite(value) && value > 0;
    for (const Figure &f : e.figures)
        usable = usable && std::isfinite(f.model);
    if (usable)
        return std::nullopt;
    return QStringLiteral("Z tych danych nie da się wyznaczyć obwodu zastępczego: dopasowanie nie zbiega się "
                          "do żadnego silnika. Sprawdź dane.");
}

QStringList rangeRemarks(const MotorData &motor)
{
    // Only the motor is set, so estimateRecord converts it to the record's units before the
    // dialog's checks run. The same C locale formats and reads back the fields.
    Estimate e;
    e.motor = motor;
    const QLocale c = QLocale::c();
    // The checks of the data dialog's "OK", which takes any Rfe above zero.
    const auto fault = validateMotorFields(motorFieldsFromRecord(estimateRecord(e), c), c, MotorCheck::Running);
    if (!fault)
        return {};
    // Only one fault text is reported, after a fixed lead-in.
    return {QStringLiteral("Okno danych nie przyjmie wyniku:") + fault->text};
}

MotorRecord estimateRecord(const Estimate &estimate, const QString &notesTail)
{
    const MotorData &m = estimate.motor;
    MotorRecord r;
    r.U = m.U;
    r.f = m.f;
    r.p = m.p;
    r.R1 = m.R1;
    // MotorData keeps inductances in henries and the record in millihenries, so each is multiplied
    // by 1000; for example, 0.0125 H becomes 12.5.
    r.L1 = m.L1 * 1000.0f;
    r.R2 = m.R2;
    r.L2 = m.L2 * 1000.0f;
    r.Rfe = m.Rfe;
    r.Lmi = m.Lmi * 1000.0f;
    r.dPmo = m.dPmo;
    // The tail is appended only when non-empty, and the joined text then goes through
    // notesThatFit.
    r.notes = notesThatFit(notesTail.isEmpty() ? estimate.origin : estimate.origin + notesTail);
    return r;
}

namespace {

// Four significant digits or more, never an exponent.
QString number(double value, const QLocale &locale)
{
    const double size = std::abs(value);
    // Picks decimals by magnitude: 1234.5 gives "1235", 56.789 gives "56.79", and 0.01234 gives
    // "0.0123".
    const int decimals = size >= 1000 ? 0 : size >= 100 ? 1 : size >= 10 ? 2 : size >= 1 ? 3 : 4;
    return locale.toString(value, 'f', decimals);
}

} // namespace

QString errorPercentText(const Figure &figure, const QLocale &locale)
{
    // Rounds the percentage to two decimals: an error of 0.012345 gives 123.45, which rounds to
    // 123 and prints as 1.23. The zero test turns -0.0 into 0.0, so a tiny negative error prints
    // without a minus sign.
    const double percent = std::round(10000.0 * figure.relativeError()) / 100.0;
    return locale.toString(percent == 0.0 ? 0.0 : percent, 'f', 2);
}

QString figuresTable(const Estimate &estimate, const QLocale &locale)
{
    QString text;
    QTextStream out(&text);
    const auto row = [&](const QString &name, const QString &given, const QString &model, const QString &error,
                         const QString &flag) {
        // Padding does not truncate, so a name longer than 40 characters pushes the later columns
        // right.
        out << name.leftJustified(40) << given.rightJustified(12) << model.rightJustified(12)
            << error.rightJustified(10) << flag << '\n';
    };
    row(QStringLiteral("Wielkość"), QStringLiteral("podano"), QStringLiteral("model"), QStringLiteral("błąd %"), {});
    for (const Figure &f : estimate.figures) {
        const QString name = f.unit.isEmpty() ? f.name : QStringLiteral("%1 [%2]").arg(f.name, f.unit);
        row(name, number(f.given, locale), number(f.model, locale),
            errorPercentText(f, locale), f.met ? QString() : QStringLiteral("  nie spełnia"));
    }
    for (const QString &remark : estimate.remarks)
        out << remark << '\n';
    // Flushes so the stream's buffered output reaches text before it is returned.
    out.flush();
    return text;
}

QString circuitText(const MotorData &m, const QLocale &locale)
{
    // The values as the .ch1 file holds them (inductances in mH), every digit kept.
    const MotorRecord r = estimateRecord(Estimate{m, {}, {}, {}, {}, 0});
    const auto line = [&](const char *name, float value, const char *unit) {
        return QStringLiteral("%1 = %2 %3\n")
            .arg(QLatin1String(name), common::text::general(value, locale), QLatin1String(unit));
    };
    return line("U", r.U, "V") + line("f", r.f, "Hz") + QStringLiteral("p = %1\n").arg(r.p) + line("R1", r.R1, "Ohm")
           + line("L1", r.L1, "mH") + line("R2", r.R2, "Ohm") + line("L2", r.L2, "mH") + line("Rfe", r.Rfe, "Ohm")
           + line("Lmi", r.Lmi, "mH") + line("dPmo", r.dPmo, "W");
}

} // namespace velmora::estimate
