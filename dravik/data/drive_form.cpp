// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_form.h"

#include "common/text/numbers.h"
#include "common/text/patterns.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace dravik {

using common::text::Pattern;

QString names::indexed(const char *stem, int index)
{
    return QLatin1String(stem) + QString::number(index);
}

// The switch names every DrivePage, so the trailing return is reached only for a value cast from
// outside the enum.
QChar pageKey(DrivePage page)
{
    switch (page) {
    case DrivePage::Rated: return u'r';
    case DrivePage::Circuit: return u'z';
    case DrivePage::SupplyVoltage: return u'p';
    case DrivePage::SupplyCurrent: return u'k';
    case DrivePage::StartingResistors: return u's';
    case DrivePage::Excitation: return u't';
    case DrivePage::Load: return u'w';
    case DrivePage::Braking: return u'u';
    case DrivePage::Simulation: return u'x';
    }
    return u'r';
}

// As in pageKey, a value outside the enum gives an empty text.
QString pageText(DrivePage page)
{
    switch (page) {
    case DrivePage::Rated: return QStringLiteral("Dane znamionowe");
    case DrivePage::Circuit: return QStringLiteral("Schemat ideowy układu");
    case DrivePage::SupplyVoltage: return QStringLiteral("Napięcie zasilania");
    case DrivePage::SupplyCurrent: return QStringLiteral("Prąd zasilania");
    case DrivePage::StartingResistors: return QStringLiteral("Rezystancje rozruchowe");
    case DrivePage::Excitation: return QStringLiteral("Obwód wzbudzenia");
    case DrivePage::Load: return QStringLiteral("Obciążenie mechaniczne");
    case DrivePage::Braking: return QStringLiteral("Hamowanie dynamiczne");
    case DrivePage::Simulation: return QStringLiteral("Parametry symulacji");
    }
    return {};
}

namespace {

using namespace names;

// driveFormFromData fills the rated boxes in this order. Pn, Ian and Laa are grouped, and only Pn
// and Laa are typed in other units than they are stored in.
const BoundField kRatedFields[] = {
    {TxtPn, &DriveData::Pn, FieldUnit::Kilo, true},
    {TxtUan, &DriveData::Uan},
    {TxtIan, &DriveData::Ian, FieldUnit::Plain, true},
    {TxtRa, &DriveData::Ra},
    {TxtLaa, &DriveData::Laa, FieldUnit::Milli, true},
    {Txtnn, &DriveData::nn},
    {TxtJn, &DriveData::Jn},
    {TxtPfn, &DriveData::Pfn},
    {TxtUfn, &DriveData::Ufn},
    {TxtA, &DriveData::A},
    {TxtIan0, &DriveData::Ian0},
    {Txtnn0, &DriveData::nn0},
};

// Every field named by kLoadComponents, and both rectangular fields, must be listed here, because
// driveFormFromData dereferences boundField for them without a null check.
const BoundField kLoadFields[] = {
    {TxtLoadA, &DriveData::LoadA},
    {TxtLoadB, &DriveData::LoadB},
    {TxtLoadX, &DriveData::LoadX},
    {TxtLoadC, &DriveData::LoadC},
    {TxtLoadF, &DriveData::LoadF},
    {TxtRectAmplitude, &DriveData::RectAmplitude},
    {TxtRectFrequency, &DriveData::RectFrequency},
};

// Each list names the boxes one component unlocks; the power component, for example, unlocks LoadB
// and LoadX.
const char *const kConstantFields[] = {TxtLoadA};
const char *const kPowerFields[] = {TxtLoadB, TxtLoadX};
const char *const kSineFields[] = {TxtLoadC, TxtLoadF};

// Pairs each check box with its fields and its DriveData flag; driveFormFromData's loop sets them
// in this order.
const LoadComponent kLoadComponents[] = {
    {CheckLoad1, kConstantFields, &DriveData::LoadConstOn},
    {CheckLoad2, kPowerFields, &DriveData::LoadPowerOn},
    {CheckLoad3, kSineFields, &DriveData::LoadSineOn},
};

} // namespace

// The spans view static arrays, so they stay valid for the program's lifetime.
std::span<const LoadComponent> loadComponents() { return kLoadComponents; }
std::span<const BoundField> ratedFields() { return kRatedFields; }
std::span<const BoundField> loadFields() { return kLoadFields; }

// A linear search, rated list first. The result points into one of the static arrays; an
// objectName in neither list, such as TxtU1, gives nullptr.
const BoundField *boundField(const QString &field)
{
    for (std::span<const BoundField> list : {ratedFields(), loadFields()}) {
        for (const BoundField &bound : list) {
            if (field == QLatin1String(bound.field))
                return &bound;
        }
    }
    return nullptr;
}

namespace {

// The value a typed number becomes in DriveData, as "OK" stores it.
float storedValue(float typed, FieldUnit unit)
{
    // Kilo multiplies in single precision, while Milli multiplies in double and rounds to single
    // once. exactText's readsBack goes through this same function, so a shown text is judged by
    // exactly what OK stores.
    switch (unit) {
    case FieldUnit::Plain: return typed;
    case FieldUnit::Kilo: return typed * 1000.0f;
    case FieldUnit::Milli: return static_cast<float>(double(typed) * 0.001);
    }
    return typed;
}

// Converts a stored value into the unit the box shows: 15000 W becomes 15 kW, and 0.0125 H becomes
// 12.5 mH. In single precision this need not undo storedValue exactly, which is why exactText
// verifies each text.
float shownValue(float stored, FieldUnit unit)
{
    switch (unit) {
    case FieldUnit::Plain: return stored;
    case FieldUnit::Kilo: return stored / 1000.0f;
    case FieldUnit::Milli: return stored * 1000.0f;
    }
    return stored;
}

// `value` with `significant` digits in the general form of the locale.
QString significantText(float value, int significant, const QLocale &locale)
{
    // 64 chars exceed any general float text of up to 9 significant digits.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::general, significant);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // to_chars gives, for example, "1.5e-05" for 1.5e-5 at two digits; this turns it into
    // "1,5E-05" for a locale with a comma.
    text.replace(u'e', u'E');
    text.replace(u'.', locale.decimalPoint());
    return text;
}

// The text a field shows for `stored` such that "OK" on the unchanged field
// stores `stored` again: `preferred` (the field's display pattern) when it
// reads back so, else the fewest significant digits that do. A value shown
// in other units (kW, mH) may read back only from a neighbour of its own
// quotient, so those are tried as well.
QString exactText(float stored, FieldUnit unit, const QString &preferred, const QLocale &locale)
{
    // A text counts only if it parses in the locale and converts to exactly the stored single,
    // which is the same path storeBoundText takes.
    const auto readsBack = [&](const QString &text) {
        const auto typed = common::text::parseFloat(text, locale);
        return typed && storedValue(*typed, unit) == stored;
    };
    // Infinities and NaN skip the search and keep the display pattern.
    if (!std::isfinite(stored) || readsBack(preferred))
        return preferred;
    const float shown = shownValue(stored, unit);
    float below = shown, above = shown;
    // Five candidates: the quotient itself, then the first single below, the first above, the
    // second below and the second above.
    std::vector<float> candidates{shown};
    for (int i = 0; i < 2; ++i) {
        below = std::nextafter(below, -std::numeric_limits<float>::infinity());
        above = std::nextafter(above, std::numeric_limits<float>::infinity());
        candidates.push_back(below);
        candidates.push_back(above);
    }
    // Digits form the outer loop, so a shorter text wins over a closer candidate. Nine significant
    // digits are enough to tell any two singles apart.
    for (int significant = 1; significant <= 9; ++significant) {
        for (const float candidate : candidates) {
            const QString text = significantText(candidate, significant, locale);
            if (readsBack(text))
                return text;
        }
    }
    // Reached only when no candidate reads back within nine digits; the pattern is then shown even
    // though OK would not restore the exact value.
    return preferred;
}

} // namespace

// Uses the Plain unit with the general form as the preferred text. The unbound boxes use it, such
// as the supply, step and excitation-step values.
QString floatFieldText(float value, const QLocale &locale)
{
    return exactText(value, FieldUnit::Plain, common::text::general(value, locale), locale);
}

QString boundText(const BoundField &bound, const DriveData &data, const QLocale &locale)
{
    // Reads the field through the member pointer. For example, Pn stored as 15500 is shown as
    // 15.5, and the grouped pattern of that is tried first.
    const float stored = data.*bound.value;
    const float shown = shownValue(stored, bound.unit);
    const QString pattern =
        bound.grouped ? common::text::format(shown, Pattern::Grouped, locale) : common::text::general(shown, locale);
    return exactText(stored, bound.unit, pattern, locale);
}

// A valid number replaces the field after unit conversion. For example, "12,5" typed in TxtLaa
// under a comma locale stores 0.0125 H.
void storeBoundText(const BoundField &bound, const QString &text, const QLocale &locale, DriveData &data)
{
    if (const auto typed = common::text::parseFloat(text, locale))
        data.*bound.value = storedValue(*typed, bound.unit);
}

// Each option is set explicitly to true or false, so a mode outside the group leaves every option
// unchecked.
void DriveForm::selectSupply(qint16 mode)
{
    setChecked(names::OptSupply1, mode == SupplyModes::Nominal);
    setChecked(names::OptSupply2, mode == SupplyModes::VoltageRamp);
    setChecked(names::OptSupply3, mode == SupplyModes::CurrentLimit);
}

void DriveForm::selectExcitation(qint16 mode)
{
    setChecked(names::OptExcitation1, mode == ExcitationModes::SteadyNominal);
    setChecked(names::OptExcitation2, mode == ExcitationModes::SwitchOn);
    setChecked(names::OptExcitation3, mode == ExcitationModes::StepChange);
}

void DriveForm::selectLoad(qint16 mode)
{
    setChecked(names::OptLoad1, mode == LoadModes::TorqueLaw);
    setChecked(names::OptLoad2, mode == LoadModes::Rectangular);
}

DriveForm driveFormFromData(const DriveData &data, const QLocale &locale)
{
    using namespace names;
    // The form starts empty: a box not filled below reads as "", and an option not set reads as
    // unchecked.
    DriveForm form;
    // show writes the shortest exact text. showPositive leaves a box empty for a zero or negative
    // value, which is how steps without data appear.
    const auto show = [&](const QString &name, float value) { form.setText(name, floatFieldText(value, locale)); };
    const auto showPositive = [&](const QString &name, float value) {
        if (value > 0)
            show(name, value);
    };
    // The name must be in ratedFields or loadFields, since boundField's result is dereferenced
    // unchecked.
    const auto showBound = [&](const char *name) { form.setText(name, boundText(*boundField(name), data, locale)); };

    // The rated boxes are filled only once data were entered or loaded; otherwise they stay empty.
    if (data.DataEntered != kNo) {
        for (const BoundField &bound : ratedFields())
            form.setText(bound.field, boundText(bound, data, locale));
    }

    // U1 gates the whole ramp: U2 and T are shown, even when zero, only while U1 is positive.
    if (data.U1 > 0) {
        show(TxtU1, data.U1);
        show(TxtU2, data.U2);
        show(TxtT, data.T);
    }
    showPositive(TxtIaLimit, data.IaLimit);

    // The load option fills the rectangular fields it unlocks; each checked
    // component box fills its own fields. Boxes follow their flags even under
    // the rectangular law, as the dialog sets them after the option.
    form.selectLoad(data.LoadMode);
    // Under the torque law the rectangular boxes stay empty, although their values remain in data.
    if (data.LoadMode == LoadModes::Rectangular) {
        showBound(TxtRectAmplitude);
        showBound(TxtRectFrequency);
    }
    for (const LoadComponent &component : loadComponents()) {
        const bool on = data.*component.flag != kNo;
        form.setChecked(component.checkBox, on);
        if (on) {
            for (const char *field : component.fields)
                showBound(field);
        }
    }
    form.selectExcitation(data.ExcitationMode);

    // Each check box follows its flag, whether or not its resistance and time are positive.
    for (int j = 1; j <= 3; ++j) {
        showPositive(indexed(TxtRh, j), data.Rh(j));
        showPositive(indexed(Txtth, j), data.thStep(j));
        form.setChecked(indexed(CheckRh, j), data.RhOn(j) != kNo);
    }
    showPositive(Txtth, data.th);
    for (int i = 1; i <= 4; ++i) {
        showPositive(indexed(TxtRd, i), data.Rd(i));
        showPositive(indexed(Txttd, i), data.td(i));
        form.setChecked(indexed(CheckRd, i), data.RdOn(i) != kNo);
    }

    // Toff is kept in the data file in single precision: shown as that
    // single, it reads back to the value the file holds.
    const float toff = float(data.Toff);
    // A Toff read from the file widens exactly from a single, such as 0.1f, and gets that single's
    // shortest text, "0,1" in a comma locale. A double that no single equals, such as 0.1 set by
    // name through setDriveFileField, is shown in the general form of the double.
    form.setText(TxtToff, double(toff) == data.Toff ? floatFieldText(toff, locale) : common::text::general(data.Toff, locale));
    form.setText(TxtEps, common::text::general(data.Eps, locale));
    // UfStep gates TfStep in the same way U1 gates the ramp.
    if (data.UfStep > 0) {
        show(TxtUfStep, data.UfStep);
        show(TxtTfStep, data.TfStep);
    }
    // The supply options are set last; their group spans two pages.
    form.selectSupply(data.SupplyMode);
    // An empty results name is shown as "Symulacja", while data keeps it empty.
    form.setText(TxtResultsName, data.ResultsName.isEmpty() ? QStringLiteral("Symulacja") : data.ResultsName);
    return form;
}

} // namespace dravik
