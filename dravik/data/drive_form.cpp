// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_form.h"

#include "common/text/numbers.h"
#include "common/text/patterns.h"

namespace dravik {

using common::text::Pattern;

QString names::indexed(const char *stem, int index)
{
    return QLatin1String(stem) + QString::number(index);
}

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

const BoundField kLoadFields[] = {
    {TxtLoadA, &DriveData::LoadA},
    {TxtLoadB, &DriveData::LoadB},
    {TxtLoadX, &DriveData::LoadX},
    {TxtLoadC, &DriveData::LoadC},
    {TxtLoadF, &DriveData::LoadF},
    {TxtRectAmplitude, &DriveData::RectAmplitude},
    {TxtRectFrequency, &DriveData::RectFrequency},
};

const char *const kConstantFields[] = {TxtLoadA};
const char *const kPowerFields[] = {TxtLoadB, TxtLoadX};
const char *const kSineFields[] = {TxtLoadC, TxtLoadF};

const LoadComponent kLoadComponents[] = {
    {CheckLoad1, kConstantFields, &DriveData::LoadConstOn},
    {CheckLoad2, kPowerFields, &DriveData::LoadPowerOn},
    {CheckLoad3, kSineFields, &DriveData::LoadSineOn},
};

} // namespace

std::span<const LoadComponent> loadComponents() { return kLoadComponents; }
std::span<const BoundField> ratedFields() { return kRatedFields; }
std::span<const BoundField> loadFields() { return kLoadFields; }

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

QString boundText(const BoundField &bound, const DriveData &data, const QLocale &locale)
{
    float value = data.*bound.value;
    if (bound.unit == FieldUnit::Kilo)
        value /= 1000.0f;
    else if (bound.unit == FieldUnit::Milli)
        value *= 1000.0f;
    return bound.grouped ? common::text::format(value, Pattern::Grouped, locale) : common::text::general(value, locale);
}

void storeBoundText(const BoundField &bound, const QString &text, const QLocale &locale, DriveData &data)
{
    const auto typed = common::text::parseFloat(text, locale);
    if (!typed)
        return;
    switch (bound.unit) {
    case FieldUnit::Plain: data.*bound.value = *typed; break;
    case FieldUnit::Kilo: data.*bound.value = *typed * 1000.0f; break;
    case FieldUnit::Milli: data.*bound.value = static_cast<float>(double(*typed) * 0.001); break;
    }
}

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
    DriveForm form;
    const auto show = [&](const QString &name, float value) { form.setText(name, common::text::general(value, locale)); };
    const auto showPositive = [&](const QString &name, float value) {
        if (value > 0)
            show(name, value);
    };
    const auto showBound = [&](const char *name) { form.setText(name, boundText(*boundField(name), data, locale)); };

    if (data.DataEntered != kNo) {
        for (const BoundField &bound : ratedFields())
            form.setText(bound.field, boundText(bound, data, locale));
    }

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

    form.setText(TxtToff, common::text::general(data.Toff, locale));
    form.setText(TxtEps, common::text::general(data.Eps, locale));
    if (data.UfStep > 0) {
        show(TxtUfStep, data.UfStep);
        show(TxtTfStep, data.TfStep);
    }
    form.selectSupply(data.SupplyMode);
    form.setText(TxtResultsName, data.ResultsName.isEmpty() ? QStringLiteral("Symulacja") : data.ResultsName);
    return form;
}

} // namespace dravik
