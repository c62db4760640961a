// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_checks.h"

#include "common/text/numbers.h"

#include <functional>

namespace dravik {

namespace {

using names::indexed;

// The two titles differ only by the leading space, which is how a numeric fault is told apart from
// a range fault by its title.
const QString kNumericTitle = QStringLiteral("Błąd danych");
const QString kRangeTitle = QStringLiteral(" Błąd danych");

// Each fault is an error; the DrivePage is stored as a plain int in the message's page.
DriveFault driveFault(int check, const QString &text, const QString &title, DrivePage page, const QString &field)
{
    DriveFault fault;
    fault.check = check;
    fault.text = text;
    fault.title = title;
    fault.kind = common::messages::MessageKind::Error;
    fault.page = static_cast<int>(page);
    fault.field = field;
    return fault;
}

DriveFault numericFault(int check, const QString &shown, DrivePage page, const QString &field)
{
    return driveFault(check, QStringLiteral(" Zmienna ") + shown + QStringLiteral(" musi być typu numerycznego."),
                      kNumericTitle, page, field);
}

DriveFault rangeFault(int check, const QString &shown, const QString &interval, DrivePage page, const QString &field)
{
    return driveFault(check,
                      QStringLiteral(" Zmienna ") + shown + QStringLiteral(" musi zawierać się w przedziale ") + interval,
                      kRangeTitle, page, field);
}

// One check table walk. Every step returns false after recording the fault,
// so the walk reads as the table: `if (!numeric(...)) return fault;`.
class Walk {
public:
    Walk(const DriveForm &form, const QLocale &locale) : m_form(form), m_locale(locale) {}

    std::optional<DriveFault> fault;

    // The field as a single-precision number; a text that is no number, or a
    // number beyond the single range, fails.
    std::optional<float> value(const QString &field) const
    {
        // The text is parsed again on every call, so range() reads the form afresh rather than
        // using the value numeric() found.
        return common::text::parseFloat(m_form.text(field), m_locale);
    }

    // On failure, *out is left untouched, so callers keep the 0 they initialised it with.
    bool numeric(int check, const QString &field, const QString &shown, DrivePage page, float *out = nullptr)
    {
        const auto v = value(field);
        if (!v) {
            fault = numericFault(check, shown, page, field);
            return false;
        }
        if (out)
            *out = *v;
        return true;
    }

    // The field (already known to hold a number, or failing here when it
    // does not) must satisfy `accepted`.
    bool range(int check, const QString &field, const QString &shown, const QString &interval, DrivePage page,
               const std::function<bool(float)> &accepted)
    {
        const auto v = value(field);
        // A text that is no number also fails here, but with the range message instead of the
        // numeric one.
        if (!v || !accepted(*v)) {
            fault = rangeFault(check, shown, interval, page, field);
            return false;
        }
        return true;
    }

    bool checked(const char *name) const { return m_form.isChecked(name); }
    bool checked(const QString &name) const { return m_form.isChecked(name); }
    // Unparsable text yields 0.0. The callers read Uan and Ian only, which checks 2, 3, 14 and 15
    // have already accepted by then.
    double doubleValue(const char *field) const
    {
        return common::text::parseDouble(m_form.text(field), m_locale).value_or(0.0);
    }

private:
    const DriveForm &m_form;
    const QLocale &m_locale;
};

// Bounds written with decimals are compared as single-precision constants.
constexpr float k0_1 = 0.1f;
// Pn typed as 0.1 parses to 0.1f, so v > k0_1 is false and Pn is rejected. Against the double
// literal 0.1, the stored 0.100000001 would count as larger and pass.
constexpr float k0_01 = 0.01f;
constexpr float k0_2 = 0.2f;

} // namespace

// The rated data and the run settings are only checked here. Supply limits, steps, the sine
// component, the excitation step and braking are written into data as soon as their group passes.
std::optional<DriveFault> validateDriveData(const DriveForm &form, const QLocale &locale, DriveData &data)
{
    using namespace names;
    Walk w(form, locale);

    // Rated data and initial conditions: all numbers first, then all ranges.
    struct Rated {
        const char *field;
        const char *shown;
        const char *interval;
        std::function<bool(float)> accepted;
    };
    // Row k gets numeric check k+1 and range check k+13. For example, Laa, at index 4, is numeric
    // check 5 and range check 17, and the twelve rows fill checks 1 to 24.
    const Rated rated[] = {
        {TxtPn, "Pn", "(0.1 ; 100)", [](float v) { return v > k0_1 && v < 100; }},
        {TxtUan, "Uan", "(0 ; 1000)", [](float v) { return v > 0 && v < 1000; }},
        {TxtIan, "Ian", "(0 ; 1000)", [](float v) { return v > 0 && v < 1000; }},
        {TxtRa, "Ra", "(0 ; 10)", [](float v) { return v > 0 && v < 10; }},
        {TxtLaa, "Laa", "[5 ; 1000)", [](float v) { return v >= 5 && v < 1000; }},
        {Txtnn, "nn", "(10 ; 3000]", [](float v) { return v > 10 && v <= 3000; }},
        {TxtJn, "Jn", "(0.01 ; 10]", [](float v) { return v > k0_01 && v <= 10; }},
        {TxtPfn, "Pfn", "(10 ; 3000)", [](float v) { return v > 10 && v < 3000; }},
        {TxtUfn, "Ufn", "(10 ; 500)", [](float v) { return v > 10 && v < 500; }},
        {TxtA, "A", "[20 ; 5000)", [](float v) { return v >= 20 && v < 5000; }},
        // The messages of the initial conditions show an open lower bound; 0 is accepted.
        {TxtIan0, "Ian0", "(0 ; 1000)", [](float v) { return v >= 0 && v < 1000; }},
        {Txtnn0, "nn0", "(0 ; 3000]", [](float v) { return v >= 0 && v <= 3000; }},
    };
    constexpr int ratedCount = int(std::size(rated));
    // All twelve numeric checks run before any range check, so a non-numeric nn0 is reported ahead
    // of an out-of-range Pn.
    for (int k = 0; k < ratedCount; ++k)
        if (!w.numeric(1 + k, rated[k].field, rated[k].shown, DrivePage::Rated))
            return w.fault;
    for (int k = 0; k < ratedCount; ++k)
        if (!w.range(13 + k, rated[k].field, rated[k].shown, rated[k].interval, DrivePage::Rated, rated[k].accepted))
            return w.fault;

    // Supply. The limits 2·Uan and 4·Ian are taken in double from the texts
    // and rounded to single.
    if (w.checked(OptSupply2)) {
        const auto page = DrivePage::SupplyVoltage;
        float u1 = 0, u2 = 0, t = 0;
        if (!w.numeric(25, TxtU1, "U1", page, &u1) || !w.numeric(26, TxtU2, "U2", page, &u2)
            || !w.numeric(27, TxtT, "T", page, &t))
            return w.fault;
        // For example, Uan typed as "220" gives a limit of 440.0f, so U1 = 440 is accepted and
        // 440.5 is rejected.
        const float uanLimit = static_cast<float>(2.0 * w.doubleValue(TxtUan));
        const auto upToLimit = [uanLimit](float v) { return v > 0 && v <= uanLimit; };
        if (!w.range(28, TxtU1, "U1", "(0 ; 2*Una]", page, upToLimit)
            || !w.range(29, TxtU2, "U2", "(0 ; 2*Uan]", page, upToLimit)
            || !w.range(30, TxtT, "T", "(0 ; 100]", page, [](float v) { return v > 0 && v <= 100; }))
            return w.fault;
        // U1, U2 and T are written only after all six checks of the group have passed.
        data.U1 = u1;
        data.U2 = u2;
        data.T = t;
    }
    if (w.checked(OptSupply3)) {
        const auto page = DrivePage::SupplyCurrent;
        float limit = 0;
        if (!w.numeric(31, TxtIaLimit, "Ia", page, &limit))
            return w.fault;
        // For example, Ian typed as "12.5" gives a limit of 50.0f.
        const float ianLimit = static_cast<float>(4.0 * w.doubleValue(TxtIan));
        if (!w.range(32, TxtIaLimit, "Ia", "(0 ; 4 Ian]", page, [ianLimit](float v) { return v > 0 && v <= ianLimit; }))
            return w.fault;
        data.IaLimit = limit;
    }

    // Starting steps, each committed as soon as it passed.
    for (int i = 1; i <= 4; ++i) {
        // An unchecked step only has its flag cleared; its Rd and td values keep whatever they
        // held before.
        if (!w.checked(indexed(CheckRd, i))) {
            data.RdOn(i) = kNo;
            continue;
        }
        const auto page = DrivePage::StartingResistors;
        const QString rd = indexed(TxtRd, i), td = indexed(Txttd, i);
        const QString rdShown = QStringLiteral("Rd%1").arg(i), tdShown = QStringLiteral("t%1").arg(i);
        float r = 0, t = 0;
        // Every step uses check numbers 33 to 36; only the field and the shown name tell which
        // step failed.
        if (!w.numeric(33, rd, rdShown, page, &r)
            || !w.range(34, rd, rdShown, QStringLiteral("(0 ; 10]"), page, [](float v) { return v > 0 && v <= 10; })
            || !w.numeric(35, td, tdShown, page, &t)
            || !w.range(36, td, tdShown, QStringLiteral("(0 ; 20]"), page, [](float v) { return v > 0 && v <= 20; }))
            return w.fault;
        // A step that passed stays written even if a later step or group faults.
        data.RdOn(i) = kYes;
        data.Rd(i) = r;
        data.td(i) = t;
    }

    // Run settings; committed with the rated data.
    {
        const auto page = DrivePage::Simulation;
        // Toff and Eps are only checked here; commitDriveData stores them.
        if (!w.numeric(37, TxtToff, "Toff", page)
            || !w.range(38, TxtToff, "Toff", "[0.1 ; 20]", page, [](float v) { return v >= k0_1 && v <= 20; })
            || !w.numeric(39, TxtEps, "Eps", page)
            || !w.range(40, TxtEps, "Eps", "(0 ; 0.1)", page, [](float v) { return v > 0 && v < k0_1; }))
            return w.fault;
    }

    // Load: the numbers of every used component first, then their ranges.
    {
        const auto page = DrivePage::Load;
        const bool law = w.checked(OptLoad1), rectangular = w.checked(OptLoad2);
        // Constant and power count only under the torque law. Sine is read on its own, so range
        // checks 51 and 52 run whenever CheckLoad3 is set, while its numeric checks and store also
        // need OptLoad1.
        const bool constant = law && w.checked(CheckLoad1), power = law && w.checked(CheckLoad2);
        const bool sine = w.checked(CheckLoad3);
        // Every numeric check of the used components comes before any range check, so a
        // non-numeric X is reported before an out-of-range A.
        if (constant && !w.numeric(41, TxtLoadA, "A", page))
            return w.fault;
        if (power && (!w.numeric(42, TxtLoadB, "B", page) || !w.numeric(43, TxtLoadX, "X", page)))
            return w.fault;
        if (law && sine) {
            float c = 0, f = 0;
            if (!w.numeric(44, TxtLoadC, "C", page, &c) || !w.numeric(45, TxtLoadF, "f", page, &f))
                return w.fault;
            data.LoadC = c;
            data.LoadF = f;
        }
        if (rectangular
            && (!w.numeric(46, TxtRectAmplitude, "Amplituda", page)
                || !w.numeric(47, TxtRectFrequency, "Częstotliwość", page)))
            return w.fault;
        if (constant && !w.range(48, TxtLoadA, "A", "[0 ; 1000]", page, [](float v) { return v >= 0 && v <= 1000; }))
            return w.fault;
        // X takes two intervals around zero: -0.5 and 2 pass, while 0 and 5.1 fail.
        if (power
            && (!w.range(49, TxtLoadB, "B", "(0 ; 100]", page, [](float v) { return v > 0 && v <= 100; })
                || !w.range(50, TxtLoadX, "X", "[-1 ; 0) lub (0 ; 5]", page,
                            [](float v) { return v >= -1 && v <= 5 && v != 0; })))
            return w.fault;
        const auto upTo100 = [](float v) { return v > 0 && v <= 100; };
        if (sine
            && (!w.range(51, TxtLoadC, "C", "(0 ; 100]", page, upTo100)
                || !w.range(52, TxtLoadF, "f", "(0 ; 100]", page, upTo100)))
            return w.fault;
        if (rectangular
            && (!w.range(53, TxtRectAmplitude, "Amplituda", "(0 ; 1000]", page,
                         [](float v) { return v > 0 && v <= 1000; })
                || !w.range(54, TxtRectFrequency, "f", "(0 ; 100]", page, upTo100)))
            return w.fault;
    }

    // Excitation step.
    if (w.checked(OptExcitation3)) {
        const auto page = DrivePage::Excitation;
        float uf = 0, tf = 0;
        // Both Uf' and T must be numbers before either range is checked.
        if (!w.numeric(55, TxtUfStep, "Uf'", page, &uf) || !w.numeric(56, TxtTfStep, "T", page, &tf)
            || !w.range(57, TxtUfStep, "Uf'", "(0 ; 300]", page, [](float v) { return v > 0 && v <= 300; })
            || !w.range(58, TxtTfStep, "T", "(0 ; 20)", page, [](float v) { return v > 0 && v < 20; }))
            return w.fault;
        data.UfStep = uf;
        data.TfStep = tf;
    }

    // Braking steps, each committed as soon as it passed, then the braking time.
    bool braking = false;
    // This test is shared by the step times th1 to th3 and the total time th; an input of 0.2
    // passes, since it parses to exactly k0_2.
    const auto atLeastBrakeTime = [](float v) { return v >= k0_2 && v <= 20; };
    for (int j = 1; j <= 3; ++j) {
        if (!w.checked(indexed(CheckRh, j))) {
            data.RhOn(j) = kNo;
            continue;
        }
        // A single checked step is enough to require the total braking time below, even before
        // that step has been validated.
        braking = true;
        const auto page = DrivePage::Braking;
        const QString rh = indexed(TxtRh, j), th = indexed(Txtth, j);
        const QString rhShown = QStringLiteral("Rh%1").arg(j), thShown = QStringLiteral("th%1").arg(j);
        float r = 0, t = 0;
        if (!w.numeric(59, rh, rhShown, page, &r)
            || !w.range(60, rh, rhShown, QStringLiteral("(0 ; 10]"), page, [](float v) { return v > 0 && v <= 10; })
            || !w.numeric(61, th, thShown, page, &t)
            || !w.range(62, th, thShown, QStringLiteral("[0.2 ; 20]"), page, atLeastBrakeTime))
            return w.fault;
        data.RhOn(j) = kYes;
        data.Rh(j) = r;
        data.thStep(j) = t;
    }
    // th and BrakingOn are written only here, after all the steps have passed.
    if (braking) {
        float th = 0;
        if (!w.numeric(63, Txtth, "th", DrivePage::Braking, &th)
            || !w.range(64, Txtth, "th", "[0.2 ; 20]", DrivePage::Braking, atLeastBrakeTime))
            return w.fault;
        data.th = th;
        data.BrakingOn = kYes;
    } else {
        data.BrakingOn = kNo;
    }

    // This check runs last, after every group has passed. Its empty field means the dialog focuses
    // no control, and the text carries a \r line break.
    if (w.checked(OptLoad1) && !w.checked(CheckLoad1) && !w.checked(CheckLoad2) && !w.checked(CheckLoad3)) {
        return driveFault(65,
                          QStringLiteral(" Należy zaznaczyć co najmniej jedno pole wyboru uwzględniające składową\r"
                                         " momentu obciążenia."),
                          kRangeTitle, DrivePage::Load, QString());
    }
    return std::nullopt;
}

void commitDriveData(const DriveForm &form, const QLocale &locale, DriveData &data)
{
    using namespace names;
    // Each rated text is stored through its bound field; the validation above guarantees the texts
    // parse.
    for (const BoundField &bound : ratedFields())
        storeBoundText(bound, form.text(bound.field), locale, data);
    data.Lff = data.A * data.Laa;
    data.DataEntered = kYes;
    // An unparsable text leaves the previous Toff or Eps in place.
    data.Toff = common::text::parseDouble(form.text(TxtToff), locale).value_or(data.Toff);
    data.Eps = common::text::parseDouble(form.text(TxtEps), locale).value_or(data.Eps);

    // Load fields are kept whether or not their component or mode is in use.
    for (const BoundField &bound : loadFields())
        storeBoundText(bound, form.text(bound.field), locale, data);
    // Each component's flag member is set from its check box alone, whatever the load mode.
    for (const LoadComponent &component : loadComponents())
        data.*component.flag = form.isChecked(component.checkBox) ? kYes : kNo;
    // Any state other than OptLoad1 checked is stored as the rectangular law.
    data.LoadMode = form.isChecked(OptLoad1) ? LoadModes::TorqueLaw : LoadModes::Rectangular;

    // This runs after every store, because the derived values read Pn, Uan, Ra, Ian, nn, Pfn, Ufn,
    // A and Laa.
    data.computeDerivedQuantities();
    data.ResultsName = form.text(TxtResultsName);
}

// Commit happens only when validation finds no fault; after a fault, data still holds the groups
// written before it.
std::optional<DriveFault> acceptDriveData(const DriveForm &form, const QLocale &locale, DriveData &data)
{
    if (auto fault = validateDriveData(form, locale, data))
        return fault;
    commitDriveData(form, locale, data);
    return std::nullopt;
}

} // namespace dravik
